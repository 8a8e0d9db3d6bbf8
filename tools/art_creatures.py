"""The game's characters and round things: Tavik, his berserk and ghost
forms, the end boss Dadoz, and the glossy bubbles.

Everything that has a heading faces up (toward y = 0), because the game turns
sprites by heading + 90. Drawing goes onto an art_canvas.Canvas in final
pixel coordinates.
"""

import math

import numpy as np

from art_canvas import arc, mix

INK = (58, 22, 48)
TAVIK_BODY = ((255, 236, 120), (255, 184, 40), (222, 104, 18))


def shaded_disc(c, cx, cy, rx, ry, light, base, dark, mask=None, alpha=255):
    """A ball lit from the upper left: light spot, base colour, dark rim."""
    m = mask or c.ellipse_mask(cx, cy, rx, ry)
    lx, ly = cx - rx * 0.38, cy - ry * 0.42
    light, base, dark = (np.array(v, float) for v in (light, base, dark))

    def fn(x, y):
        d = np.sqrt(((x - lx) / (rx * 1.45)) ** 2 + ((y - ly) / (ry * 1.45)) ** 2)
        d = np.clip(d, 0, 1)[..., None]
        t1 = np.clip(d / 0.55, 0, 1)
        t2 = np.clip((d - 0.55) / 0.45, 0, 1)
        col = light * (1 - t1) + base * t1
        col = col * (1 - t2) + dark * t2
        out = np.concatenate([col, np.full(x.shape + (1,), float(alpha))], axis=-1)
        return out
    c.paint_field(m, fn)


def gloss(c, cx, cy, rx, ry, strength=200):
    """White highlight ellipse in the upper left of a ball."""
    c.paint(c.ellipse_mask(cx - rx * 0.36, cy - ry * 0.5, rx * 0.34, ry * 0.2), (255, 255, 255, strength))
    c.paint(c.ellipse_mask(cx - rx * 0.62, cy - ry * 0.18, rx * 0.09, ry * 0.09), (255, 255, 255, strength))


def eye(c, x, y, r, look=(0, -1), kind="open", ink=INK, side=1):
    """One cartoon eye; kinds: open, scared, sad, squint, squint_r, shut, x.
    side is -1 for the left eye, 1 for the right."""
    if kind == "open" or kind == "sad" or kind == "scared":
        c.ellipse(x, y, r * 0.8, r, (255, 255, 255), ink, max(0.8, r * 0.18))
        pr = r * (0.38 if kind == "scared" else 0.52)
        px, py = x + look[0] * r * 0.3, y + look[1] * r * 0.38
        c.ellipse(px, py, pr, pr * 1.1, (30, 14, 40))
        c.ellipse(px - pr * 0.35, py - pr * 0.4, pr * 0.33, pr * 0.33, (255, 255, 255))
        if kind == "sad":
            c.stroke([(x + side * r * 0.9, y - r * 1.3), (x - side * r * 0.5, y - r * 1.75)], r * 0.3, ink)
    elif kind == "squint":
        c.stroke([(x - r * 0.8, y - r * 0.6), (x + r * 0.6, y), (x - r * 0.8, y + r * 0.6)], r * 0.34, ink)
    elif kind == "squint_r":
        c.stroke([(x + r * 0.8, y - r * 0.6), (x - r * 0.6, y), (x + r * 0.8, y + r * 0.6)], r * 0.34, ink)
    elif kind == "shut":
        c.stroke(arc(x, y - r * 0.2, r * 0.8, r * 0.6, 20, 160), r * 0.34, ink)
    elif kind == "x":
        c.stroke([(x - r * 0.6, y - r * 0.6), (x + r * 0.6, y + r * 0.6)], r * 0.34, ink)
        c.stroke([(x + r * 0.6, y - r * 0.6), (x - r * 0.6, y + r * 0.6)], r * 0.34, ink)


def tavik(c, cx, cy, r, step=0, mood="happy", body=TAVIK_BODY, ink=INK, squash=(1.0, 1.0),
          arms_forward=False, alpha=255, sprout=True):
    """Tavik seen from above and a little in front: a round fluffy ball with a
    leaf sprout on top, big eyes looking ahead (up) and stubby feet.
    step: 0/2 feet together, 1 left foot forward, 3 right foot forward."""
    light, base, dark = body
    ow = max(1.2, r * 0.08)
    rx, ry = r * squash[0], r * squash[1]
    fy = {0: (0, 0), 1: (-0.22, 0.18), 2: (0, 0), 3: (0.18, -0.22)}[step]
    foot = mix(dark, (200, 80, 20), 0.3)
    for side, dy in ((-1, fy[0]), (1, fy[1])):
        c.ellipse(cx + side * rx * 0.52, cy + ry * (0.82 + dy), rx * 0.3, ry * 0.22, foot, ink, ow)
    hand_y = -0.45 if arms_forward else 0.1
    for side in (-1, 1):
        c.ellipse(cx + side * rx * 0.98, cy + ry * hand_y, rx * 0.2, ry * 0.2, base, ink, ow)
    if sprout:
        c.stroke([(cx, cy - ry * 0.9), (cx + rx * 0.05, cy - ry * 1.12)], ow * 1.4, ink)
        leaf = [(cx + rx * 0.05, cy - ry * 1.1), (cx + rx * 0.35, cy - ry * 1.32),
                (cx + rx * 0.55, cy - ry * 1.18), (cx + rx * 0.28, cy - ry * 1.05)]
        c.polygon(leaf, (110, 220, 70), ink, ow * 0.7)
    c.ellipse(cx, cy, rx + ow, ry + ow, ink)
    shaded_disc(c, cx, cy, rx, ry, light, base, dark, alpha=alpha)
    gloss(c, cx, cy, rx, ry, 150)
    ey = cy - ry * 0.32
    er = r * 0.27
    kinds = {"happy": ("open", "open"), "hurt": ("squint", "squint_r"), "hurt2": ("x", "x"),
             "shoot": ("shut", "shut"), "recoil": ("open", "open"), "scared": ("scared", "scared"),
             "sad": ("sad", "sad"), "angry": ("open", "open")}[mood]
    for side, kind in ((-1, kinds[0]), (1, kinds[1])):
        look = (0, 0.7) if mood == "sad" else (0, -1)
        eye(c, cx + side * rx * 0.34, ey, er, look=look, kind=kind, ink=ink, side=side)
    for side in (-1, 1):
        c.paint(c.ellipse_mask(cx + side * rx * 0.6, cy + ry * 0.08, rx * 0.16, ry * 0.1), (255, 110, 140, 150))
    my = cy + ry * 0.18
    if mood in ("shoot",):
        c.ellipse(cx, my - ry * 0.02, rx * 0.2, ry * 0.2, (150, 20, 50), ink, ow * 0.8)
    elif mood in ("hurt", "hurt2", "scared"):
        c.ellipse(cx, my + ry * 0.04, rx * 0.14, ry * 0.17, (150, 20, 50), ink, ow * 0.8)
    elif mood == "sad":
        c.stroke(arc(cx, my + ry * 0.25, rx * 0.22, ry * 0.16, 200, 340), ow * 1.1, ink)
    else:
        c.stroke(arc(cx, my - ry * 0.06, rx * 0.24, ry * 0.2, 20, 160), ow * 1.1, ink)


def berserk(c, cx, cy, r):
    """Tavik in his berserk form: dark red, horned, spiky and furious."""
    ink = (30, 6, 16)
    ow = r * 0.07
    for i in range(9):
        a = math.radians(110 + i * 40)
        pts = [(cx + math.cos(a - 0.22) * r * 0.9, cy + math.sin(a - 0.22) * r * 0.9),
               (cx + math.cos(a) * r * 1.22, cy + math.sin(a) * r * 1.22),
               (cx + math.cos(a + 0.22) * r * 0.9, cy + math.sin(a + 0.22) * r * 0.9)]
        c.polygon(pts, (120, 20, 40), ink, ow * 0.8)
    for side in (-1, 1):
        horn = [(cx + side * r * 0.35, cy - r * 0.8), (cx + side * r * 0.72, cy - r * 1.28),
                (cx + side * r * 0.72, cy - r * 0.62)]
        c.polygon(horn, (250, 236, 200), ink, ow)
        c.ellipse(cx + side * r * 1.0, cy - r * 0.25, r * 0.22, r * 0.22, (190, 30, 50), ink, ow)
    c.ellipse(cx, cy, r + ow, r + ow, ink)
    shaded_disc(c, cx, cy, r, r, (255, 110, 90), (200, 30, 50), (90, 6, 30))
    gloss(c, cx, cy, r, r, 110)
    for side in (-1, 1):
        ex, ey = cx + side * r * 0.33, cy - r * 0.3
        c.polygon([(ex - r * 0.2, ey - r * 0.05), (ex + r * 0.2, ey - r * 0.05),
                   (ex + r * 0.12, ey + r * 0.14), (ex - r * 0.12, ey + r * 0.14)], (255, 240, 80), ink, ow * 0.8)
        c.ellipse(ex, ey + r * 0.03, r * 0.06, r * 0.08, ink)
        c.stroke([(ex - side * r * 0.28, ey - r * 0.06), (ex + side * r * 0.22, ey - r * 0.26)], ow * 2.2, ink)
    mouth = [(cx - r * 0.38, cy + r * 0.18), (cx + r * 0.38, cy + r * 0.18), (cx + r * 0.2, cy + r * 0.45),
             (cx - r * 0.2, cy + r * 0.45)]
    c.polygon(mouth, (60, 0, 10), ink, ow)
    for i in range(4):
        x = cx - r * 0.28 + i * r * 0.19
        c.polygon([(x - r * 0.07, cy + r * 0.19), (x + r * 0.07, cy + r * 0.19), (x, cy + r * 0.32)], (255, 255, 255))


def ghost(c, cx, cy, r, shoot=0):
    """A friendly ghost copy of Tavik: pale blue, see-through, wavy tail
    trailing down so it floats forward (up). shoot 1/2: firing poses."""
    ink = (40, 60, 140)
    pts = arc(cx, cy - r * 0.1, r, r, 180, 360)
    n = 4
    for i in range(n * 2 + 1):
        x = cx + r - i * (2 * r) / (n * 2)
        y = cy + r * (0.95 if i % 2 == 0 else 0.65)
        pts.append((x, y))
    c.polygon(pts, (190, 225, 255, 215), ink, r * 0.08)
    gloss(c, cx, cy - r * 0.15, r, r * 0.8, 170)
    for side in (-1, 1):
        eye(c, cx + side * r * 0.34, cy - r * 0.35, r * 0.26, kind="shut" if shoot == 2 else "open", ink=ink)
    if shoot:
        c.ellipse(cx, cy + r * 0.08, r * 0.2, r * 0.22 if shoot == 1 else r * 0.14, (60, 70, 160), ink, r * 0.05)
        c.glow(cx, cy - r * 1.2, r * 0.5, (220, 240, 255), 1.5, 230)
    else:
        c.stroke(arc(cx, cy - r * 0.02, r * 0.22, r * 0.16, 20, 160), r * 0.08, ink)


def dadoz(c, cx, cy, r, mood="grin"):
    """The evil Dadoz: a dark violet bubble with horns, a scowl and a huge
    toothy grin. Menacing, but he is still a bubble."""
    ink = (20, 4, 30)
    ow = r * 0.04
    for side in (-1, 1):
        horn = [(cx + side * r * 0.3, cy - r * 0.88), (cx + side * r * 0.62, cy - r * 1.12),
                (cx + side * r * 0.78, cy - r * 0.62)]
        c.polygon(horn, (255, 210, 90), ink, ow)
    c.ellipse(cx, cy, r + ow, r + ow, ink)
    shaded_disc(c, cx, cy, r, r, (200, 110, 255), (108, 30, 170), (36, 6, 70))
    gloss(c, cx, cy, r, r, 150)
    for side in (-1, 1):
        ex, ey = cx + side * r * 0.33, cy - r * 0.22
        c.ellipse(ex, ey, r * 0.22, r * 0.17, (255, 250, 170), ink, ow)
        c.ellipse(ex + side * r * -0.04, ey + r * 0.03, r * 0.08, r * 0.1, (200, 0, 40), ink, ow * 0.5)
        brow = [(ex - side * r * 0.3, ey - r * 0.1), (ex + side * r * 0.28, ey - r * 0.34)]
        c.stroke(brow, r * 0.09, ink)
    if mood == "grin":
        mouth = arc(cx, cy + r * 0.18, r * 0.55, r * 0.42, 10, 170)
        c.polygon(mouth, (80, 0, 30), ink, ow * 1.2)
        for i in range(6):
            a = 20 + i * 28
            x = cx + math.cos(math.radians(a)) * r * 0.5
            top = cy + r * 0.2 + math.sin(math.radians(a)) * r * 0.05
            c.polygon([(x - r * 0.07, top), (x + r * 0.07, top), (x, top + r * 0.14)], (255, 255, 255))
        c.ellipse(cx, cy + r * 0.48, r * 0.16, r * 0.08, (240, 80, 120))
    else:
        c.stroke(arc(cx, cy + r * 0.48, r * 0.4, r * 0.2, 200, 340), r * 0.08, ink)


BUBBLE_COLOURS = {
    "big": ((190, 240, 255), (60, 170, 255), (20, 70, 200)),
    "medium": ((240, 200, 255), (180, 90, 255), (90, 30, 190)),
    "small": ((255, 210, 235), (255, 100, 180), (190, 30, 110)),
    "tiny": ((255, 245, 190), (255, 190, 40), (220, 110, 10)),
    "toxic": ((220, 255, 170), (100, 220, 40), (30, 110, 10)),
}


def bubble(c, cx, cy, r, colours, alpha_centre=120, alpha_rim=235, face=False):
    """A glossy see-through bubble: clear centre, coloured rim, bright gloss."""
    light, base, dark = (np.array(v, float) for v in colours)

    def fn(x, y):
        d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2) / r
        lit = np.sqrt((x - (cx - r * 0.35)) ** 2 + (y - (cy - r * 0.4)) ** 2) / (r * 1.6)
        lit = np.clip(lit, 0, 1)[..., None]
        col = light * (1 - lit) + base * lit
        rim = np.clip((d - 0.72) / 0.28, 0, 1)[..., None]
        col = col * (1 - rim) + dark * rim
        a = alpha_centre + (alpha_rim - alpha_centre) * np.clip(d, 0, 1) ** 3
        return np.concatenate([col, a[..., None]], axis=-1)
    ow = max(1.0, r * 0.045)
    c.paint(c.ellipse_mask(cx, cy, r + ow, r + ow), tuple(int(v * 0.55) for v in dark) + (255,))
    c.paint_field(c.ellipse_mask(cx, cy, r, r), fn)
    c.stroke(arc(cx, cy, r * 0.8, r * 0.8, 200, 250), r * 0.13, (255, 255, 255, 220))
    c.paint(c.ellipse_mask(cx - r * 0.56, cy - r * 0.06, r * 0.07, r * 0.07), (255, 255, 255, 230))
    c.stroke(arc(cx, cy, r * 0.82, r * 0.82, 30, 70), r * 0.06, (255, 255, 255, 120))
    if face:
        ink = tuple(int(v * 0.4) for v in dark)
        for side in (-1, 1):
            c.ellipse(cx + side * r * 0.28, cy - r * 0.05, r * 0.1, r * 0.14, ink)
            c.ellipse(cx + side * r * 0.28 - r * 0.03, cy - r * 0.1, r * 0.035, r * 0.035, (255, 255, 255))
        c.stroke(arc(cx, cy + r * 0.14, r * 0.2, r * 0.14, 20, 160), max(1.0, r * 0.06), ink)
