"""Draws enemy_bonus.png: the four bubble sizes, the toxic bubbles, the end
boss Dadoz with his bullets, portal and smoke, the burst glows and the nine
bonus item icons.

Usage: /usr/bin/python3 tools/art_enemy_bonus.py <assets>/media
"""

import math
import sys

import numpy as np

from art_canvas import Canvas, Sheet, arc, star_points
from art_creatures import BUBBLE_COLOURS, bubble, dadoz, gloss, shaded_disc
from art_frames import ENEMY_BONUS
from art_lettering import draw_text

INK = (40, 16, 50)


def frame(w, h=None):
    return Canvas(w, h or w)


def toxic_bubble(c, cx, cy, r):
    bubble(c, cx, cy, r, BUBBLE_COLOURS["toxic"], 150, 245)
    ink = (20, 70, 10)
    # A grumpy poisonous face so it reads as a different, nastier kind.
    for side in (-1, 1):
        c.stroke([(cx + side * r * 0.5, cy - r * 0.3), (cx + side * r * 0.12, cy - r * 0.12)], r * 0.12, ink)
        c.ellipse(cx + side * r * 0.28, cy + r * 0.02, r * 0.1, r * 0.12, ink)
    c.stroke(arc(cx, cy + r * 0.5, r * 0.3, r * 0.15, 200, 340), r * 0.1, ink)
    for dx, dy, rr in ((0.45, 0.45, 0.1), (-0.5, 0.4, 0.07), (0.1, -0.62, 0.06)):
        c.ellipse(cx + dx * r, cy + dy * r, rr * r, rr * r, (230, 255, 200, 200))


def star_icon(c, colours, face=True):
    light, base, dark = colours
    pts = star_points(32, 34, 25, 12, 5)
    c.polygon(pts, base, INK, 2.2)
    inner = star_points(31, 32, 17, 8, 5)
    c.polygon(inner, light)
    c.paint(c.ellipse_mask(26, 24, 5, 3), (255, 255, 255, 200))
    if face:
        for side in (-1, 1):
            c.ellipse(32 + side * 5, 33, 1.8, 2.6, INK)
        c.stroke(arc(32, 37, 4, 3, 20, 160), 1.5, INK)


def diamond_icon(c):
    top, mid, bot = 14, 26, 54
    outline = [(14, mid), (22, top), (42, top), (50, mid), (32, bot)]
    c.polygon(outline, (110, 230, 255), (20, 50, 110), 2.2)
    c.polygon([(14, mid), (50, mid), (32, bot)], (40, 160, 240))
    c.polygon([(22, top), (42, top), (37, mid), (27, mid)], (210, 250, 255))
    c.polygon([(27, mid), (37, mid), (32, bot)], (90, 200, 255))
    for a, b in (((22, top), (27, mid)), ((42, top), (37, mid)), ((14, mid), (50, mid)), ((27, mid), (32, bot)), ((37, mid), (32, bot))):
        c.stroke([a, b], 1.0, (20, 60, 130, 200))
    c.glow(24, 20, 9, (255, 255, 255), 1.5, 230)


def heart_shape(cx, cy, s):
    pts = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s, cy - y * s))
    return pts


def heart_icon(c, cx=32, cy=33, s=1.45):
    c.polygon(heart_shape(cx, cy, s), (240, 40, 80), INK, 2.2)
    c.polygon(heart_shape(cx - s, cy - s * 1.5, s * 0.78), (255, 90, 120))
    c.paint(c.ellipse_mask(cx - s * 8, cy - s * 6, s * 4, s * 2.6), (255, 255, 255, 210))


def time_icon(c):
    # An hourglass with pink sand.
    c.polygon([(18, 12), (46, 12), (34, 32), (46, 52), (18, 52), (30, 32)], (220, 245, 255, 230), INK, 2)
    c.polygon([(22, 16), (42, 16), (33, 29), (31, 29)], (255, 140, 200))
    c.polygon([(31, 38), (33, 38), (42, 48), (22, 48)], (255, 140, 200))
    for y in (10, 54):
        c.ellipse(32, y, 17, 4, (200, 120, 50), INK, 1.8)
    c.stroke([(23, 18), (27, 24)], 1.6, (255, 255, 255, 200))


def freeze_icon(c):
    c.polygon([(32, 8), (53, 20), (53, 44), (32, 56), (11, 44), (11, 20)], (170, 230, 255, 235), (20, 70, 140), 2.2)
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = math.cos(a) * 17, math.sin(a) * 17
        c.stroke([(32 - dx, 32 - dy), (32 + dx, 32 + dy)], 2.6, (255, 255, 255), (40, 110, 190), 1)
        for sgn in (-1, 1):
            bx, by = 32 + sgn * dx * 0.6, 32 + sgn * dy * 0.6
            for k in (-1, 1):
                b = a + k * math.radians(45)
                c.stroke([(bx, by), (bx + sgn * math.cos(b) * 6, by + sgn * math.sin(b) * 6)], 2, (255, 255, 255))
    c.paint(c.ellipse_mask(22, 18, 6, 3), (255, 255, 255, 160))


def random_icon(c):
    c.paint(c.rrect_mask(9, 9, 55, 55, 9), INK)
    c.paint_gradient(c.rrect_mask(11, 11, 53, 53, 7), (255, 150, 240), (170, 60, 240), 11, 53)
    c.paint(c.rrect_mask(14, 13, 50, 22, 4), (255, 255, 255, 90))
    draw_text(c, "?", 32, 44, 2.6, 5, 1.8, (255, 255, 140), (60, 10, 80), align="center",
              fill_bottom=(255, 200, 60))


def coin_icon(c):
    c.ellipse(32, 32, 23, 23, (230, 150, 20), INK, 2)
    shaded_disc(c, 32, 32, 20, 20, (255, 250, 170), (255, 205, 50), (210, 130, 10))
    c.polygon(star_points(32, 33, 11, 5, 5), (255, 250, 200), (190, 110, 0), 1.4)
    gloss(c, 32, 32, 20, 20, 170)


def smoke(c, seed):
    rng = np.random.default_rng(seed)
    for _ in range(6):
        dx, dy = rng.uniform(-11, 11, 2)
        rr = rng.uniform(9, 14)
        c.ellipse(32 + dx, 32 + dy, rr, rr, (214, 214, 222, 230))
    for _ in range(4):
        dx, dy = rng.uniform(-10, 6, 2)
        c.ellipse(32 + dx, 32 + dy, 6, 5, (250, 250, 255, 200))


def toxic_hole(c):
    def fn(x, y):
        dx, dy = x - 48, y - 48
        d = np.sqrt(dx * dx + dy * dy) / 42
        ang = np.arctan2(dy, dx)
        swirl = 0.5 + 0.5 * np.sin(ang * 3 + d * 12)
        out = np.zeros(x.shape + (4,))
        out[..., 0] = 40 + 70 * swirl * d
        out[..., 1] = 10 + 140 * swirl * d
        out[..., 2] = 60 + 60 * (1 - d)
        out[..., 3] = np.clip((1 - d) * 900, 0, 255)
        return out
    c.paint(c.ellipse_mask(48, 48, 44, 44), (120, 255, 60, 180))
    c.paint_field(c.ellipse_mask(48, 48, 42, 42), fn)
    c.paint(c.ellipse_mask(48, 48, 14, 14), (10, 0, 20, 240))


def main(root):
    sheet = Sheet()
    for name, (x, y, size, r) in {"big": (0, 0, 192, 80.5), "medium": (192, 0, 128, 51.75),
                                  "tiny": (320, 0, 64, 19.55), "small": (192, 128, 96, 34.5)}.items():
        c = frame(size)
        bubble(c, size / 2, size / 2, r, BUBBLE_COLOURS[name], face=True)
        sheet.put(c, x, y)
    c = frame(64)
    coin_icon(c)
    sheet.put(c, 384, 0)
    c = frame(64)
    toxic_bubble(c, 32, 32, 19.55)
    sheet.put(c, 320, 64)
    c = frame(32, 64)
    c.glow(16, 36, 26, (255, 255, 255), 1.6, 255, sx=0.45, sy=1.1)
    c.glow(16, 22, 8, (255, 255, 255), 1.2, 255)
    sheet.put(c, 384, 64)
    c = frame(64)
    c.paint(c.ellipse_mask(32, 32, 14, 14), (255, 255, 255, 70))
    c.stroke(arc(32, 32, 14, 14, 0, 360, 60), 2.5, (255, 255, 255, 230))
    c.stroke(arc(32, 32, 9, 9, 200, 250), 2.5, (255, 255, 255, 255))
    sheet.put(c, 320, 128)
    c = frame(224)
    dadoz(c, 112, 112, 85.1)
    sheet.put(c, 0, 224)
    c = frame(96)
    toxic_hole(c)
    sheet.put(c, 224, 224)
    c = frame(64)
    c.glow(32, 32, 26, (255, 60, 40), 1.2, 140)
    c.ellipse(32, 32, 17, 17, (60, 0, 20))
    shaded_disc(c, 32, 32, 15.5, 15.5, (255, 150, 160), (220, 20, 60), (90, 0, 30))
    gloss(c, 32, 32, 15.5, 15.5, 200)
    sheet.put(c, 352, 224)
    c = frame(64)
    c.glow(32, 42, 22, (150, 255, 80), 1.0, 200, sx=0.5, sy=1.0)
    toxic_bubble(c, 32, 28, 17)
    c.polygon([(32, 4), (37, 13), (27, 13)], (160, 255, 90), (20, 70, 10), 1.5)
    sheet.put(c, 352, 288)
    for i, (x, y) in enumerate(((224, 320), (288, 320), (224, 384), (288, 384))):
        c = frame(64)
        smoke(c, 40 + i)
        sheet.put(c, x, y)
    c = frame(64)
    c.glow(32, 32, 31, (255, 255, 255), 1.8, 255)
    sheet.put(c, 352, 352)
    c = frame(64, 32)
    c.glow(32, 16, 31, (255, 255, 255), 1.6, 255, sx=1.0, sy=0.48)
    sheet.put(c, 352, 416)
    c = frame(64)
    c.glow(32, 32, 30, (255, 250, 200), 2.2, 200)
    c.polygon(star_points(32, 32, 26, 9, 5), (255, 255, 220, 255))
    c.polygon(star_points(32, 32, 12, 5, 5), (255, 255, 255, 255))
    sheet.put(c, 448, 384)
    icons = [
        lambda c: star_icon(c, ((255, 250, 170), (255, 210, 30), (200, 130, 0))),
        lambda c: star_icon(c, ((240, 190, 255), (170, 80, 240), (90, 20, 150))),
        lambda c: star_icon(c, ((210, 255, 170), (80, 210, 60), (30, 120, 20))),
        diamond_icon, heart_icon, time_icon, freeze_icon, random_icon,
    ]
    for i, draw in enumerate(icons):
        c = frame(64)
        draw(c)
        sheet.put(c, i * 64, 448)
    sheet.save(f"{root}/{ENEMY_BONUS}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
