// Cutting a bitmap font's glyph frames from its picture.
#include <cstdint>

#include "engine/text/font_image.h"

namespace vexel {

namespace {

constexpr std::uint32_t kAlphaMask = 0xff000000u;

// Scans h rows of one column and returns on the first pixel whose alpha byte, the top byte of
// ReadPixel's value, is not zero.
bool ColumnUsed(const platform::Pixmap& pixmap, int x, int y, int h) {
  for (int row = 0; row < h; ++row) {
    if ((pixmap.ReadPixel(x, y + row) & kAlphaMask) != 0) return true;
  }
  return false;
}

}  // namespace

std::vector<int> FindGlyphBounds(const platform::Pixmap& pixmap, int x, int y, int w, int h) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  int first = 0;
  while (first < w && !ColumnUsed(pixmap, x + first, y, h)) ++first;
  if (first == w) return {};
  int last = w - 1;
  while (!ColumnUsed(pixmap, x + last, y, h)) --last;
  return {x + first, y, last + 1 - first, h};
}

platform::PixmapPtr TFontImage::ProcessMonoPixmap(const platform::PixmapPtr& pixmap) {
  for (int y = 0; y < pixmap->Height(); ++y) {
    std::uint8_t* pixel = pixmap->Row(y);
    for (int x = 0; x < pixmap->Width(); ++x, pixel += 4) {
      // The three colour bytes must be equal, so their order does not matter. The fourth byte is
      // overwritten as alpha.
      const bool grey = pixel[0] != 0 && pixel[0] == pixel[1] && pixel[1] == pixel[2];
      pixel[3] = grey ? pixel[0] : 0;
      pixel[0] = pixel[1] = pixel[2] = 255;
    }
  }
  return pixmap;
}

int TFontImage::ScanCoords(const std::string& charset, int cellWidth, int cellHeight) {
  const platform::PixmapPtr pixels = ImageSheet->Image->Lock(0);
  // If the picture cannot be locked, the font gets no glyphs and _Height keeps its old value.
  if (pixels == nullptr) return 0;
  const std::vector<float> handle{0, 0};
  if (!charset.empty()) {
    _Height = static_cast<float>(cellHeight - 1);
    // A cell wider than the picture leaves no column to cut from.
    const int columns = cellWidth > 0 ? ImageSheet->FullWidth / cellWidth : 0;
    for (int c = 0; c < 256 && columns > 0; ++c) {
      // Only a code's first position in the character set is used. Cells run left to right, so
      // index 20 with 8 columns is column 4, row 2.
      const std::size_t i = charset.find(static_cast<char>(c));
      if (i == std::string::npos) continue;
      const int index = static_cast<int>(i);
      const std::vector<int> g =
          FindGlyphBounds(*pixels, index % columns * cellWidth, index / columns * cellHeight,
                          cellWidth, cellHeight);
      if (g.empty()) continue;
      ImageSheet->SetData(c, g[0], g[1], g[2], g[3], handle);
      if (index == 88) _UnderOffset[0] = static_cast<float>(g[3]);
    }
  } else {
    // Grid cells are h + 1 pixels square, and each is cut h wide starting one pixel before the
    // cell. A sheet 256 pixels tall gives h 15, and code 17 is read from (15, 15); code 0's -1
    // clamps to 0.
    const int h = ImageSheet->FullHeight / 16 - 1;
    _Height = static_cast<float>(h);
    for (int c = 0; c < 256; ++c) {
      const std::vector<int> g =
          FindGlyphBounds(*pixels, c % 16 * (h + 1) - 1, c / 16 * (h + 1) - 1, h, h);
      if (g.empty()) continue;
      ImageSheet->SetData(c, g[0], g[1], g[2], g[3], handle);
      const auto height = static_cast<float>(g[3]);
      if (_HalfSet == 0 && c == 88) _UnderOffset[0] = height;
      // Each half of a two-half font takes its underline depth from its own X. In the first half
      // that is code 56, which is 88 - 32, and in the second it is 184, which is 56 + 128.
      if (_HalfSet != 0 && c == 56) _UnderOffset[0] = height;
      if (_HalfSet != 0 && c == 184) _UnderOffset[1] = height;
    }
  }
  ImageSheet->Image->Unlock(0);
  return 0;
}

}  // namespace vexel
