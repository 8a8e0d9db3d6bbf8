"""The game's name as a painted word: "Tavik!" in fat orange letters with
Tavik himself sitting in place of the dot on the i. Used by the title
screen, the launcher and its about page.
"""

from art_creatures import tavik
from art_lettering import draw_text, text_width

WORD = "Tav\u0131k!"  # dotless i: the creature is the dot


def title_lettering(c, cx, baseline, u, sw, ow, shadow=None, spacing=None):
    """Draws the word centred on cx; returns its width."""
    if spacing is None:
        spacing = -ow * 0.3
    width = text_width(WORD, u, sw, ow, spacing)
    left = cx - width / 2
    draw_text(c, WORD, left, baseline, u, sw, ow, (255, 250, 160), (70, 10, 90), spacing=spacing,
              fill_bottom=(255, 150, 30), shadow=shadow)
    i_x = left + text_width("Tav", u, sw, ow, spacing) + spacing + sw / 2 + ow
    tavik(c, i_x, baseline - 9.0 * u, max(4.0, sw * 0.85))
    return width
