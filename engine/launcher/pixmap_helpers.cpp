/*
 * Supplies the pixel routines behind the launcher's pictures. Each routine reads and writes 32-bit
 * ARGB values through ReadPixel and WritePixel. ShiftPixmap, TintPixmap and BlurPixmap return new
 * pixmaps, while PastePixmapBlend writes into and returns its target.
 */
#include "engine/launcher/pixmap_helpers.h"

#include <algorithm>
#include <cstdlib>

namespace vexel {

using platform::CreatePixmap;
using platform::PixmapPtr;

PixmapPtr ShiftPixmap(const PixmapPtr& p, int n) {
  const int width = p->Width();
  PixmapPtr shifted = CreatePixmap(width, p->Height());
  shifted->SetHasAlpha(p->HasAlpha());
  if (width == 0) return shifted;
  // The shift is normalised into 0..width-1, so negative n moves columns left: n = -3 with width
  // 10 gives 7, and column x lands at (x + 7) % 10.
  const int by = ((n % width) + width) % width;
  for (int y = 0; y < p->Height(); ++y) {
    for (int x = 0; x < width; ++x) shifted->WritePixel((x + by) % width, y, p->ReadPixel(x, y));
  }
  return shifted;
}

PixmapPtr PastePixmapBlend(const PixmapPtr& source, int x, int y, const PixmapPtr& target,
                           bool blend) {
  for (int row = 0; row < source->Height(); ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target->Height()) continue;
    for (int column = 0; column < source->Width(); ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= target->Width()) continue;
      const std::uint32_t s = source->ReadPixel(column, row);
      if (!blend) {
        target->WritePixel(tx, ty, s);
        continue;
      }
      const std::uint32_t a = s >> 24;
      if (a == 0) continue;
      const std::uint32_t t = target->ReadPixel(tx, ty);
      // The result keeps the more opaque of the two alphas, so pasting never makes a pixel more
      // transparent.
      std::uint32_t out = std::max(a, t >> 24) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t tc = (t >> shift) & 255;
        const std::uint32_t sc = (s >> shift) & 255;
        // Each channel is a weighted mix shifted by 8; at a = 128 over black, source 255 gives
        // (255 * 128) >> 8 = 127.
        out |= (((tc * (255 - a) + sc * a) >> 8) & 255) << shift;
      }
      target->WritePixel(tx, ty, out);
    }
  }
  return target;
}

PixmapPtr TintPixmap(const PixmapPtr& p, std::uint32_t colour) {
  PixmapPtr tinted = CreatePixmap(p->Width(), p->Height());
  for (int y = 0; y < p->Height(); ++y) {
    for (int x = 0; x < p->Width(); ++x) {
      // Only the low 24 bits of colour are used; the alpha always comes from the source pixel.
      tinted->WritePixel(x, y, (colour & 0xffffffu) | (p->ReadPixel(x, y) & 0xff000000u));
    }
  }
  return tinted;
}

PixmapPtr BlurPixmap(const PixmapPtr& p, int n) {
  // The canvas gains n pixels on each side so the blur can spread past p's edges.
  const int width = p->Width() + 2 * n;
  const int height = p->Height();
  PixmapPtr wide = CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < p->Width(); ++x) {
      const std::uint32_t pixel = p->ReadPixel(x, y);
      if (pixel >> 24) wide->WritePixel(x + n, y, pixel);
    }
  }
  PixmapPtr blurred = CreatePixmap(width, height);
  const int span = 2 * n + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t red = 0, green = 0, blue = 0, alpha = 0, count = 0;
      for (int dx = -n; dx <= n; ++dx) {
        const std::uint32_t pixel = wide->ReadPixel(x + dx, y);
        if ((pixel >> 24) == 0) continue;
        red += (pixel >> 16) & 255;
        green += (pixel >> 8) & 255;
        blue += pixel & 255;
        alpha += pixel >> 24;
        ++count;
      }
      if (count == 0) continue;
      // Colour is averaged over the visible neighbours only, but alpha is divided by the full
      // span: with n = 1, one visible neighbour of alpha 255 gives alpha 85.
      blurred->WritePixel(x, y, ((alpha / span) << 24) | ((red / count) << 16) |
                                    ((green / count) << 8) | (blue / count));
    }
  }
  return blurred;
}

}  // namespace vexel
