"""Draws the launcher's two picture sheets: the window backdrops, the button
plates (pink, and orange for hover and pushed), the candy-striped loading
bar with its frame, the title art, the about panel and the page captions.

Usage: /usr/bin/python3 tools/art_launcher.py <assets>/media
"""

import sys

import numpy as np
from PIL import ImageChops

from art_canvas import Canvas, Sheet, star_points
from art_creatures import tavik
from art_frames import FRAMES, SPLASH1, SPLASH2
from art_lettering import draw_text, text_width
from art_pixel_font import pixel_text, pixel_text_width
from art_title import title_lettering

INK = (60, 10, 80)
# Light plates, so that the labels' dark letters stand out on them.
PINK = ((255, 225, 252), (250, 178, 245), (222, 124, 222))
ORANGE = ((255, 240, 190), (255, 196, 96), (245, 150, 40))
VERSION = "V1.2.0"


def backdrop(with_version):
    c = Canvas(320, 240)
    full = c.mask()
    full.paste(255, (0, 0, full.size[0], full.size[1]))
    c.paint_gradient(full, (255, 120, 230), (150, 40, 210), 0, 240)
    rng = np.random.default_rng(3)
    for _ in range(16):
        x, y, r = rng.uniform(0, 320), rng.uniform(0, 226), rng.uniform(6, 26)
        c.paint(c.ellipse_mask(x, y, r, r), (255, 255, 255, 48))
        c.stroke([(x - r * 0.5, y - r * 0.45), (x - r * 0.2, y - r * 0.65)], max(1.2, r * 0.14), (255, 255, 255, 90))
    for _ in range(14):
        x, y = rng.uniform(4, 316), rng.uniform(4, 222)
        c.polygon(star_points(x, y, rng.uniform(2.5, 4.5), 1.2, 4), (255, 250, 200, 150))
    strip = c.mask()
    strip.paste(255, (0, 226 * 4, 320 * 4, 240 * 4))
    c.paint(strip, (90, 20, 130, 255))
    img = c.image()
    if with_version:
        pixel_text(img, VERSION, 316 - pixel_text_width(VERSION), 230, (255, 230, 250, 255))
    return img


def plate(w, h, colours):
    """A button plate: glossy rounded face inset in a dark frame, no label."""
    light, base, dark = colours
    c = Canvas(w, h)
    c.paint(c.rrect_mask(0, 0, w, h, 0), INK)
    c.paint_gradient(c.rrect_mask(1, 1, w - 1, h - 1, h * 0.3), light, dark, 1, h - 1)
    c.paint_gradient(c.rrect_mask(3, 3, w - 3, h - 3, h * 0.26), base, dark, 3, h * 1.3)
    c.paint(c.rrect_mask(5, 3.5, w - 5, h * 0.45, h * 0.2), (255, 255, 255, 80))
    return c


def bar_pattern():
    # Diagonal candy stripes whose period divides 54, so the bar can slide.
    c = Canvas(54, 48)

    def fn(x, y):
        t = ((x + y * 0.75) % 18) / 18
        pink = np.array([255, 110, 210], float)
        white = np.array([255, 240, 250], float)
        k = (t < 0.5)[..., None]
        col = np.where(k, pink, white)
        shade = (1 - 0.25 * np.abs(y - 20)[..., None] / 28)
        out = np.concatenate([col * shade, np.full(x.shape + (1,), 255.0)], axis=-1)
        return out
    c.paint_field(None, fn)
    return c


def bar_mask():
    c = Canvas(192, 48)
    rim = c.mask()
    rim.paste(255, (0, 0, rim.size[0], rim.size[1]))
    hole = c.rrect_mask(6, 8, 186, 40, 14)
    c.paint(ImageChops.subtract(rim, hole), (130, 40, 170, 255))
    c.stroke([(0, 0), (192, 0)], 3, (255, 150, 240, 255))
    ring = ImageChops.subtract(c.rrect_mask(5, 7, 187, 41, 15), c.rrect_mask(7, 9, 185, 39, 13))
    c.paint(ring, INK + (255,))
    c.paint(c.rrect_mask(12, 11, 180, 20, 5), (255, 255, 255, 70))
    return c


def bright():
    c = Canvas(8, 8)
    for row, a in ((0, 70), (1, 45), (2, 22)):
        m = c.mask()
        m.paste(255, (0, row * 4, 32, row * 4 + 4))
        c.paint(m, (255, 255, 255, a))
    return c


def title_art():
    c = Canvas(320, 144)
    title_lettering(c, 184, 112, 5.4, 12.5, 4.2, shadow=(3, 3, (90, 0, 90, 150)), spacing=-1)
    tavik(c, 34, 100, 21)
    for x, y, r in ((20, 30, 5), (292, 24, 4), (300, 104, 6), (250, 16, 3)):
        c.polygon(star_points(x, y, r * 1.6, r * 0.6, 4), (255, 255, 210, 230))
    return c


def about_panel():
    c = Canvas(320, 192)
    c.paint(c.rrect_mask(12, 8, 308, 186, 16), INK + (230,))
    c.paint_gradient(c.rrect_mask(14, 10, 306, 184, 14), (255, 245, 255, 240), (255, 205, 245, 240), 10, 184)
    title_lettering(c, 160, 46, 2.8, 6.5, 2.2)
    lines = [("VERSION " + VERSION[1:], (200, 40, 170)), ("A GAME BY ORBANEX", (110, 26, 150)), ("", None),
             ("BURST THE BUBBLES, GRAB THE GOODIES", INK),
             ("AND HELP LITTLE TAVIK ESCAPE FROM", INK), ("THE CASTLE OF NIGHTMARES!", INK)]
    y = 66
    img = c.image()
    for text, colour in lines:
        if text:
            pixel_text(img, text, 160 - pixel_text_width(text) // 2, y, colour + (255,))
        y += 14
    return img


def caption(w, h, text):
    """A page heading in the pixel letters at twice their size, whole pixels
    as the launcher shows them, on a pill that keeps inside the frame's top
    rows, clear of the buttons below."""
    c = Canvas(w, h)
    scale, top, bottom = 2, 1, 21
    width = pixel_text_width(text, scale)
    c.paint(c.rrect_mask(w / 2 - width / 2 - 10, top, w / 2 + width / 2 + 10, bottom, 8), (90, 20, 130, 140))
    img = c.image()
    pixel_text(img, text, int(w / 2 - width / 2), top + 3, (255, 255, 255, 255), scale, lip=INK + (255,))
    return img


def scores_band():
    c = Canvas(320, 64)
    c.paint(c.rrect_mask(8, 6, 312, 48, 14), (90, 20, 130, 150))
    for x, word in ((89.6, "ONLINE"), (230.4, "LOCAL")):
        draw_text(c, word, x, 38, 2.0, 4.6, 1.8, (255, 250, 170), INK, align="center",
                  fill_bottom=(255, 170, 40))
    c.stroke([(160, 12), (160, 42)], 2, (255, 255, 255, 120))
    return c


def main(root):
    rects = {f[0]: f[1:5] for f in FRAMES[SPLASH1] + FRAMES[SPLASH2]}
    s1 = Sheet()
    s1.put(backdrop(False), 0, 0)
    s1.put(backdrop(True), 0, 240)
    for name, (x, y, w, h) in rects.items():
        if name.startswith("BUTTON") and (name, x, y, w, h, "opaque") in FRAMES[SPLASH1]:
            s1.put(plate(w, h, PINK if name.endswith("1") else ORANGE), x, y)
    s1.put(bar_pattern(), 320, 416)
    s1.put(bar_mask(), 320, 464)
    s1.put(bright(), 0, 504)
    s1.save(f"{root}/{SPLASH1}")

    s2 = Sheet()
    s2.put(title_art(), 0, 0)
    s2.put(about_panel(), 0, 144)
    s2.put(scores_band(), 0, 336)
    s2.put(caption(320, 56, "GRAPHICS"), 0, 400)
    s2.put(caption(320, 56, "SCREEN MODE"), 0, 456)
    for name, x, y, w, h, kind in FRAMES[SPLASH2]:
        if name.startswith("BUTTON"):
            s2.put(plate(w, h, PINK if name.endswith("1") else ORANGE), x, y)
    s2.save(f"{root}/{SPLASH2}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
