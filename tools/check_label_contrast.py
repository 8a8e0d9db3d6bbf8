"""Checks that the launcher's button labels read at 1:1.

Contrast: the letters of the label font's first half against the face of
every button plate, as the launcher paints them (the plate, the BRIGHT
gloss stretched over it, the label blended on top at its faintest
opacity), keep a contrast ratio of at least 4.5:1 everywhere a label lies.

Legibility: every label, laid out from the font and scaled to the size the
launcher shows it (the scales of its button looks in the launcher's
source), has only whole pixels of ink: a stroke that a scale thins below
one pixel, or a letter drawn soft, comes out as partly covered pixels.
"""

import re

import numpy as np
from PIL import Image

MIN_RATIO = 4.5
# Where a label lies on a plate: its middle rows, clear of the bevel.
BAND_ROWS, BAND_INSET = 4, 6


def luminance(rgb):
    c = np.asarray(rgb, float) / 255
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (np.maximum(la, lb) + 0.05) / (np.minimum(la, lb) + 0.05)


def label_ink(font_rgba, cell):
    """The colour of the first half's letters: their fully opaque pixels."""
    half = font_rgba[cell:8 * cell]  # codes 32..159, row 0 holds no letters
    body = half[half[..., 3] == 255][:, :3]
    return None if body.size == 0 else np.median(body, axis=0)


def face(sheet_rgba, bright_rgba, x, y, w, h):
    """The plate with the gloss stretched over its inside, as RGB."""
    plate = Image.fromarray(np.ascontiguousarray(sheet_rgba[y:y + h, x:x + w]), "RGBA")
    gloss = Image.fromarray(np.ascontiguousarray(bright_rgba), "RGBA").resize((w - 2, h - 2), Image.BILINEAR)
    inside = plate.crop((1, 1, w - 1, h - 1))
    inside.alpha_composite(gloss)
    plate.paste(inside, (1, 1))
    return np.asarray(plate)[..., :3].astype(float)


def check_label_contrast(rep, sheets, font_rgba, cell, buttons, bright, opacity):
    """sheets: name -> RGBA array; buttons: (sheet name, frame, x, y, w, h);
    bright: (sheet name, x, y, w, h) of the gloss picture; opacity: the
    faintest label's."""
    ink = label_ink(font_rgba, cell)
    if not rep.check(ink is not None, "launcher labels", "the label font has no opaque letters"):
        return
    bname, bx, by, bw, bh = bright
    gloss = sheets[bname][by:by + bh, bx:bx + bw]
    for name, frame, x, y, w, h in buttons:
        rgb = face(sheets[name], gloss, x, y, w, h)
        band = rgb[h // 2 - BAND_ROWS:h // 2 + BAND_ROWS, BAND_INSET:w - BAND_INSET].reshape(-1, 3)
        letters = ink * opacity + band * (1 - opacity)
        worst = float(ratio(letters, band).min())
        rep.check(worst >= MIN_RATIO, f"{name} {frame}",
                  f"label contrast {worst:.2f}:1 on the button face, needs {MIN_RATIO}:1")


def button_looks(source):
    """The launcher's button looks, name -> (scale x, scale y, opacity), as
    its source declares them: constexpr ButtonLook kName{x, y, alpha};"""
    looks = {}
    for name, values in re.findall(r"constexpr\s+ButtonLook\s+(\w+)\s*\{([^}]*)\}", source):
        looks[name] = tuple(float(v.strip().rstrip("f")) for v in values.split(","))
    return looks


def first_half_glyph(alpha, cell, code):
    """(x, y, width, height) of a code's glyph in the first half of the
    two-half grid font, as the font loader cuts it; None for no glyph."""
    slot = code - 32
    if not 0 <= slot < 128:
        return None
    h = cell - 1
    x, y = max(0, (slot % 16) * cell - 1), max(0, (slot // 16) * cell - 1)
    used = np.nonzero(alpha[y:y + h, x:x + h].max(axis=0))[0]
    if used.size == 0:
        return None
    return x + used[0], y, used[-1] + 1 - used[0], h


def label_ink_coverage(font_rgba, cell, text, scale_x, scale_y, gap=1):
    """The label's ink as the launcher lays it out (glyph after glyph with
    the gap, a space half an X wide, the cells' two spare top rows cut) and
    scales it, 0..255 a pixel, with each glyph's columns in the result."""
    alpha = font_rgba[..., 3]
    ink = np.where(alpha == 255, 255, 0).astype(np.uint8)
    x_glyph = first_half_glyph(alpha, cell, ord("X"))
    placed, pen = [], 0
    for ch in text:
        g = first_half_glyph(alpha, cell, ord(ch))
        if g is None:
            pen = int(pen + x_glyph[2] * 0.5 + gap)
            continue
        placed.append((ch, pen, g))
        pen += g[2] + gap
    width, height = max(1, pen - gap), cell - 1
    line = np.zeros((height, width), np.uint8)
    for _, x, (gx, gy, gw, gh) in placed:
        line[:, x:x + gw] = ink[gy:gy + gh, gx:gx + gw]
    line = line[2:]
    if (scale_x, scale_y) != (1.0, 1.0):
        shown = (int(line.shape[1] * scale_x), int(line.shape[0] * scale_y))
        line = np.asarray(Image.fromarray(line, "L").resize(shown, Image.BILINEAR))
    spans = [(ch, int(x * scale_x), int(np.ceil((x + g[2]) * scale_x))) for ch, x, g in placed]
    return line, spans


def check_label_legibility(rep, font_rgba, cell, labels, looks):
    """labels: (text, look name); looks: as button_looks gives them."""
    for text, look in labels:
        if not rep.check(look in looks, f"label {text!r}", f"no button look {look} in the launcher"):
            continue
        scale_x, scale_y, _ = looks[look]
        coverage, spans = label_ink_coverage(font_rgba, cell, text, scale_x, scale_y)
        for ch, x0, x1 in spans:
            glyph = coverage[:, x0:x1]
            partial = int(((glyph > 0) & (glyph < 250)).sum())
            whole = int((glyph >= 250).sum())
            rep.check(partial == 0 and whole > 0, f"label {text!r}",
                      f"{ch!r} has {partial} partly inked pixels and {whole} whole ones as shown: "
                      "its strokes are not whole pixels")
