"""Draws the six world floors, background_world_1..6.png: 512 x 512 tiles
that repeat seamlessly both ways, in light to middle tones so the game's
toxic-green and freeze-blue tints read over them.

Every pattern is built from functions whose period divides 512. The game
shows the tile turned a quarter to the left, so each floor is composed
upright and turned a quarter to the right before saving.

1 dungeon cobbles, 2 wooden planks, 3 candy chequer, 4 garden lawn,
5 royal carpet, 6 Dadoz's lair.

Usage: /usr/bin/python3 tools/art_backgrounds.py <assets>/media
"""

import math
import sys

import numpy as np
from PIL import Image

from art_canvas import save_png
from art_frames import BACKGROUNDS

N = 1024  # drawn at twice the size, averaged down
P = 2 * math.pi / N


def grid():
    y, x = np.mgrid[0:N, 0:N].astype(float)
    return x, y


def wave_noise(x, y, seed, terms=6, base=2):
    """Smooth periodic noise in -1..1 from sines of whole periods."""
    rng = np.random.default_rng(seed)
    out = np.zeros_like(x)
    total = 0
    for i in range(terms):
        f = base * (i + 1)
        kx, ky = rng.integers(-f, f + 1, 2)
        if kx == 0 and ky == 0:
            kx = f
        a = 1.0 / (i + 1)
        out += a * np.sin(P * (kx * x + ky * y) + rng.uniform(0, 2 * math.pi))
        total += a
    return out / total


def colourise(t, stops):
    """Maps 0..1 to colours through a list of (position, (r, g, b)) stops."""
    t = np.clip(t, 0, 1)
    out = np.zeros(t.shape + (3,))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        k = np.clip((t - p0) / max(1e-6, p1 - p0), 0, 1)[..., None]
        inside = ((t >= p0) & (t <= p1))[..., None]
        out = np.where(inside, np.array(c0) * (1 - k) + np.array(c1) * k, out)
    return out


def voronoi(x, y, n, seed):
    """Distances to the nearest and second nearest of n wrapped points."""
    rng = np.random.default_rng(seed)
    pts = rng.uniform(0, N, (n, 2))
    d1 = np.full(x.shape, 1e9)
    d2 = np.full(x.shape, 1e9)
    idx = np.zeros(x.shape, int)
    for i, (px, py) in enumerate(pts):
        dx = np.abs(x - px)
        dx = np.minimum(dx, N - dx)
        dy = np.abs(y - py)
        dy = np.minimum(dy, N - dy)
        d = np.sqrt(dx * dx + dy * dy)
        closer = d < d1
        d2 = np.where(closer, d1, np.minimum(d2, d))
        idx = np.where(closer, i, idx)
        d1 = np.where(closer, d, d1)
    return d1, d2, idx


def cobbles():
    x, y = grid()
    d1, d2, idx = voronoi(x, y, 42, 11)
    edge = np.clip((d2 - d1) / 14, 0, 1)
    tone = (np.random.default_rng(5).uniform(-0.08, 0.08, 42))[idx]
    n = wave_noise(x, y, 3, 8, 4) * 0.05
    dome = np.clip(1 - d1 / 80, 0, 1) * 0.12
    t = 0.58 + tone + n + dome
    col = colourise(t, [(0, (90, 80, 130)), (0.5, (170, 160, 205)), (1, (225, 220, 245))])
    mortar = np.array([120, 105, 150])
    k = (edge ** 0.6)[..., None]
    return col * k + mortar * (1 - k)


def planks():
    x, y = grid()
    w = 128  # four planks across
    col_i = (x // w).astype(int)
    offs = np.array([0, 384, 128, 640, 256, 896, 512, 768])[col_i % 8]
    seg = ((y + offs) % N) // 512
    grain = np.sin(P * 8 * x + 3 * wave_noise(x, y, 7, 5, 2)) * 0.5 + 0.5
    tone = np.random.default_rng(8).uniform(-0.07, 0.07, 32)[(col_i * 2 + seg.astype(int)) % 32]
    t = 0.55 + tone + grain * 0.12 + wave_noise(x, y, 9, 6, 3) * 0.05
    col = colourise(t, [(0, (170, 110, 60)), (0.5, (222, 170, 110)), (1, (250, 215, 160))])
    gap = (np.minimum(x % w, w - x % w) < 3) | (((y + offs) % 512) < 4)
    col[gap] = (120, 70, 40)
    for nx in (0.16, 0.84):
        for ny in (0.04, 0.96):
            cx = (col_i * w + nx * w)
            cy = ((np.floor((y + offs) / 512) * 512 + ny * 512) - offs) % N
            dy = np.abs(y - cy)
            dy = np.minimum(dy, N - dy)
            nail = (np.hypot(x - cx, dy) < 5)
            col[nail] = (140, 110, 100)
    return col


def chequer():
    x, y = grid()
    s = 128
    cell = ((x // s + y // s) % 2).astype(bool)
    fx, fy = (x % s) / s, (y % s) / s
    bevel = np.minimum(np.minimum(fx, 1 - fx), np.minimum(fy, 1 - fy))
    light = np.where(fy < fx, 0.06, -0.04) * (bevel < 0.06)
    a = np.array([255, 200, 235])
    b = np.array([255, 246, 252])
    col = np.where(cell[..., None], a, b).astype(float)
    col *= (1 + light + wave_noise(x, y, 12, 5, 2) * 0.02)[..., None]
    # A sweet in the middle of every pink square.
    cx, cy = (x // s) * s + s / 2, (y // s) * s + s / 2
    r = np.hypot(x - cx, y - cy)
    dot = cell & (r < 22)
    swirl = (np.sin(np.arctan2(y - cy, x - cx) * 3 + r / 5) > 0)
    col[dot & swirl] = (255, 150, 200)
    col[dot & ~swirl] = (255, 255, 255)
    col[cell & (np.abs(r - 22) < 2)] = (220, 120, 180)
    return col


def lawn():
    x, y = grid()
    n = wave_noise(x, y, 21, 8, 3)
    blades = np.sin(P * 48 * x + 4 * wave_noise(x, y, 22, 4, 4)) * np.sin(P * 32 * y + 3 * n)
    t = 0.55 + n * 0.12 + blades * 0.04
    col = colourise(t, [(0, (90, 170, 70)), (0.5, (150, 215, 110)), (1, (205, 240, 160))])
    rng = np.random.default_rng(23)
    for _ in range(34):
        fx, fy = rng.uniform(0, N, 2)
        petal = [(255, 255, 255), (255, 170, 210), (255, 240, 120), (200, 170, 255)][int(rng.integers(4))]
        dx = np.abs(x - fx)
        dx = np.minimum(dx, N - dx)
        dy = np.abs(y - fy)
        dy = np.minimum(dy, N - dy)
        r = np.hypot(dx, dy)
        near = r < 22
        ang = np.arctan2(y - fy, x - fx)
        shape = 12 + 8 * np.abs(np.cos(ang * 2.5))
        col[near & (r < shape)] = petal
        col[near & (r < 6)] = (255, 190, 40)
    return col


def carpet():
    x, y = grid()
    s = 128
    u, v = (x % s) - s / 2, (y % s) - s / 2
    diamond = np.abs(u) + np.abs(v)
    base = np.array([240, 120, 150], float)
    col = np.broadcast_to(base, x.shape + (3,)).copy()
    col[diamond < 48] = (250, 160, 175)
    col[np.abs(diamond - 48) < 3] = (255, 215, 110)
    col[diamond < 12] = (255, 225, 120)
    col[np.abs(diamond - 64) < 2] = (200, 80, 120)
    fleck = wave_noise(x, y, 31, 6, 3) * 0.05
    col *= (1 + fleck)[..., None]
    return col


def lair():
    x, y = grid()
    d1, d2, idx = voronoi(x, y, 30, 41)
    edge = np.clip((d2 - d1) / 10, 0, 1)
    glow = np.exp(-(d2 - d1) / 3)
    n = wave_noise(x, y, 43, 7, 2)
    tone = np.random.default_rng(44).uniform(-0.06, 0.06, 30)[idx]
    t = 0.5 + n * 0.1 + tone + np.clip(1 - d1 / 90, 0, 1) * 0.1
    # Warm rose stone with glowing ember cracks, so the violet boss stands out.
    col = colourise(t, [(0, (130, 60, 90)), (0.5, (196, 110, 140)), (1, (236, 172, 190))])
    col = col * edge[..., None] ** 0.5 + np.array([255, 170, 80]) * (glow[..., None] * 0.6)
    return np.clip(col, 0, 255)


def save_floor(rgb, path):
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    img = img.resize((512, 512), Image.BOX)
    # Steps of 4 per channel are invisible under the ripple and the tints
    # and keep the six floors small in the pack.
    img = Image.fromarray((np.asarray(img) // 4 * 4 + 2).astype(np.uint8), "RGB")
    img = img.transpose(Image.ROTATE_270)
    save_png(img.convert("RGBA"), path)


def main(root):
    for path, fn in zip(BACKGROUNDS, (cobbles, planks, chequer, lawn, carpet, lair)):
        save_floor(fn(), f"{root}/{path}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/media")
