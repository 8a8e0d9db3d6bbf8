"""Supersampled RGBA drawing surface shared by every art generator.

Shapes are drawn at SS times the final size and averaged down on save, which
gives smooth edges without any font or image from outside this folder.
Coordinates passed in are always final-image pixels. Needs PIL and numpy
(Debian's /usr/bin/python3).
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw

SS = 4


def rgba(c, a=255):
    """Returns an RGBA tuple from an RGB or RGBA tuple."""
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], a)


def mix(a, b, t):
    """Linear blend of two colour tuples of equal length."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


class Canvas:
    """One picture being drawn; `image()` gives the final-size RGBA result."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    # -- layers -------------------------------------------------------------
    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def add(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    def paint(self, mask, colour):
        """Composites a flat colour through an L mask."""
        solid = Image.new("RGBA", self.img.size, rgba(colour))
        lay = self.layer()
        lay.paste(solid, (0, 0), mask)
        if len(colour) == 4 and colour[3] < 255:
            a = np.asarray(lay).copy()
            a[..., 3] = (a[..., 3].astype(np.uint16) * colour[3] // 255).astype(np.uint8)
            lay = Image.fromarray(a, "RGBA")
        self.add(lay)

    def paint_gradient(self, mask, top, bottom, y0, y1):
        """Composites a vertical gradient (final-pixel rows y0..y1) through a mask."""
        H = self.img.size[1]
        ys = (np.arange(H) / SS - y0) / max(1e-6, (y1 - y0))
        t = np.clip(ys, 0, 1)[:, None]
        top, bottom = np.array(rgba(top), float), np.array(rgba(bottom), float)
        col = top[None, None, :] * (1 - t[..., None]) + bottom[None, None, :] * t[..., None]
        col = np.broadcast_to(col, (H, self.img.size[0], 4)).copy()
        m = np.asarray(mask, dtype=float) / 255.0
        col[..., 3] *= m
        self.add(Image.fromarray(col.astype(np.uint8), "RGBA"))

    def paint_field(self, mask, fn):
        """Composites fn(x, y) -> (H, W, 4) float colours (final-pixel coordinates)."""
        H, W = self.img.size[1], self.img.size[0]
        ys, xs = np.mgrid[0:H, 0:W].astype(float)
        col = fn((xs + 0.5) / SS, (ys + 0.5) / SS)
        if mask is not None:
            col[..., 3] *= np.asarray(mask, dtype=float) / 255.0
        self.add(Image.fromarray(np.clip(col, 0, 255).astype(np.uint8), "RGBA"))

    # -- shape masks (final-pixel coordinates) ----------------------------------
    @staticmethod
    def _s(pts):
        return [(x * SS, y * SS) for x, y in pts]

    def ellipse_mask(self, cx, cy, rx, ry, mask=None):
        m = mask or self.mask()
        ImageDraw.Draw(m).ellipse(
            [(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS], fill=255)
        return m

    def polygon_mask(self, pts, mask=None):
        m = mask or self.mask()
        ImageDraw.Draw(m).polygon(self._s(pts), fill=255)
        return m

    def rrect_mask(self, x0, y0, x1, y1, r, mask=None):
        m = mask or self.mask()
        ImageDraw.Draw(m).rounded_rectangle(
            [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], radius=r * SS, fill=255)
        return m

    def stroke_mask(self, pts, width, mask=None):
        """A polyline of the given width with round caps and joins."""
        m = mask or self.mask()
        d = ImageDraw.Draw(m)
        sp = self._s(pts)
        r = width * SS / 2
        if len(sp) > 1:
            d.line(sp, fill=255, width=max(1, int(round(width * SS))))
        for x, y in sp:
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    # -- direct shapes ----------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill, outline=None, ow=0):
        if outline is not None and ow > 0:
            self.paint(self.ellipse_mask(cx, cy, rx + ow, ry + ow), outline)
        self.paint(self.ellipse_mask(cx, cy, rx, ry), fill)

    def polygon(self, pts, fill, outline=None, ow=0):
        if outline is not None and ow > 0:
            m = self.polygon_mask(pts)
            self.stroke_mask(list(pts) + [pts[0]], ow * 2, m)
            self.paint(m, outline)
        self.paint(self.polygon_mask(pts), fill)

    def stroke(self, pts, width, colour, outline=None, ow=0):
        if outline is not None and ow > 0:
            self.paint(self.stroke_mask(pts, width + 2 * ow), outline)
        self.paint(self.stroke_mask(pts, width), colour)

    def glow(self, cx, cy, r, colour=(255, 255, 255), power=2.0, peak=255, sx=1.0, sy=1.0):
        """Soft radial glow: alpha falls from `peak` at the centre to 0 at r."""
        def fn(x, y):
            d = np.sqrt(((x - cx) / (r * sx)) ** 2 + ((y - cy) / (r * sy)) ** 2)
            a = np.clip(1 - d, 0, 1) ** power * peak
            out = np.zeros(x.shape + (4,))
            out[..., 0], out[..., 1], out[..., 2] = colour
            out[..., 3] = a
            return out
        self.paint_field(None, fn)

    def image(self):
        # A box filter keeps every glyph's ink inside the pixels it covers;
        # a ringing filter would leave faint alpha that widens measured glyphs.
        return self.img.resize((self.w, self.h), Image.BOX)


def arc(cx, cy, rx, ry, a0, a1, n=None):
    """Points along an elliptic arc, angles in degrees, 0 = right, 90 = down."""
    if n is None:
        n = max(6, int(abs(a1 - a0) / 6))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def clear_transparent(img):
    """Zeroes the colour of fully transparent pixels, as the engine does on load,
    so the saved file matches what is drawn and compresses better."""
    a = np.asarray(img).copy()
    a[a[..., 3] == 0] = 0
    return Image.fromarray(a, "RGBA")


def save_png(img, path):
    """Writes an 8-bit RGBA PNG (colour type 6) with maximal compression."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = clear_transparent(img.convert("RGBA"))
    img.save(path, "PNG", optimize=True, compress_level=9)


class Sheet:
    """A 512 x 512 image file assembled from separately drawn frames."""

    def __init__(self, w=512, h=512, colour=(0, 0, 0, 0)):
        self.img = Image.new("RGBA", (w, h), colour)

    def put(self, picture, x, y):
        """Composites a drawn frame (Canvas or PIL image) with its top-left at x, y."""
        if isinstance(picture, Canvas):
            picture = picture.image()
        self.img.alpha_composite(picture, (x, y))

    def save(self, path):
        save_png(self.img, path)
