#!/usr/bin/python3
"""Checks every image of the game's resource tree against what the engine
relies on, and optionally draws a contact sheet of each.

    /usr/bin/python3 tools/check_images.py <assets>/media [--contact-sheets DIR]

Checks: file present, under 1 MiB, all images together under 2 MB and the
whole tree under 4 MB; 8-bit RGBA PNG; 512 x 512; every frame inside the
image, inked (or fully opaque for window pictures, or empty where the game
paints at run time); no ink outside the frames and glyph cells; glyphs measured column by column as the
font loader measures them, on a common baseline, with the widths the game's
fixed-width layouts and the launcher's buttons need; world floors opaque,
seamless and light enough for the tints. Exits 1 and lists every failure.
"""

import os
import struct
import sys
import zlib

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art_frames import (ALL_IMAGES, BACKGROUNDS, FONT_TAVIK, FRAMES, GAME_CELL, GAME_CHARSET,  # noqa: E402
                        INTRO_CELL, INTRO_CHARSET, INTRO_FONT, LOGO, SPLASH1, SPLASH_CELL,
                        SPLASH2, SPLASH_FONT, STORY, STORY_SCENE_W, charset_cell)
from art_pixel_font import pixel_text  # noqa: E402
from check_intro_layout import check_intro_layout  # noqa: E402
from check_label_contrast import button_looks, check_label_contrast, check_label_legibility  # noqa: E402

MIB = 1 << 20
IMAGE_BUDGET = 2_000_000
# The launcher's loader reads about 300 KB a second, so the whole pack stays small.
PACK_BUDGET = 4_000_000

# Launcher buttons: label, the button look it is drawn with (its scales in
# the launcher's source), button width, from the launcher's fixed layout.
LAUNCHER_LABELS = [("START GAME", "kLargeLabel", 192), ("ABOUT", "kSmallLabel", 80),
                   ("ONLINE HIGHSCORE", "kSmallLabel", 80), ("LOCAL HIGHSCORE", "kSmallLabel", 80),
                   ("OPTIONS", "kSmallLabel", 80), (" BACK TO MAIN MENU", "kSmallLabel", 80),
                   ("VISIT WEBSITE", "kLargeLabel", 144), ("DIRECTX", "kSmallLabel", 88),
                   ("OPENGL", "kSmallLabel", 88), ("FULLSCREEN", "kSmallLabel", 88),
                   ("WINDOWED", "kSmallLabel", 88)]
SCORE_TEXTS = ["SERVER OFFLINE", "OR CONNECTION", "BLOCKED BY FIREWALL", "NO ENTRIES", "PLAYER.ONE 12345678"]


class Report:
    def __init__(self):
        self.failures = []

    def check(self, ok, where, what):
        if not ok:
            self.failures.append(f"{where}: {what}")
        return ok


def png_header(path):
    """(width, height, bit depth, colour type) read from the IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    if zlib.crc32(head[12:29]) != struct.unpack(">I", head[29:33])[0]:
        return None
    return w, h, depth, ctype


def glyph_bounds(alpha, x, y, w, h):
    """Used columns of one cell, measured as the font loader does: negative
    corners move to 0, columns scanned for any alpha, full cell height kept."""
    x, y = max(0, x), max(0, y)
    cell = alpha[y:y + h, x:x + w]
    cols = np.nonzero((cell != 0).any(axis=0))[0]
    if cols.size == 0:
        return None
    return x + int(cols[0]), y, int(cols[-1] + 1 - cols[0]), h


def ink_rows(alpha, x, y, w, h):
    rows = np.nonzero((alpha[y:y + h, x:x + w] != 0).any(axis=1))[0]
    return (int(rows[0]), int(rows[-1])) if rows.size else None


def check_frames(rep, name, alpha, covered):
    for fname, x, y, w, h, kind in FRAMES.get(name, []):
        where = f"{name} {fname}"
        if not rep.check(x >= 0 and y >= 0 and x + w <= alpha.shape[1] and y + h <= alpha.shape[0],
                         where, "frame reaches outside the image"):
            continue
        part = alpha[y:y + h, x:x + w]
        if kind == "opaque":
            rep.check(part.min() == 255, where, "window picture is not fully opaque")
        elif kind == "story":
            rep.check(part[:, :STORY_SCENE_W].min() == 255, where, "the scene is not fully opaque")
            rep.check(part[:, STORY_SCENE_W:].max() < 200, where,
                      f"the scene reaches into the clear columns right of {STORY_SCENE_W}")
        elif kind == "sprite":
            rep.check(part.max() > 0, where, "frame is empty")
        elif kind == "clear":
            rep.check(part.max() == 0, where, "area painted at run time must stay transparent")
        covered[y:y + h, x:x + w] = True


def check_charset_font(rep, name, alpha, charset, cell, covered, limits):
    cols = alpha.shape[1] // cell
    rep.check(cols == 9, name, f"image width gives {cols} columns, the layout needs 9")
    bottoms = {}
    widths = {}
    for ch in charset:
        x, y = charset_cell(charset, ch, cell, alpha.shape[1])
        covered[y:y + cell, x:x + cell] = True
        where = f"{name} glyph {ch!r}"
        g = glyph_bounds(alpha, x, y, cell, cell)
        if not rep.check(g is not None, where, "no glyph in its cell"):
            continue
        widths[ch] = g[2]
        rows = ink_rows(alpha, x, y, cell, cell)
        rep.check(rows[1] <= cell - 2, where, "ink in the cell's last row, which the quad never shows")
        rep.check(rows[0] >= 1, where, "ink touches the cell's top edge")
        rep.check(g[0] > x, where, "ink touches the cell's left edge")
        rep.check(g[0] + g[2] < x + cell, where, "ink touches the cell's right edge")
        bottoms[ch] = rows[1]
    flat = [ch for ch in "EHILTZ" if ch in bottoms]
    rep.check(len({bottoms[ch] for ch in flat}) <= 1, name, f"capitals do not share a baseline: "
              f"{ {ch: bottoms[ch] for ch in flat} }")
    for chars, lo, hi in limits:
        for ch in chars:
            if ch in widths:
                rep.check(lo <= widths[ch] <= hi, f"{name} glyph {ch!r}",
                          f"width {widths[ch]} outside {lo}..{hi}")
    return widths


def check_game_font(rep, alpha, covered):
    capitals = "ABCDEFGHJKLNOPQRSTUVXYZ"
    check_charset_font(rep, FONT_TAVIK, alpha, GAME_CHARSET, GAME_CELL, covered, [
        # Digits advance a steady 35 under the fixed widths 18 and 35.
        ("0123456789", 19, 35),
        ("!',.:I\xa1", 1, 18),
        (capitals, 19, 35),
        ("MW", 19, GAME_CELL - 2),
    ])
    rep.check(alpha[:324, 486:].max() == 0 and alpha[324:384, :].max() == 0, FONT_TAVIK,
              "ink between the glyph cells and the creature frames")


def story_pictures(root):
    """The alpha of each scene's picture frame, as the intro shows it."""
    pictures = []
    for name in STORY:
        img = Image.open(os.path.join(root, name)).convert("RGBA")
        pictures.append(np.asarray(img)[:320, :352, 3])
    return pictures


def check_intro_font(rep, alpha, covered, table_source, pictures=None):
    check_charset_font(rep, INTRO_FONT, alpha, INTRO_CHARSET, INTRO_CELL, covered, [
        ("L", 8, INTRO_CELL - 2),
    ])
    frames = {}
    for ch in INTRO_CHARSET:
        x, y = charset_cell(INTRO_CHARSET, ch, INTRO_CELL, alpha.shape[1])
        g = glyph_bounds(alpha, x, y, INTRO_CELL, INTRO_CELL)
        if g is not None:
            top, bottom = ink_rows(alpha, x, y, INTRO_CELL, INTRO_CELL)
            frames[ch] = (*g, top, bottom)
    check_intro_layout(rep, INTRO_FONT, alpha, frames, table_source, pictures)


def splash_width(cells, base, text, gap):
    """Width of a text as the launcher renders it from one half, unscaled:
    a character without a glyph advances half the width of that half's X."""
    x_width = cells[88 - 32 + base][2]
    pen = 0
    for ch in text:
        g = cells.get(ord(ch) - 32 + base)
        if g is None:
            pen = int(pen + x_width * 0.5 + gap)
        else:
            pen += g[2] + gap
    return pen - gap


def check_splash_font(rep, alpha, covered, looks):
    S = alpha.shape[0] // 16
    H = S - 1
    rep.check(S == SPLASH_CELL, SPLASH_FONT, f"cell size {S}, the layout needs {SPLASH_CELL}")
    covered[:, :] = True
    cells = {}
    for s in range(256):
        cx, cy = (s % 16) * S, (s // 16) * S
        g = glyph_bounds(alpha, cx - 1, cy - 1, H, H)
        cells[s] = g
        part = alpha[cy:cy + S, cx:cx + S]
        inside = np.zeros_like(part, bool)
        inside[2:S - 3, 1:S - 3] = True
        rep.check(part[~inside].max() == 0, f"{SPLASH_FONT} cell {s}",
                  "ink outside the safe area (columns 1..S-4, rows 2..S-4)")
    for s in (0, 128):
        rep.check(cells[s] is None, SPLASH_FONT, f"cell {s} (space) must stay empty")
    for s in (56, 184, 88):
        rep.check(cells[s] is not None, SPLASH_FONT, f"cell {s} (an X that spaces fall back on) is empty")
    if any(cells[s] is None for s in (56, 184)):
        return
    for half, base in ((0, 0), (1, 128)):
        if half == 0:
            for text, look, width in LAUNCHER_LABELS:
                w = int(splash_width(cells, base, text, 1) * looks[look][0]) if look in looks else 0
                rep.check(w <= width - 2, SPLASH_FONT, f"label {text!r} is {w} px wide on a {width} px button")
        else:
            for d in "0123456789":
                g = cells[ord(d) - 32 + 128]
                if rep.check(g is not None, SPLASH_FONT, f"second-half digit {d} missing"):
                    rep.check(8 <= g[2] <= 15, SPLASH_FONT, f"second-half digit {d} is {g[2]} px wide, scores need <= 15")
            for text in SCORE_TEXTS:
                w = int(splash_width(cells, base, text, 2) * 0.4)
                rep.check(w <= 170, SPLASH_FONT, f"score text {text!r} is {w} px wide, the column is 170")


def check_floor(rep, name, rgba):
    rep.check(rgba[..., 3].min() == 255, name, "world floor is not opaque")
    rgb = rgba[..., :3].astype(float)
    # The wrap-around step may be as sharp as the sharpest step inside the
    # tile (a plank gap, a tile edge), but no sharper.
    for axis, edges in ((1, "left and right"), (0, "top and bottom")):
        steps = np.abs(np.diff(rgb, axis=axis)).mean(axis=(0, 2) if axis == 1 else (1, 2))
        first, last = np.take(rgb, 0, axis=axis), np.take(rgb, -1, axis=axis)
        seam = np.abs(first - last).mean()
        rep.check(seam <= steps.max() + 2, name, f"{edges} edges do not meet "
                  f"(step {seam:.1f}, sharpest inside {steps.max():.1f})")
    luma = (rgb @ np.array([0.299, 0.587, 0.114])).mean()
    rep.check(100 <= luma <= 235, name, f"mean brightness {luma:.0f} outside the light-to-middle range 100..235")


def check_details(rep, name, rgba):
    alpha = rgba[..., 3]
    if name == LOGO:
        rep.check(alpha[256 + 1:256 + 5, 8:12].max() > 0, name, "CURSOR has no ink at its tip (10, 3)")
        rep.check(alpha[256, 63] == 255 and alpha[287, 32] == 0, name,
                  "CORNER is not a top-right corner piece")
    if name == SPLASH1:
        pattern = rgba[416:464, 320:374, :3].astype(float)
        step = np.abs(np.diff(pattern, axis=1)).mean()
        rep.check(np.abs(pattern[:, 0] - pattern[:, -1]).mean() <= step * 2 + 2, name,
                  "LOADINGBARPATTERN does not wrap around horizontally")
        mask = alpha[464:512, 320:512]
        rep.check(mask[24, 96] < 128 and mask[0, 0] == 255, name,
                  "LOADINGBARMASK needs an opaque rim and a see-through middle")
        rep.check(alpha[504:512, 0:8].mean() < 64, name, "BRIGHT would hide the button plates")


def check_image(rep, root, name):
    path = os.path.join(root, name)
    if not rep.check(os.path.isfile(path), name, "missing"):
        return None
    size = os.path.getsize(path)
    rep.check(size < MIB, name, f"{size} bytes, a pack entry must stay under 1 MiB")
    head = png_header(path)
    if not rep.check(head is not None, name, "not a PNG file"):
        return None
    w, h, depth, ctype = head
    # Frames are cut by fixed rectangles and alpha decides every glyph, so
    # a file of another format or size is not worth measuring further.
    if not (rep.check(depth == 8 and ctype == 6, name, f"bit depth {depth}, colour type {ctype}: needs 8-bit RGBA")
            and rep.check((w, h) == (512, 512), name, f"size {w} x {h}, needs 512 x 512")):
        return None
    rgba = np.asarray(Image.open(path).convert("RGBA"))
    alpha = rgba[..., 3]
    if name in BACKGROUNDS:
        check_floor(rep, name, rgba)
        return rgba
    covered = np.zeros(alpha.shape, bool)
    check_frames(rep, name, alpha, covered)
    if name == FONT_TAVIK:
        check_game_font(rep, alpha, covered)
    elif name == INTRO_FONT:
        check_intro_font(rep, alpha, covered, text_table_source(root), story_pictures(root))
    elif name == SPLASH_FONT:
        check_splash_font(rep, alpha, covered, button_looks(launcher_source(root)))
    stray = alpha[~covered]
    rep.check(stray.size == 0 or stray.max() == 0, name,
              f"{int((stray > 0).sum())} inked pixels outside every frame and glyph cell")
    check_details(rep, name, rgba)
    return rgba


def launcher_source(media):
    """The launcher's pages beside the media tree, where the button looks are."""
    with open(os.path.join(media, os.pardir, os.pardir, "game", "shell", "launcher_pages.cpp")) as f:
        return f.read()


def text_table_source(media):
    """The game's text table beside the media tree (<checkout>/assets/media)."""
    return os.path.join(media, os.pardir, os.pardir, "game", "shell", "text_table.cpp")


def contact_sheet(name, rgba, out_dir):
    """The image over a chequer, doubled, with every frame box and name."""
    h, w = rgba.shape[:2]
    tile = ((np.indices((h, w)).sum(axis=0) // 8) % 2).astype(np.uint8)
    bg = np.stack([150 + 60 * tile, 150 + 60 * tile, 160 + 60 * tile, np.full_like(tile, 255)], axis=-1)
    base = Image.fromarray(bg.astype(np.uint8), "RGBA")
    base.alpha_composite(Image.fromarray(rgba, "RGBA"))
    k = 2
    img = base.resize((w * k, h * k), Image.NEAREST)
    d = ImageDraw.Draw(img)
    boxes = [(f[0], f[1], f[2], f[3], f[4]) for f in FRAMES.get(name, [])]
    if name == FONT_TAVIK or name == INTRO_FONT:
        charset, cell = (GAME_CHARSET, GAME_CELL) if name == FONT_TAVIK else (INTRO_CHARSET, INTRO_CELL)
        for ch in charset:
            x, y = charset_cell(charset, ch, cell)
            g = glyph_bounds(rgba[..., 3], x, y, cell, cell)
            d.rectangle([x * k, y * k, (x + cell) * k - 1, (y + cell) * k - 1], outline=(0, 120, 255))
            if g:
                d.rectangle([g[0] * k, g[1] * k, (g[0] + g[2]) * k - 1, (g[1] + g[3]) * k - 1], outline=(255, 220, 0))
    if name == SPLASH_FONT:
        for i in range(17):
            d.line([(i * 32 * k, 0), (i * 32 * k, h * k)], fill=(0, 120, 255))
            d.line([(0, i * 32 * k), (w * k, i * 32 * k)], fill=(0, 120, 255))
    for fname, x, y, fw, fh in boxes:
        d.rectangle([x * k, y * k, (x + fw) * k - 1, (y + fh) * k - 1], outline=(255, 0, 0))
        pixel_text(img, fname, x * k + 2, y * k + 2, (255, 255, 255, 255), lip=(0, 0, 0, 255))
    os.makedirs(out_dir, exist_ok=True)
    img.convert("RGB").save(os.path.join(out_dir, name.replace("/", "_")))


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    sheets_dir = argv[argv.index("--contact-sheets") + 1] if "--contact-sheets" in argv else None
    rep = Report()
    total = 0
    checked = {}
    for name in ALL_IMAGES:
        rgba = check_image(rep, root, name)
        if rgba is not None:
            checked[name] = rgba
            total += os.path.getsize(os.path.join(root, name))
            if sheets_dir:
                contact_sheet(name, rgba, sheets_dir)
    if all(name in checked for name in (SPLASH1, SPLASH2, SPLASH_FONT)):
        buttons = [(sheet, f[0], *f[1:5]) for sheet in (SPLASH1, SPLASH2) for f in FRAMES[sheet]
                   if f[0].startswith("BUTTON")]
        looks = button_looks(launcher_source(root))
        faintest = min((look[2] for look in looks.values()), default=1.0)
        check_label_contrast(rep, checked, checked[SPLASH_FONT], SPLASH_CELL, buttons,
                             (SPLASH1, 0, 504, 8, 8), faintest)
        check_label_legibility(rep, checked[SPLASH_FONT], SPLASH_CELL,
                               [(text, look) for text, look, _ in LAUNCHER_LABELS], looks)
    rep.check(total < IMAGE_BUDGET, "images", f"{total} bytes together, the budget is {IMAGE_BUDGET}")
    pack = sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(root) for f in files)
    rep.check(pack < PACK_BUDGET, "media", f"{pack} bytes in the whole tree, the pack budget is {PACK_BUDGET}")
    for f in rep.failures:
        print("FAIL", f)
    print(f"{len(ALL_IMAGES)} images, {total} bytes, {len(rep.failures)} failures")
    return 1 if rep.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
