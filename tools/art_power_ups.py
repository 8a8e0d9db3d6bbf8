"""Draws power_ups.png: the weapon pick-up badges, every bullet (pointing
up), impact flashes and glows (white, for additive drawing), clouds, eggs,
the ghost companion, the shields, the spark lightning and berserk Tavik.

Usage: /usr/bin/python3 tools/art_power_ups.py <assets>/media
"""

import math
import sys

import numpy as np

from art_canvas import Canvas, Sheet, arc, star_points
from art_creatures import berserk, ghost, gloss, shaded_disc, tavik
from art_frames import POWER_UPS

INK = (40, 16, 50)
WHITE = (255, 255, 255)


def badge(c, light, base, dark):
    """The round pick-up coin every weapon icon sits on."""
    c.ellipse(32, 32, 24, 24, dark, INK, 2.2)
    shaded_disc(c, 32, 32, 21.5, 21.5, light, base, dark)
    c.stroke(arc(32, 32, 18, 18, 200, 250), 2.6, (255, 255, 255, 170))


def slug(c, cx, cy, w, h, light, base):
    """A bullet pointing up: rounded tail, pointed nose, bright core."""
    c.glow(cx, cy, h * 0.9, base, 1.4, 170, sx=0.6, sy=1.0)
    body = [(cx, cy - h / 2), (cx + w / 2, cy - h * 0.05)] + arc(cx, cy + h * 0.1, w / 2, h * 0.38, 0, 180) + [(cx - w / 2, cy - h * 0.05)]
    c.polygon(body, base, INK, 1.0)
    c.ellipse(cx - w * 0.12, cy - h * 0.05, w * 0.16, h * 0.22, light)


def arrow(c, x0, y0, x1, y1, colour, width=3.4):
    a = math.atan2(y1 - y0, x1 - x0)
    head = [(x1 + math.cos(a) * 4, y1 + math.sin(a) * 4),
            (x1 + math.cos(a + 2.4) * 7, y1 + math.sin(a + 2.4) * 7),
            (x1 + math.cos(a - 2.4) * 7, y1 + math.sin(a - 2.4) * 7)]
    c.stroke([(x0, y0), (x1, y1)], width, colour, INK, 1.3)
    c.polygon(head, colour, INK, 1.3)


def egg(c, cx, cy, tilt, squash, k=1.0):
    ink = (90, 50, 40)
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 6.5 * k * math.sin(t) * squash
        y = -9 * k * math.cos(t) * (1.0 if math.cos(t) > 0 else 0.8) / squash
        a = math.radians(tilt)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    c.polygon(pts, (255, 248, 225), ink, 1.2)
    for dx, dy in ((-2, 1), (2.5, -2.5), (1, 4)):
        a = math.radians(tilt)
        dx, dy = dx * k, dy * k
        c.ellipse(cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a), 1.4 * k, 1.4 * k, (255, 130, 170))
    c.ellipse(cx - 2.5 * k, cy - 3.5 * k, 1.6 * k, 2.4 * k, (255, 255, 255))


def cloud(c, cx, cy, r, seed, colour, edge):
    rng = np.random.default_rng(seed)
    blobs = [(0, 0, r * 0.62)] + [(math.cos(a) * r * 0.45, math.sin(a) * r * 0.4, r * rng.uniform(0.34, 0.46))
                                  for a in np.linspace(0, 2 * math.pi, 7, endpoint=False)]
    for dx, dy, rr in blobs:
        c.ellipse(cx + dx, cy + dy, rr + 1.2, rr + 1.2, edge)
    for dx, dy, rr in blobs:
        c.ellipse(cx + dx, cy + dy, rr, rr, colour)
    for dx, dy, rr in blobs[1:4]:
        c.ellipse(cx + dx * 0.8 - rr * 0.2, cy + dy * 0.8 - rr * 0.3, rr * 0.45, rr * 0.35, (255, 255, 255, 200))


def shield(c, fill, light, ink=INK):
    pts = [(32, 9), (52, 15), (50, 34)] + arc(32, 34, 18, 20, 0, 90)[1:] + arc(32, 34, 18, 20, 90, 180)[1:] + [(14, 15)]
    c.polygon(pts, fill, ink, 2.2)
    inner = [(32, 14), (46, 18), (45, 33), (32, 49), (19, 33), (18, 18)]
    c.polygon(inner, light)
    c.polygon(star_points(32, 30, 9, 4, 5), fill)


def thunder(h=384, w=64, seed=7):
    """A lightning strip whose top and bottom meet, so it tiles vertically."""
    c = Canvas(w, h)
    rng = np.random.default_rng(seed)
    ys = np.arange(0, h + 1, 2.0)
    x = np.full_like(ys, w / 2)
    for k, amp in ((1, 7), (2, 5), (5, 4), (9, 3), (17, 2)):
        x += amp * np.sin(2 * math.pi * k * ys / h + rng.uniform(0, 2 * math.pi))
    pts = list(zip(x, ys))
    c.stroke(pts, 14, (160, 200, 255, 90))
    c.stroke(pts, 7, (210, 230, 255, 200))
    c.stroke(pts, 3, (255, 255, 255, 255))
    for k in range(5):
        y0 = h * (k + 0.3) / 5
        i = int(y0 / 2)
        side = 1 if k % 2 else -1
        branch = [(x[i], ys[i]), (x[i] + side * 9, ys[i] + 10), (x[i] + side * 6, ys[i] + 18), (x[i] + side * 14, ys[i] + 28)]
        c.stroke(branch, 2, (230, 240, 255, 220))
    return c


def main(root):
    sheet = Sheet()

    def put(x, y, draw, w=64, h=None):
        c = Canvas(w, h or w)
        draw(c)
        sheet.put(c, x, y)

    def rapid_icon(c):
        badge(c, (255, 220, 160), (255, 130, 30), (200, 60, 10))
        for dx in (-9, 0, 9):
            slug(c, 32 + dx, 32 + abs(dx) * 0.4, 6, 18, (255, 255, 220), (255, 240, 90))

    def homing_icon(c):
        badge(c, (255, 210, 240), (255, 110, 200), (190, 40, 140))
        tavik(c, 32, 36, 11, sprout=True)
        c.stroke(arc(32, 32, 18, 18, 200, 320), 2.6, WHITE, INK, 1.2)
        c.polygon([(47, 18), (48, 27), (40, 23)], WHITE, INK, 1.2)

    def two_way_icon(c):
        badge(c, (210, 255, 190), (80, 210, 70), (30, 130, 30))
        arrow(c, 32, 46, 20, 20, (255, 255, 160))
        arrow(c, 32, 46, 44, 20, (255, 255, 160))

    def four_way_icon(c):
        badge(c, (200, 250, 255), (40, 190, 230), (10, 110, 170))
        for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            arrow(c, 32 + dx * 3, 32 + dy * 3, 32 + dx * 13, 32 + dy * 13, (255, 255, 160), 3.0)

    def shockwave_icon(c):
        badge(c, (255, 250, 190), (255, 200, 40), (210, 120, 10))
        for r in (6, 11, 16):
            c.stroke(arc(32, 34, r, r * 0.8, 0, 360, 40), 2.4, (255, 255, 255), (160, 80, 0), 1.0)
        c.ellipse(32, 34, 3, 3, (160, 80, 0))

    def egg_icon(c):
        badge(c, (255, 240, 250), (255, 180, 210), (210, 100, 150))
        egg(c, 32, 33, -15, 1.0, 1.9)

    def spark_icon(c):
        badge(c, (230, 200, 255), (150, 80, 255), (80, 20, 180))
        c.polygon([(36, 10), (22, 35), (31, 35), (26, 54), (43, 27), (33, 27), (40, 10)], (255, 250, 120), INK, 1.6)

    def blue_icon(c):
        badge(c, (210, 230, 255), (90, 140, 255), (30, 60, 200))
        path = [(14, 24), (22, 44), (30, 26), (37, 40)]
        for a, b in zip(path, path[1:]):
            for t in (0.2, 0.5, 0.8):
                c.ellipse(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 1.5, 1.5, (255, 255, 255, 230))
        c.ellipse(42, 30, 9, 9, (20, 40, 140))
        shaded_disc(c, 42, 30, 8, 8, (210, 235, 255), (60, 140, 255), (20, 50, 180))
        gloss(c, 42, 30, 8, 8, 220)

    def ghost_icon(c):
        badge(c, (220, 230, 255), (120, 140, 230), (60, 60, 170))
        ghost(c, 32, 33, 15)

    def berserk_icon(c):
        badge(c, (255, 180, 160), (230, 40, 50), (140, 10, 30))
        berserk(c, 32, 35, 13)

    put(0, 0, rapid_icon)
    put(64, 0, homing_icon)
    put(128, 0, two_way_icon)
    put(192, 0, four_way_icon)
    put(256, 0, shockwave_icon)
    put(320, 0, egg_icon)
    put(384, 0, spark_icon)
    sheet.put(thunder(), 448, 0)

    put(0, 64, lambda c: slug(c, 32, 32, 8, 18, (255, 255, 210), (255, 130, 30)))
    def homing_bullet(c):
        c.glow(32, 32, 16, (255, 120, 220), 1.2, 200)
        c.ellipse(32, 32, 7, 9, (255, 110, 210), INK, 1)
        c.ellipse(31, 29, 3, 3.5, (255, 240, 255))
        c.polygon([(32, 17), (36, 24), (28, 24)], (255, 200, 250), INK, 1)
    put(64, 64, homing_bullet)
    put(128, 64, lambda c: slug(c, 32, 32, 8, 18, (230, 255, 200), (90, 220, 60)))
    def four_way_bullet(c):
        c.glow(32, 32, 15, (80, 220, 255), 1.3, 190)
        c.polygon([(32, 20), (38, 32), (32, 44), (26, 32)], (120, 230, 255), INK, 1)
        c.polygon([(32, 24), (35, 32), (32, 38), (29, 32)], (230, 255, 255))
    put(192, 64, four_way_bullet)
    put(256, 64, lambda c: cloud(c, 32, 32, 22, 3, (245, 232, 205, 235), (170, 140, 110, 200)))
    def egg_dots(c):
        rng = np.random.default_rng(11)
        for _ in range(22):
            a, d = rng.uniform(0, 2 * math.pi), rng.uniform(4, 24)
            c.ellipse(32 + math.cos(a) * d, 32 + math.sin(a) * d, 2.6, 2.6, (255, 245, 220), (200, 120, 150), 1)
    put(320, 64, egg_dots)
    def spark_ball(c):
        c.glow(32, 32, 26, (150, 190, 255), 1.2, 220)
        for k in range(6):
            a = k * math.pi / 3 + 0.3
            pts = [(32 + math.cos(a) * d + math.sin(a) * (2 if i % 2 else -2), 32 + math.sin(a) * d - math.cos(a) * (2 if i % 2 else -2))
                   for i, d in enumerate((8, 13, 18, 23))]
            c.stroke(pts, 1.6, (230, 240, 255))
        c.ellipse(32, 32, 9, 9, (200, 225, 255))
        c.ellipse(32, 32, 5, 5, WHITE)
    put(384, 64, spark_ball)

    def star_flash(c, r=30, inner=6, n=8):
        c.glow(32, 32, r, WHITE, 2.0, 230)
        c.polygon(star_points(32, 32, r * 0.8, inner, n), (255, 255, 255, 230))
        c.glow(32, 32, r * 0.4, WHITE, 1.0, 255)
    put(0, 128, star_flash)
    put(192, 128, lambda c: cloud(c, 64, 64, 50, 5, (245, 232, 205, 235), (170, 140, 110, 200)), 128)
    put(320, 128, lambda c: cloud(c, 32, 32, 14, 9, (255, 240, 245, 235), (200, 140, 170, 200)))
    def spark_impact(c):
        c.glow(32, 32, 30, WHITE, 1.6, 220)
        for k in range(4):
            a = k * math.pi / 2 + 0.4
            pts = [(32 + math.cos(a) * d + math.sin(a) * (3 if i % 2 else -3), 32 + math.sin(a) * d - math.cos(a) * (3 if i % 2 else -3))
                   for i, d in enumerate((0, 8, 16, 24, 30))]
            c.stroke(pts, 2.4, WHITE)
    put(384, 128, spark_impact)
    for x, y in ((128, 192), (0, 256), (64, 256), (320, 384)):
        put(x, y, lambda c: c.glow(32, 32, 31, WHITE, 1.7, 255))
    for i, (tilt, sq) in enumerate(((-12, 1.0), (0, 1.06), (12, 1.0))):
        put(320, 192 + i * 64, lambda c, t=tilt, s=sq: egg(c, 32, 33, t, s))
    put(128, 256, lambda c: ghost(c, 32, 36, 19, shoot=2))
    put(192, 256, lambda c: shield(c, (110, 40, 160), (50, 10, 80)))
    def dark_orb(c):
        c.glow(32, 32, 20, (200, 120, 255), 1.3, 200)
        c.ellipse(32, 32, 11, 11, (20, 0, 40))
        shaded_disc(c, 32, 32, 10, 10, (200, 130, 255), (90, 20, 150), (30, 0, 60))
        gloss(c, 32, 32, 10, 10, 200)
    put(256, 256, dark_orb)
    put(384, 256, lambda c: slug(c, 16, 16, 7, 14, (255, 255, 230), (255, 230, 60)), 32)
    def ring_flash(c):
        c.glow(32, 32, 30, WHITE, 1.4, 200)
        c.stroke(arc(32, 32, 20, 20, 0, 360, 60), 3, (255, 255, 255, 230))
    put(0, 320, ring_flash)
    def streak(c):
        c.glow(32, 36, 28, WHITE, 1.5, 230, sx=0.3, sy=1.0)
        c.glow(32, 22, 8, WHITE, 1, 255)
    put(64, 320, streak)
    put(128, 320, lambda c: ghost(c, 32, 36, 19, shoot=1))
    put(192, 320, lambda c: berserk(c, 64, 66, 46), 128)
    def blue_ball(c):
        c.glow(32, 32, 18, (120, 170, 255), 1.3, 170)
        c.ellipse(32, 32, 10, 10, (20, 40, 140))
        shaded_disc(c, 32, 32, 9, 9, (210, 235, 255), (60, 140, 255), (20, 50, 180))
        gloss(c, 32, 32, 9, 9, 220)
    put(0, 384, blue_ball)
    def yellow_orb(c):
        c.glow(32, 32, 20, (255, 240, 100), 1.3, 200)
        c.ellipse(32, 32, 11, 11, (150, 90, 0))
        shaded_disc(c, 32, 32, 10, 10, (255, 255, 200), (255, 220, 40), (220, 130, 0))
        gloss(c, 32, 32, 10, 10, 220)
    put(64, 384, yellow_orb)
    put(128, 384, lambda c: ghost(c, 32, 35, 20))
    def big_burst(c):
        c.glow(64, 64, 62, WHITE, 1.8, 240)
        c.polygon(star_points(64, 64, 58, 14, 12, rot=-75), (255, 255, 255, 180))
        c.polygon(star_points(64, 64, 40, 12, 8), (255, 255, 255, 230))
        c.glow(64, 64, 24, WHITE, 0.8, 255)
    put(384, 384, big_burst, 128)
    put(0, 448, blue_icon)
    put(64, 448, lambda c: shield(c, (255, 215, 40), (255, 250, 170)))
    put(128, 448, ghost_icon)
    put(192, 448, berserk_icon)
    sheet.save(f"{root}/{POWER_UPS}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
