"""Draws tavik_logo.png: the studio mark, the game's title lettering, the
menu cursor, the screen-border corner and the HUD icons (heart, clock,
ringing alarm clock, speaker on and off). The area right of the studio
mark stays empty: the game blurs the mark into it at run time.

Usage: /usr/bin/python3 tools/art_logo.py <assets>/media
"""

import math
import sys

import numpy as np

from art_canvas import Canvas, Sheet, arc
from art_creatures import gloss, shaded_disc
from art_enemy_bonus import heart_icon
from art_frames import LOGO
from art_lettering import draw_text
from art_title import title_lettering

INK = (40, 16, 50)


def studio_mark(c):
    # Our studio's planet-orb with a ring; it sits on a white screen.
    c.stroke(arc(96, 96, 78, 22, 160, 380), 7, (255, 160, 40), (90, 30, 120), 2)
    c.ellipse(96, 92, 52, 52, (90, 30, 120))
    shaded_disc(c, 96, 92, 50, 50, (255, 170, 240), (220, 50, 200), (110, 20, 150))
    gloss(c, 96, 92, 50, 50, 200)
    c.stroke(arc(96, 96, 78, 22, -20, 160), 7, (255, 180, 60), (90, 30, 120), 2)
    draw_text(c, "ORBANEX", 96, 204, 2.3, 4.6, 0, (110, 26, 150), None, spacing=3.5, align="center",
              fill_bottom=(70, 10, 110))
    draw_text(c, "GAMES", 96, 226, 1.2, 2.4, 0, (230, 60, 190), None, spacing=5, align="center")


def cursor(c):
    tip = [(10, 3), (10, 25), (15.5, 20.5), (19.5, 29), (23, 27.5), (19, 19.5), (26, 19)]
    c.polygon(tip, (255, 120, 220), INK, 1.6)
    c.polygon([(12, 8), (12, 18), (19, 17.5)], (255, 220, 250))


def corner(c):
    def fn(x, y):
        out = np.zeros(x.shape + (4,))
        out[..., 3] = np.where(np.hypot(x - 0, y - 32) > 32, 255, 0)
        return out
    c.paint_field(None, fn)


def clock_face(c, cx, cy, r, tilt=0.0, ringing=False):
    def rot(px, py):
        a = math.radians(tilt)
        dx, dy = px - cx, py - cy
        return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)
    for side in (-1, 1):
        bx, by = rot(cx + side * r * 0.72, cy - r * 0.88)
        c.ellipse(bx, by, r * 0.36, r * 0.3, (255, 210, 50), INK, 1.6)
        c.stroke([rot(cx + side * r * 0.55, cy + r * 0.8), rot(cx + side * r * 0.8, cy + r * 1.08)], 2.6, INK)
    c.stroke([rot(cx, cy - r * 1.0), rot(cx, cy - r * 1.25)], 2.6, INK)
    c.ellipse(cx, cy, r + 1.8, r + 1.8, INK)
    shaded_disc(c, cx, cy, r, r, (255, 170, 200), (240, 60, 110), (160, 20, 60))
    c.ellipse(cx, cy, r * 0.76, r * 0.76, (255, 255, 250), INK, 1.0)
    for k in range(12):
        a = math.radians(k * 30 + tilt)
        c.ellipse(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, 1.0, 1.0, INK)
    c.stroke([(cx, cy), rot(cx, cy - r * 0.5)], 2.2, INK)
    c.stroke([(cx, cy), rot(cx + r * 0.36, cy + r * 0.1)], 2.2, INK)
    c.ellipse(cx, cy, 2, 2, (240, 60, 110))
    gloss(c, cx, cy, r, r, 120)
    if ringing:
        for side in (-1, 1):
            for k, rr in enumerate((r * 1.2, r * 1.45)):
                c.stroke(arc(cx, cy - r * 0.3, rr, rr, 270 + side * 40 - 12, 270 + side * 40 + 12), 2, (255, 255, 255), INK, 1)


def stopwatch(c):
    c.stroke([(32, 10), (32, 5)], 4, INK)
    c.ellipse(32, 5, 5, 3, (255, 210, 50), INK, 1.5)
    c.ellipse(32, 35, 24, 24, INK)
    shaded_disc(c, 32, 35, 22, 22, (200, 250, 255), (60, 190, 240), (20, 100, 180))
    c.ellipse(32, 35, 17, 17, (255, 255, 250), INK, 1.0)
    for k in range(12):
        a = math.radians(k * 30)
        c.ellipse(32 + math.cos(a) * 13.5, 35 + math.sin(a) * 13.5, 1.1, 1.1, INK)
    c.polygon([(32, 35), (35, 24), (32, 21), (29, 24)], (240, 60, 110), INK, 0.8)
    c.stroke([(32, 35), (40, 38)], 2.2, INK)
    c.ellipse(32, 35, 2.2, 2.2, INK)
    gloss(c, 32, 35, 22, 22, 120)


def speaker(c, muted):
    body = [(12, 25), (20, 25), (32, 14), (32, 50), (20, 39), (12, 39)]
    c.polygon(body, (255, 230, 120), INK, 2)
    c.polygon([(14, 27), (20, 27), (30, 18), (30, 24), (20, 31), (14, 31)], (255, 255, 220))
    if muted:
        c.stroke([(38, 22), (54, 42)], 4.5, (255, 60, 80), INK, 1.5)
        c.stroke([(54, 22), (38, 42)], 4.5, (255, 60, 80), INK, 1.5)
    else:
        for rr in (8, 15):
            c.stroke(arc(34, 32, rr, rr, -50, 50), 3.4, (255, 255, 255), INK, 1.4)


def title(c):
    title_lettering(c, 256, 150, 9.6, 22, 7.5, shadow=(5, 6, (120, 0, 80, 150)), spacing=-2)
    for x, y, r in ((30, 50, 7), (60, 28, 4), (470, 46, 5), (486, 156, 4)):
        c.ellipse(x, y, r, r, (255, 255, 255, 200))


def main(root):
    sheet = Sheet()
    for x, y, w, h, draw in ((0, 0, 192, 240, studio_mark), (0, 256, 32, 32, cursor),
                             (32, 256, 32, 32, corner),
                             (128, 256, 64, 64, lambda c: heart_icon(c, 32, 33, 1.2)),
                             (192, 256, 64, 64, stopwatch),
                             (256, 256, 64, 64, lambda c: clock_face(c, 32, 35, 18, -12, True)),
                             (320, 256, 64, 64, lambda c: clock_face(c, 32, 35, 18, 12, True)),
                             (384, 256, 64, 64, lambda c: speaker(c, False)),
                             (448, 256, 64, 64, lambda c: speaker(c, True)),
                             (0, 320, 512, 192, title)):
        c = Canvas(w, h)
        draw(c)
        sheet.put(c, x, y)
    sheet.save(f"{root}/{LOGO}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
