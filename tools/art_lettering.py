"""Bold rounded lettering built from the stroke glyphs of art_glyphs.

Used for the three fonts and for every word painted into a picture (titles,
captions, speech bubbles). Sizes are in final pixels: `u` pixels per glyph
unit (capitals are 10 units tall), `sw` the stroke width, `ow` the outline.
"""

from art_canvas import SS
from art_glyphs import GLYPHS, bounds

SPACE_UNITS = 3.2


def _glyph_lines(ch, small_caps):
    if small_caps and ch.islower() and ch.upper() in GLYPHS:
        return [[(x * 0.78, 10 - (10 - y) * 0.78) for x, y in line] for line in GLYPHS[ch.upper()]], 0.78
    return GLYPHS.get(ch), 1.0


def glyph_extent(ch, u, small_caps=False):
    """Width in pixels of a glyph's centre lines (strokes add sw on top)."""
    lines, k = _glyph_lines(ch, small_caps)
    lo, hi = bounds(ch.upper() if k != 1.0 else ch)
    return (hi - lo) * u * k


def place_glyph(canvas, ch, left, baseline, u, sw, fill_mask, outline_mask, ow,
                small_caps=False, sx=1.0):
    """Adds one glyph's strokes to the fill and outline masks so that its
    leftmost ink sits at `left`; returns the x of its rightmost ink."""
    lines, k = _glyph_lines(ch, small_caps)
    lo, hi = bounds(ch.upper() if k != 1.0 else ch)
    lo, hi = lo * k, hi * k
    x0 = left + sw / 2 + ow
    top = baseline - 10 * u

    def tr(p):
        return (x0 + (p[0] - lo) * u * sx, top + p[1] * u)

    for line in lines:
        pts = [tr(p) for p in line]
        canvas.stroke_mask(pts, sw, fill_mask)
        if outline_mask is not None:
            canvas.stroke_mask(pts, sw + 2 * ow, outline_mask)
    return x0 + (hi - lo) * u * sx + sw / 2 + ow


def text_width(text, u, sw, ow, spacing=None, small_caps=False, sx=1.0):
    if spacing is None:
        spacing = -ow * 0.6
    w = 0.0
    for i, ch in enumerate(text):
        if ch == " " or ch not in GLYPHS and not (small_caps and ch.upper() in GLYPHS):
            w += SPACE_UNITS * u * sx
            continue
        w += glyph_extent(ch, u, small_caps) * sx + sw + 2 * ow
        if i < len(text) - 1:
            w += spacing
    return w


def draw_text(canvas, text, x, baseline, u, sw, ow, fill, outline, spacing=None,
              align="left", fill_bottom=None, small_caps=False, sx=1.0, shadow=None):
    """Paints a line of lettering: light fill over a dark outline, with an
    optional vertical gradient and an offset drop shadow (pictures only; the
    fonts never carry a shadow because the engine draws its own)."""
    if spacing is None:
        spacing = -ow * 0.6
    width = text_width(text, u, sw, ow, spacing, small_caps, sx)
    if align == "center":
        x -= width / 2
    elif align == "right":
        x -= width
    fill_mask, outline_mask = canvas.mask(), canvas.mask()
    pen = x
    for ch in text:
        if ch == " " or ch not in GLYPHS and not (small_caps and ch.upper() in GLYPHS):
            pen += SPACE_UNITS * u * sx
            continue
        pen = place_glyph(canvas, ch, pen, baseline, u, sw, fill_mask,
                          outline_mask if ow > 0 else None, ow, small_caps, sx) + spacing
    if shadow is not None:
        dx, dy, colour = shadow
        src = outline_mask if ow > 0 else fill_mask
        moved = canvas.mask()
        moved.paste(src, (int(dx * SS), int(dy * SS)))
        canvas.paint(moved, colour)
    if ow > 0:
        canvas.paint(outline_mask, outline)
    if fill_bottom is None:
        canvas.paint(fill_mask, fill)
    else:
        canvas.paint_gradient(fill_mask, fill, fill_bottom, baseline - 10 * u, baseline)
    return width
