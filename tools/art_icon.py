"""Draws the window icon, assets/icon/tavik_icon.png: Tavik's happy face.
It is not a pack resource; the game hands it to the window at start-up.

Usage: /usr/bin/python3 tools/art_icon.py <assets>
"""

import sys

from art_canvas import Canvas, save_png
from art_creatures import tavik


def main(assets):
    c = Canvas(64, 64)
    tavik(c, 32, 35, 24)
    save_png(c.image(), f"{assets}/icon/tavik_icon.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets")
