"""Checks that the launcher's button labels read at 1:1: the letters of the
label font's first half against the face of every button plate, as the
launcher paints them (the plate, the BRIGHT gloss stretched over it, the
label blended on top at its opacity), keep a contrast ratio of at least
4.5:1 everywhere a label lies.
"""

import numpy as np
from PIL import Image

MIN_RATIO = 4.5
# The faintest label: the small buttons draw theirs at opacity 0.8.
LABEL_OPACITY = 0.8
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


def check_label_contrast(rep, sheets, font_rgba, cell, buttons, bright):
    """sheets: name -> RGBA array; buttons: (sheet name, frame, x, y, w, h);
    bright: (sheet name, x, y, w, h) of the gloss picture."""
    ink = label_ink(font_rgba, cell)
    if not rep.check(ink is not None, "launcher labels", "the label font has no opaque letters"):
        return
    bname, bx, by, bw, bh = bright
    gloss = sheets[bname][by:by + bh, bx:bx + bw]
    for name, frame, x, y, w, h in buttons:
        rgb = face(sheets[name], gloss, x, y, w, h)
        band = rgb[h // 2 - BAND_ROWS:h // 2 + BAND_ROWS, BAND_INSET:w - BAND_INSET].reshape(-1, 3)
        letters = ink * LABEL_OPACITY + band * (1 - LABEL_OPACITY)
        worst = float(ratio(letters, band).min())
        rep.check(worst >= MIN_RATIO, f"{name} {frame}",
                  f"label contrast {worst:.2f}:1 on the button face, needs {MIN_RATIO}:1")
