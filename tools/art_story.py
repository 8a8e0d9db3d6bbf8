"""Draws the three story sheets of the intro: each holds the scene picture
and the little add-ons that pop in over it (captions, portraits, speech and
thought bubbles, action bursts).

Scene 1: the Castle of Nightmares at night, where Dadoz holds Tavik.
Scene 2: poor Tavik in the lowest dungeon.
Scene 3: Tavik breaks out toward the sunny world of his friends.

Usage: /usr/bin/python3 tools/art_story.py <assets>/media
"""

import math
import sys

import numpy as np
from PIL import ImageChops

from art_canvas import Canvas, Sheet, arc, mix, star_points
from art_creatures import dadoz, eye, gloss, shaded_disc, tavik
from art_frames import STORY, STORY_SCENE_W
from art_lettering import draw_text

INK = (40, 12, 50)
W, H = 352, 320
# The scene takes the picture's left part; the columns right of it stay
# clear, so the story lines that start near the picture's right edge never
# sit on the scene.
SCENE_W = STORY_SCENE_W
# The text boxes' colour, at the lower box's opacity: a tab of it at the
# picture's right edge carries the box under the start of the lines.
BOX_TAB = (255, 146, 237, 128)


def full(c):
    m = c.mask()
    m.paste(255, (0, 0, m.size[0], m.size[1]))
    return m


def frame_border(c):
    c.paint(ImageChops.subtract(full(c), c.rrect_mask(3, 3, W - 3, H - 3, 10)), INK)


def with_margin(scene, tab=None):
    """The scene cut to SCENE_W columns and framed again, in a picture of the
    full width whose right columns are clear but for the optional box tab
    (rows y0..y1 of the picture)."""
    cut = scene.image().crop((0, 0, SCENE_W, H))
    ring = Canvas(SCENE_W, H)
    ring.paint(ImageChops.subtract(full(ring), ring.rrect_mask(3, 3, SCENE_W - 3, H - 3, 10)), INK)
    cut.alpha_composite(ring.image())
    picture = Canvas(W, H)
    if tab is not None:
        y0, y1 = tab
        picture.paint(picture.rrect_mask(SCENE_W + 8, y0, W + 16, y1, 12), BOX_TAB)
    img = picture.image()
    img.alpha_composite(cut)
    return img


def bat(c, x, y, s, colour=(40, 10, 60)):
    wing = [(0, 0), (-4, -3), (-9, -4), (-13, -1), (-10, 0), (-9, 3), (-6, 1), (-4, 4)]
    for side in (-1, 1):
        c.polygon([(x + px * s * side, y + py * s) for px, py in wing], colour)
    c.ellipse(x, y, 2.6 * s, 3.2 * s, colour)
    for side in (-1, 1):
        c.polygon([(x + side * 1.0 * s, y - 2.4 * s), (x + side * 2.4 * s, y - 5 * s), (x + side * 2.2 * s, y - 1.5 * s)], colour)
        c.ellipse(x + side * 1.1 * s, y - 0.6 * s, 0.6 * s, 0.6 * s, (255, 230, 90))


def castle_scene():
    c = Canvas(W, H)
    c.paint_gradient(full(c), (40, 20, 90), (210, 70, 170), 0, 250)
    rng = np.random.default_rng(1)
    for _ in range(40):
        x, y = rng.uniform(6, W - 6), rng.uniform(6, 170)
        c.polygon(star_points(x, y, rng.uniform(1.2, 3), 0.6, 4), (255, 250, 220, 220))
    c.glow(262, 74, 70, (255, 240, 200), 1.5, 120)
    c.ellipse(262, 74, 40, 40, (255, 246, 200))
    for dx, dy, r in ((-12, -8, 8), (10, 12, 6), (14, -14, 4)):
        c.ellipse(262 + dx, 74 + dy, r, r, (240, 222, 170))
    hills = [(0, 250)] + [(x, 236 - 22 * math.sin(x / 60.0) - 10 * math.sin(x / 23.0)) for x in range(0, W + 1, 8)] + [(W, H), (0, H)]
    c.polygon(hills, (70, 20, 90))
    stone, dark = (96, 60, 140), (60, 30, 100)
    c.polygon([(70, 250), (70, 150), (280, 150), (280, 250)], stone, INK, 2)
    for x in range(70, 281, 20):
        c.polygon([(x, 150), (x + 12, 150), (x + 12, 140), (x, 140)], stone, INK, 1.5)
    for tx, tw, top in ((58, 44, 96), (155, 46, 60), (250, 44, 100)):
        c.polygon([(tx, 250), (tx, top), (tx + tw, top), (tx + tw, 250)], mix(stone, (255, 255, 255), 0.08), INK, 2)
        c.polygon([(tx - 8, top + 2), (tx + tw / 2, top - 56), (tx + tw + 8, top + 2)], (180, 30, 90), INK, 2)
        c.stroke([(tx + tw / 2, top - 56), (tx + tw / 2, top - 70)], 2, INK)
        c.polygon([(tx + tw / 2, top - 70), (tx + tw / 2 + 14, top - 65), (tx + tw / 2, top - 60)], (255, 220, 60), INK, 1)
        for wy in range(top + 18, 230, 34):
            c.polygon([(tx + tw / 2 - 6, wy + 14), (tx + tw / 2 - 6, wy + 4)] + arc(tx + tw / 2, wy + 4, 6, 6, 180, 360)[1:]
                      + [(tx + tw / 2 + 6, wy + 14)], (255, 220, 90), INK, 1.5)
    c.polygon([(150, 250), (150, 210)] + arc(175, 210, 25, 25, 180, 360)[1:] + [(200, 250)], dark, INK, 2)
    for x in range(156, 200, 9):
        c.stroke([(x, 250), (x, 196 if 160 < x < 192 else 214)], 2.2, INK)
    for x, y, s in ((110, 60, 1.6), (140, 40, 1.1), (300, 150, 1.3), (40, 120, 1.0), (200, 30, 0.9)):
        bat(c, x, y, s)
    c.polygon([(0, 296)] + [(x, 280 - 6 * math.sin(x / 30.0)) for x in range(0, W + 1, 8)] + [(W, H), (0, H)], (40, 10, 60))
    frame_border(c)
    return c


def dungeon_scene():
    c = Canvas(W, H)
    c.paint_gradient(full(c), (110, 90, 170), (60, 40, 110), 0, H)
    rng = np.random.default_rng(2)
    for row, y in enumerate(range(0, 236, 26)):
        off = 0 if row % 2 == 0 else 28
        for x in range(-off, W, 56):
            shade = rng.uniform(-14, 14)
            col = tuple(int(np.clip(v + shade, 0, 255)) for v in (130, 110, 190))
            c.polygon([(x + 2, y + 2), (x + 54, y + 2), (x + 54, y + 24), (x + 2, y + 24)], col, (60, 40, 100), 1.4)
            c.stroke([(x + 6, y + 6), (x + 30, y + 6)], 1.4, (190, 175, 235, 160))
    c.polygon([(0, 236), (W, 236), (W, H), (0, H)], (100, 70, 80))
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(240, H - 8)
        a = rng.uniform(-0.6, 0.6)
        c.stroke([(x, y), (x + 14 * math.cos(a), y + 14 * math.sin(a))], 1.6, (230, 190, 90))
    c.polygon([(128, 40), (224, 40), (224, 110), (128, 110)], (30, 20, 70), INK, 3)
    c.glow(176, 75, 40, (220, 230, 255), 1.2, 160)
    c.ellipse(200, 60, 10, 10, (255, 246, 210))
    for x in range(140, 224, 16):
        c.stroke([(x, 40), (x, 110)], 3, (80, 80, 110), INK, 1)
    c.polygon([(140, 110), (212, 110), (280, 300), (72, 300)], (220, 230, 255, 40))
    for cx in (50, 300):
        pts = [(cx + 4 * math.sin(i * 0.9), 30 + i * 11) for i in range(12)]
        for p in pts:
            c.stroke(arc(p[0], p[1], 4, 6, 0, 360, 16), 2.4, (150, 150, 170), INK, 0.8)
        c.ellipse(cx, 30, 6, 4, (90, 90, 110), INK, 1)
    c.ellipse(270, 290, 40, 8, (80, 120, 200, 160))
    c.ellipse(262, 288, 14, 3, (200, 220, 255, 160))
    frame_border(c)
    return c


def friend(c, x, y, r, body, wave=0):
    light = mix(body, (255, 255, 255), 0.5)
    dark = mix(body, (0, 0, 0), 0.35)
    for side in (-1, 1):
        hy = y - r * (0.8 if (side == 1 and wave) else 0.1)
        c.ellipse(x + side * r * 0.98, hy, r * 0.22, r * 0.22, body, INK, 1.4)
    c.ellipse(x, y, r + 1.6, r + 1.6, INK)
    shaded_disc(c, x, y, r, r, light, body, dark)
    gloss(c, x, y, r, r, 150)
    for side in (-1, 1):
        eye(c, x + side * r * 0.32, y - r * 0.2, r * 0.25, look=(0, 0))
    c.stroke(arc(x, y + r * 0.2, r * 0.32, r * 0.26, 20, 160), 1.6, INK)


def escape_scene():
    c = Canvas(W, H)
    c.paint_gradient(full(c), (120, 210, 255), (230, 250, 255), 0, 200)
    c.glow(290, 60, 70, (255, 250, 200), 1.2, 200)
    c.ellipse(290, 60, 26, 26, (255, 230, 80), (255, 170, 40), 2)
    for k, col in enumerate(((255, 90, 90), (255, 170, 60), (255, 235, 80), (120, 220, 90), (90, 160, 255), (170, 110, 240))):
        c.stroke(arc(250, 250, 190 - k * 9, 170 - k * 9, 200, 340), 9, col + (150,))
    for x, y, r in ((70, 50, 18), (96, 44, 22), (120, 52, 16), (200, 34, 12), (218, 30, 15)):
        c.ellipse(x, y, r, r * 0.8, (255, 255, 255))
    c.polygon([(0, 210)] + [(x, 196 - 16 * math.sin(x / 50.0 + 1)) for x in range(0, W + 1, 8)] + [(W, H), (0, H)], (120, 220, 90))
    c.polygon([(0, 250)] + [(x, 238 - 10 * math.sin(x / 40.0)) for x in range(0, W + 1, 8)] + [(W, H), (0, H)], (90, 190, 70))
    rng = np.random.default_rng(4)
    for _ in range(26):
        x, y = rng.uniform(120, W - 6), rng.uniform(236, H - 8)
        col = [(255, 120, 180), (255, 240, 90), (255, 255, 255), (180, 140, 255)][int(rng.integers(4))]
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.ellipse(x + math.cos(a) * 3, y + math.sin(a) * 3, 2.2, 2.2, col)
        c.ellipse(x, y, 1.8, 1.8, (255, 200, 40))
    # The castle wall Tavik bursts out of, on the left.
    c.polygon([(0, 0), (96, 0), (96, H), (0, H)], (96, 60, 140), INK, 0)
    for row, y in enumerate(range(0, H, 24)):
        for x in range(-(row % 2) * 20, 96, 40):
            c.polygon([(x + 2, y + 2), (x + 38, y + 2), (x + 38, y + 22), (x + 2, y + 22)], (120, 84, 170), (70, 40, 110), 1.2)
    c.polygon([(96, 0), (104, 0), (104, H), (96, H)], INK)
    c.polygon([(40, 300), (40, 170)] + arc(80, 170, 40, 40, 180, 270)[1:] + [(96, 130), (96, 300)], (40, 20, 60))
    for k in range(6):
        a = math.radians(-60 + k * 24)
        c.polygon([(100, 200), (100 + math.cos(a) * 30, 200 + math.sin(a) * 30), (100 + math.cos(a + 0.2) * 16, 200 + math.sin(a + 0.2) * 16)],
                  (255, 240, 150))
    for x, y in ((112, 180), (120, 214), (108, 240)):
        c.polygon([(x, y), (x + 8, y + 3), (x + 4, y + 9), (x - 3, y + 6)], (120, 84, 170), INK, 1)
    for k in range(3):
        c.stroke([(110 + k * 4, 236 + k * 8), (150 + k * 4, 236 + k * 8)], 3, (255, 255, 255, 200))
    tavik(c, 176, 236, 26, step=1, mood="happy")
    friend(c, 250, 232, 18, (255, 120, 190), wave=1)
    friend(c, 292, 246, 16, (90, 170, 255), wave=1)
    friend(c, 322, 224, 14, (130, 220, 90), wave=1)
    frame_border(c)
    return c


def burst(c, w, h, lines, u, seed):
    """Comic action burst with shouted words."""
    cx, cy = w / 2, h / 2
    rng = np.random.default_rng(seed)
    n = 14
    pts = []
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2)
        k = 1.0 if i % 2 == 0 else rng.uniform(0.68, 0.78)
        pts.append((cx + math.cos(a) * (w / 2 - 4) * k, cy + math.sin(a) * (h / 2 - 4) * k))
    c.polygon(pts, (255, 120, 40), INK, 2.5)
    inner = [(cx + (x - cx) * 0.82, cy + (y - cy) * 0.82) for x, y in pts]
    c.polygon(inner, (255, 230, 70))
    line_h = 10 * u + u * 4
    y0 = cy - line_h * (len(lines) - 1) / 2 + 5 * u
    for i, text in enumerate(lines):
        draw_text(c, text, cx, y0 + i * line_h, u, u * 2.4, u * 0.9, (255, 255, 255), INK, align="center",
                  fill_bottom=(255, 210, 220))


def speech(c, w, h, text, u, tail, colour=(230, 30, 60), thought=False):
    if thought:
        bx0, by0, bx1, by1 = 34, 30, w - 6, h - 4
        rng = np.random.default_rng(9)
        cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
        puffs = [(cx + math.cos(a) * (bx1 - bx0) * 0.38, cy + math.sin(a) * (by1 - by0) * 0.34, rng.uniform(20, 28))
                 for a in np.linspace(0, 2 * math.pi, 11, endpoint=False)]
        for x, y, r in puffs:
            c.ellipse(x, y, r + 2.5, r + 2.5, INK)
        c.ellipse(cx, cy, (bx1 - bx0) * 0.4 + 2.5, (by1 - by0) * 0.38 + 2.5, INK)
        for x, y, r in puffs:
            c.ellipse(x, y, r, r, (240, 235, 255))
        c.ellipse(cx, cy, (bx1 - bx0) * 0.4, (by1 - by0) * 0.38, (240, 235, 255))
        for k, r in enumerate((9, 6, 4)):
            c.ellipse(tail[0] + k * (tail[2] - tail[0]) / 3, tail[1] + k * (tail[3] - tail[1]) / 3, r, r, (240, 235, 255), INK, 2)
    else:
        bx0, by0, bx1, by1 = 8, 8, w - 8, h - 40
        c.polygon([(tail[0], tail[1]), (tail[2], tail[3]), (tail[0] + 26, tail[1] - 4)], (255, 255, 255), INK, 2.5)
        c.paint(c.rrect_mask(bx0 - 2.5, by0 - 2.5, bx1 + 2.5, by1 + 2.5, 30), INK)
        c.paint(c.rrect_mask(bx0, by0, bx1, by1, 28), (255, 255, 255))
        c.polygon([(tail[0] + 2, tail[1] - 4), (tail[2], tail[3]), (tail[0] + 22, tail[1] - 6)], (255, 255, 255))
    draw_text(c, text, (bx0 + bx1) / 2, (by0 + by1) / 2 + 5 * u, u, u * 2.5, u * 0.8, colour, INK, align="center",
              fill_bottom=mix(colour, (0, 0, 0), 0.3))


def sheet_one(root):
    s = Sheet()
    s.put(with_margin(castle_scene()), 0, 0)
    c = Canvas(160, 96)
    draw_text(c, "SCARY!", 80, 66, 3.0, 7, 2.4, (200, 255, 160), INK, align="center", fill_bottom=(80, 200, 60),
              shadow=(2, 3, (20, 0, 30, 160)))
    bat(c, 22, 22, 1.3)
    bat(c, 140, 18, 1.0)
    bat(c, 132, 82, 0.8)
    s.put(c, 352, 0)
    c = Canvas(128, 128)
    c.glow(64, 64, 62, (255, 80, 200), 1.0, 150)
    dadoz(c, 64, 68, 46)
    s.put(c, 0, 320)
    c = Canvas(96, 96)
    tavik(c, 48, 52, 30, mood="scared")
    for x, y in ((16, 30), (82, 24)):
        c.polygon([(x, y - 7)] + arc(x, y, 4, 4, -30, 210)[1:], (140, 210, 255), INK, 1.2)
    s.put(c, 160, 320)
    c = Canvas(256, 160)
    speech(c, 256, 160, "HELP!", 5.0, (190, 116, 236, 154))
    s.put(c, 256, 320)
    s.save(f"{root}/{STORY[0]}")


def sheet_two(root):
    s = Sheet()
    s.put(with_margin(dungeon_scene(), (92, 244)), 0, 0)
    # Shown turned a quarter to the left, so it is drawn upright and then
    # turned a quarter to the right here.
    c = Canvas(192, 256)
    c.ellipse(96, 222, 82, 22, (230, 190, 90), (160, 110, 40), 2)
    rng = np.random.default_rng(12)
    for _ in range(30):
        x, y, a = rng.uniform(24, 168), rng.uniform(208, 236), rng.uniform(-0.5, 0.5)
        c.stroke([(x, y), (x + 12 * math.cos(a), y + 12 * math.sin(a))], 1.6, (255, 225, 130))
    c.stroke([(60, 226), (34, 240)], 3, (150, 150, 170), INK, 1)
    c.ellipse(26, 238, 15, 15, (70, 70, 90), INK, 2)
    c.ellipse(21, 233, 5, 4, (160, 160, 180))
    r = 46
    tavik(c, 96, 176, r, mood="sad", squash=(1.1, 0.9), sprout=True)
    tx, ty = 96 - 1.1 * r * 0.34, 176 - 0.9 * r * 0.32 + r * 0.27 + 7
    c.polygon([(tx, ty - 6), (tx + 4, ty + 1)] + arc(tx, ty + 1, 4, 4, 0, 180)[1:], (140, 210, 255), INK, 1.2)
    s.put(c.image().rotate(-90, expand=True), 0, 320)
    c = Canvas(256, 160)
    speech(c, 256, 160, "SIGH...", 3.6, (40, 34, 8, 8), colour=(110, 90, 200), thought=True)
    # A little rain cloud of gloomy thoughts.
    c.ellipse(208, 52, 16, 10, (140, 140, 170), INK, 1.5)
    c.ellipse(196, 46, 12, 9, (150, 150, 180))
    for x in (200, 208, 216):
        c.stroke([(x, 64), (x - 2, 72)], 1.8, (90, 150, 255))
    s.put(c, 256, 320)
    s.save(f"{root}/{STORY[1]}")


def sheet_three(root):
    s = Sheet()
    s.put(with_margin(escape_scene(), (62, 228)), 0, 0)
    for (x, y, w, h), lines, u, seed in (((0, 320, 224, 192), ["TAKE", "THIS!"], 3.6, 5),
                                         ((256, 320, 192, 128), ["AND", "THIS!"], 2.7, 6),
                                         ((352, 0, 128, 96), ["THIS!"], 2.4, 7)):
        c = Canvas(w, h)
        burst(c, w, h, lines, u, seed)
        s.put(c, x, y)
    s.save(f"{root}/{STORY[2]}")


def main(root):
    sheet_one(root)
    sheet_two(root)
    sheet_three(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
