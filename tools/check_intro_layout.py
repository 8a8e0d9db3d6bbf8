"""Lays out the story texts of the intro with the intro font as the intro
does, and checks that every line ends inside its scene's text box, keeps
clear of the ornament under the text, starts clear of the scene in the
story picture beside it, and, where it starts over the picture's columns,
starts on the box: the picture's translucent box tab or a text box.

The layout rule is the intro's own: each letter is drawn at the pen with
its glyph frame (the used columns of its cell, the full cell height) at
scale 0.61; the pen then moves by the frame's width times 0.61, and a
character without a glyph (a space) moves it by the width of "L" plus 1.3,
times 0.61; "|" starts a new line (the height of "L" plus 8, times 0.61,
further down). The texts are read from the game's text table, so a change
of either the font or the words is measured.
"""

import os
import re

import numpy as np

SCALE = 0.61
CENTRE = (512, 384)
# The text box: a 438 x 184 rectangle at (661, 384) whose corners (top left,
# top right, bottom right, bottom left) move by the scene's offsets.
BOX_CENTRE, BOX_HALF = (661, 384), (219, 92)
# Per scene: text key, text position and ornament position (both from the
# screen's centre), and the offsets of the scene's two text boxes.
SCENES = [
    ("INTRO1", (-100, -50), (175, 58), [-15, 19, -8, 0, 8, -55, -4, 0], [24, 17, -25, 1, -14, -52, 21, -3]),
    ("INTRO2", (-120, -45), (145, 98), [-35, 24, 20, 2, 36, 18, -31, -8], [4, 22, 3, 3, -12, 16, -6, -7]),
    ("INTRO3", (-120, -50), (145, 58), [-15, -6, -7, 9, 8, -37, -23, -24], [23, -5, -25, 8, -14, -36, 3, -25]),
]
# The ornament frame of the font's picture, drawn at half size around its centre.
ORNAMENT = (256, 448, 128, 64)
ORNAMENT_SCALE = 0.5
# Room kept between the end of a line and the box edge, in screen pixels.
MARGIN = 6
# The story picture, centred at (232, 384): 352 x 320.
PICTURE_LEFT, PICTURE_TOP, PICTURE_W, PICTURE_H = 232 - 176, 384 - 160, 352, 320
# Alpha of the scene's own pixels, and the range of the box tab's.
SCENE_ALPHA, TAB_ALPHA = 200, (64, 199)


def story_texts(table_source):
    """The intro texts of the English text table, as the game builds them."""
    with open(table_source, encoding="latin-1") as f:
        source = f.read()
    texts = {}
    for key, *_ in SCENES:
        m = re.search(r'\{"%s",(.*?)\},' % key, source, re.S)
        if not m:
            continue
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"|std::string\((\d+), \' \'\)', m.group(1))
        texts[key] = "".join(" " * int(n) if n else s for s, n in parts)
    return texts


def right_edge(offsets, y):
    """x of a text box's right edge (top-right to bottom-right corner) at y."""
    (cx, cy), (hw, hh) = BOX_CENTRE, BOX_HALF
    x0, y0 = cx + hw + offsets[2], cy - hh + offsets[3]
    x1, y1 = cx + hw + offsets[4], cy + hh + offsets[5]
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0)


def lay_out(text, x0, y0, frames, fallback):
    """[(left, top, right, bottom)] of each line's ink on the screen."""
    lines, x, y, box = [], x0, y0, None
    for ch in text + "|":
        if ch == "|":
            if box:
                lines.append(box)
            x, y, box = x0, y + (fallback[3] + 8) * SCALE, None
            continue
        frame = frames.get(ch)
        if frame is not None:
            w, top, bottom = frame[2], frame[4], frame[5]
            ink = (x, y + top * SCALE, x + w * SCALE, y + (bottom + 1) * SCALE)
            box = ink if box is None else (box[0], min(box[1], ink[1]), ink[2], max(box[3], ink[3]))
            x += w * SCALE
        else:
            x += (fallback[2] + 1.3) * SCALE
    return lines


def box_corners(offsets):
    (cx, cy), (hw, hh) = BOX_CENTRE, BOX_HALF
    base = [(cx - hw, cy - hh), (cx + hw, cy - hh), (cx + hw, cy + hh), (cx - hw, cy + hh)]
    return [(x + offsets[2 * i], y + offsets[2 * i + 1]) for i, (x, y) in enumerate(base)]


def inside(polygon, x, y):
    """Even-odd test of a point against a polygon."""
    hit = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (x1 - x0) * (y - y0) / (y1 - y0):
            hit = not hit
    return hit


def check_line_start(rep, where, picture, box1, box2, line):
    """The line's first ink against the story picture (alpha, 320 x 352)
    and the two text boxes."""
    left, top, right, bottom = line
    rows = picture[max(0, int(top) - PICTURE_TOP):max(0, int(bottom) + 1 - PICTURE_TOP)]
    cols = np.nonzero((rows >= SCENE_ALPHA).any(axis=0))[0]
    if cols.size:
        scene_right = PICTURE_LEFT + cols[-1] + 1
        rep.check(left >= scene_right + MARGIN, where,
                  f"starts at x {left:.1f}, on the scene of the picture, which reaches x {scene_right}"
                  f" (needs {MARGIN} clear)")
    if left >= PICTURE_LEFT + PICTURE_W:
        return
    x, y = left + 1, (top + bottom) / 2
    a = picture[int(y) - PICTURE_TOP, int(x) - PICTURE_LEFT]
    on_tab = TAB_ALPHA[0] <= a <= TAB_ALPHA[1]
    on_box = inside(box_corners(box1), x, y) or inside(box_corners(box2), x, y)
    rep.check(on_tab or on_box, where,
              f"starts at ({x:.0f}, {y:.0f}) over the picture's columns with no box under it")


def ornament_ink(alpha, at):
    x, y, w, h = ORNAMENT
    part = alpha[y:y + h, x:x + w]
    rows = np.nonzero((part != 0).any(axis=1))[0]
    cols = np.nonzero((part != 0).any(axis=0))[0]
    if rows.size == 0:
        return None
    cx, cy = at
    return (cx + (cols[0] - w / 2) * ORNAMENT_SCALE, cy + (rows[0] - h / 2) * ORNAMENT_SCALE,
            cx + (cols[-1] + 1 - w / 2) * ORNAMENT_SCALE, cy + (rows[-1] + 1 - h / 2) * ORNAMENT_SCALE)


def check_intro_layout(rep, where, alpha, frames, table_source, pictures=None):
    """frames: character -> (x, y, w, h, first inked row, last inked row);
    pictures: the alpha of each scene's story picture (320 x 352), or None."""
    if not rep.check(os.path.isfile(table_source), where, f"text table {table_source} not found"):
        return
    texts = story_texts(table_source)
    fallback = frames.get("L")
    if not rep.check(fallback is not None, where, "no glyph for L, which spaces advance by"):
        return
    for k, (key, text_xy, ornament_xy, box1, box2) in enumerate(SCENES):
        text = texts.get(key)
        if not rep.check(text is not None, where, f"{key} missing from the text table"):
            continue
        lines = lay_out(text, CENTRE[0] + text_xy[0], CENTRE[1] + text_xy[1], frames, fallback)
        ornament = ornament_ink(alpha, (CENTRE[0] + ornament_xy[0], CENTRE[1] + ornament_xy[1]))
        for n, (left, top, right, bottom) in enumerate(lines, 1):
            if pictures is not None:
                check_line_start(rep, f"{where} {key} line {n}", pictures[k], box1, box2,
                                 (left, top, right, bottom))
            edge = min(max(right_edge(box1, y), right_edge(box2, y)) for y in (top, bottom))
            rep.check(right <= edge - MARGIN, f"{where} {key} line {n}",
                      f"ends at x {right:.1f}, past its box's edge at {edge:.1f} less {MARGIN}")
            if ornament:
                clear = (right <= ornament[0] or left >= ornament[2] or
                         bottom <= ornament[1] or top >= ornament[3])
                rep.check(clear, f"{where} {key} line {n}",
                          f"ink ({left:.0f}, {top:.0f})-({right:.0f}, {bottom:.0f}) runs into the ornament "
                          f"({ornament[0]:.0f}, {ornament[1]:.0f})-({ornament[2]:.0f}, {ornament[3]:.0f})")
