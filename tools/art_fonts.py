"""Draws the three font images: the game font (whose free lower part also
carries Tavik's frames), the story font with its box ornaments, and the
launcher's two-half grid font.

Usage: /usr/bin/python3 tools/art_fonts.py <assets>/media
"""

import math
import sys

import numpy as np

from art_canvas import Canvas, Sheet, arc
from art_creatures import TAVIK_BODY, tavik
from art_frames import (FONT_TAVIK, GAME_CELL, GAME_CHARSET, INTRO_CELL, INTRO_CHARSET,
                        INTRO_FONT, LABEL_TOP, SPLASH_CELL, SPLASH_FONT, charset_cell)
from art_glyphs import GLYPHS
from art_lettering import place_glyph
from art_label_font import label_glyph


def glyph_cell(ch, cell, u, sw, ow, baseline, fill, fill_bottom, outline, small_caps=False,
               left=1.0, sx=1.0):
    c = Canvas(cell, cell)
    fm, om = c.mask(), (c.mask() if ow > 0 else None)
    place_glyph(c, ch, left, baseline, u, sw, fm, om, ow, small_caps, sx)
    if om is not None:
        c.paint(om, outline)
    c.paint_gradient(fm, fill, fill_bottom, baseline - 10 * u, baseline)
    return c


def game_font_glyphs(sheet):
    # Bold rounded capitals on a common baseline; light fill so the game's
    # colour tints read, dark outline for every background.
    for ch in GAME_CHARSET:
        x, y = charset_cell(GAME_CHARSET, ch, GAME_CELL)
        sx = 0.88 if ch.isdigit() else 0.91
        sheet.put(glyph_cell(ch, GAME_CELL, 3.4, 7.6, 2.4, 42, (255, 255, 255), (255, 232, 150),
                             (62, 16, 86), left=2.0, sx=sx), x, y)


def creature_frames(sheet):
    r = 23
    for i in range(4):
        c = Canvas(64, 64)
        tavik(c, 32, 34, r, step=i)
        sheet.put(c, i * 64, 384)
    hurt_body = ((255, 220, 220), (255, 120, 110), (200, 40, 60))
    for i, (mood, body) in enumerate((("hurt", TAVIK_BODY), ("hurt2", hurt_body))):
        c = Canvas(64, 64)
        tavik(c, 32, 34, r, mood=mood, body=body, squash=(1.06, 0.94))
        sheet.put(c, i * 64, 448)
    c = Canvas(64, 64)
    tavik(c, 32, 35, r, mood="shoot", arms_forward=True, squash=(0.96, 1.04))
    sheet.put(c, 128, 448)
    c = Canvas(64, 64)
    tavik(c, 32, 36, r, mood="shoot", step=2, squash=(1.08, 0.92))
    sheet.put(c, 192, 448)
    # Afterimage: a soft pale ball; the berserk trail tints it black.
    c = Canvas(64, 64)
    c.glow(32, 34, 26, (255, 250, 230), 0.8, 200)
    c.paint(c.ellipse_mask(32, 34, 20, 20), (255, 255, 255, 60))
    sheet.put(c, 256, 448)
    # Knock-back dust puff.
    c = Canvas(64, 64)
    for dx, dy, rr in ((-9, 6, 11), (9, 6, 11), (0, -4, 13), (-3, 12, 9), (6, -10, 8)):
        c.ellipse(32 + dx, 34 + dy, rr, rr, (250, 240, 220, 210), (190, 170, 150, 160), 1.2)
    sheet.put(c, 320, 448)
    # The four quarters of the standing pose fly apart when Tavik bursts.
    whole = Canvas(64, 64)
    tavik(whole, 32, 32, r, step=0, mood="hurt2")
    img = whole.image()
    for (sx, sy), (dx, dy) in zip(((0, 0), (32, 0), (0, 32), (32, 32)),
                                  ((384, 448), (416, 448), (384, 480), (416, 480))):
        sheet.put(img.crop((sx, sy, sx + 32, sy + 32)), dx, dy)


def make_font_tavik(root):
    sheet = Sheet()
    game_font_glyphs(sheet)
    creature_frames(sheet)
    sheet.save(f"{root}/{FONT_TAVIK}")


def heart(cx, cy, s):
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        pts.append((cx + 16 * math.sin(t) ** 3 * s,
                    cy - (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) * s))
    return pts


def ornaments(sheet):
    violet, pale, gold = (110, 24, 150), (255, 236, 255), (255, 214, 90)
    c = Canvas(128, 64)
    # A flourish: a heart between two waving vines that end in curls.
    for side in (-1, 1):
        vine = [(64 + side * (10 + t * 40), 32 - 7 * math.sin(t * 2 * math.pi)) for t in np.linspace(0, 1, 40)]
        curl = arc(64 + side * 50, 26, 6, 6, 90 - side * 90 + side * 90, 90 - side * 90 + side * 400)
        c.stroke(vine + curl, 3.6, violet, pale, 1.5)
        for t in (0.25, 0.75):
            lx, ly = 64 + side * (10 + t * 40), 32 - 7 * math.sin(t * 2 * math.pi)
            c.ellipse(lx, ly + (6 if t < 0.5 else -6), 3.2, 2.2, gold, violet, 1)
    c.polygon(heart(64, 32, 0.55), (255, 110, 190), violet, 1.4)
    sheet.put(c, 256, 448)
    # Top-left box corner with a little heart, placed at the box corner and
    # turned for the other three.
    c = Canvas(64, 64)
    c.stroke([(4, 60), (4, 14)] + arc(18, 14, 14, 10, 180, 270)[1:] + [(60, 4)], 4.5, violet, pale, 1.5)
    c.polygon(heart(22, 22, 0.42), (255, 110, 190), violet, 1.2)
    c.ellipse(40, 14, 2.6, 2.6, gold, violet, 1)
    c.ellipse(14, 40, 2.6, 2.6, gold, violet, 1)
    sheet.put(c, 384, 448)
    c = Canvas(64, 32)
    c.stroke(arc(32, 2, 20, 14, 20, 160), 3.6, violet, pale, 1.5)
    c.polygon([(32, 8), (38, 16), (32, 26), (26, 16)], gold, violet, 1.3)
    sheet.put(c, 448, 448)
    c = Canvas(64, 32)
    c.stroke(arc(32, 30, 20, 14, 200, 340), 3.6, violet, pale, 1.5)
    c.polygon([(32, 6), (38, 16), (32, 24), (26, 16)], gold, violet, 1.3)
    sheet.put(c, 448, 480)


def make_intro_font(root):
    sheet = Sheet()
    # Narrow letters: the story lines are long and their boxes are not; the
    # pen advances by each glyph's inked width, so the width is the spacing.
    for ch in INTRO_CHARSET:
        x, y = charset_cell(INTRO_CHARSET, ch, INTRO_CELL)
        sheet.put(glyph_cell(ch, INTRO_CELL, 2.6, 4.2, 1.4, 39, (124, 34, 168), (72, 12, 110),
                             (255, 240, 255), left=2.0, sx=0.74), x, y)
    ornaments(sheet)
    sheet.save(f"{root}/{INTRO_FONT}")


def second_half_fit(ch, u, sw, cell):
    """(baseline, units) for a second-half glyph: baseline 26, raised for
    marks that hang below it, and a smaller size for the few that are too
    tall (brackets), so every glyph stays inside rows 2..cell-4."""
    key = ch.upper() if ch.islower() else ch
    ys = [y for line in GLYPHS[key] for _, y in line]
    top_room, bottom_room = 2.2, cell - 4.2
    u = min(u, (bottom_room - top_room - sw) / max(1.0, max(ys) - min(ys)))
    baseline = 26.0
    bottom = baseline + (max(ys) - 10) * u + sw / 2
    baseline -= max(0.0, bottom - bottom_room)
    top = baseline + (min(ys) - 10) * u - sw / 2
    return baseline + max(0.0, top_room - top), u


def make_splash_font(root):
    sheet = Sheet()
    S = SPLASH_CELL
    # First half, codes 32..159 in cells 0..127: the narrow label capitals
    # in deep violet with a pale lip under each pixel, at the size the
    # launcher shows them on its light button plates, where dark letters
    # read at a glance. Rows 14..20 of a cell are the middle rows of a
    # button once the launcher has cut the cell's top two rows.
    for code in range(33, 127):
        ch = chr(code)
        s = code - 32
        x0, y0 = (s % 16) * S + 4, (s // 16) * S + LABEL_TOP
        for col, row in label_glyph(ch):
            sheet.img.putpixel((x0 + col, y0 + row + 1), (255, 240, 255, 120))
        for col, row in label_glyph(ch):
            sheet.img.putpixel((x0 + col, y0 + row), (52, 6, 72, 255))
    # Second half: larger smooth letters; only their alpha matters because
    # the score page recolours them.
    for code in range(33, 127):
        ch = chr(code)
        if ch not in GLYPHS and ch.upper() not in GLYPHS:
            continue
        s = code - 32 + 128
        baseline, u = second_half_fit(ch, 2.1, 3.2, S)
        c = glyph_cell(ch, S, u, 3.2, 0, baseline, (255, 255, 255), (255, 255, 255), None,
                       small_caps=True, left=2.0, sx=0.95 if ch.isdigit() else 1.0)
        sheet.put(c, (s % 16) * S, (s // 16) * S)
    sheet.save(f"{root}/{SPLASH_FONT}")


def main(root):
    make_font_tavik(root)
    make_intro_font(root)
    make_splash_font(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
