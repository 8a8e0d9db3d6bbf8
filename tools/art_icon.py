"""Draws the window icon, assets/icon/tavik_icon.png: Tavik's happy face.
It is not a pack resource; the game hands it to the window at start-up.
The same face at 256 pixels, tavik_icon_256.png, is what the build scales
to the desktop's icon sizes for an install.

Usage: /usr/bin/python3 tools/art_icon.py <assets>
"""

import sys

from art_canvas import Canvas, save_png
from art_creatures import tavik


def face(size):
    c = Canvas(size, size)
    tavik(c, size / 2, size * 35 / 64, size * 24 / 64)
    return c.image()


def main(assets):
    save_png(face(64), f"{assets}/icon/tavik_icon.png")
    save_png(face(256), f"{assets}/icon/tavik_icon_256.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
