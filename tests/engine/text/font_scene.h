// Small fonts for tests of bitmap fonts, text tint and texts: one row of
// glyph cells painted with bars of known columns, so that every advance
// and every drawn pixel follows from the layout rules. FontScene opens the
// game display on the back end of the test's parameter ("DIRECTX" or
// "OPENGL", the latter skipped without an OpenGL context) with a neutral
// drawing state: no origin, rotation or scale, white, opaque, alpha
// blending. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/font_image.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/pixmap.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "tests/engine/images/sheet_scene.h"

namespace vexel::testing {

// The columns of a cell that its glyph covers.
struct Bar {
  int first = 0;
  int width = 0;
};

// A picture of one row of cw x ch cells, cell i holding an opaque bar of
// the colour over its columns and all its rows, so that a glyph's quad
// (ch - 1 high, showing all ch rows) is lit wherever it covers a pixel
// centre. A bar of width 0 leaves its cell empty.
inline platform::PixmapPtr BarCells(const std::vector<Bar>& bars, int cw, int ch,
                                    std::uint32_t argb = 0xffffffffu) {
  return Painted(static_cast<int>(bars.size()) * cw, ch, [&](int x, int) -> std::uint32_t {
    const Bar& bar = bars[static_cast<std::size_t>(x / cw)];
    const int column = x % cw;
    const bool lit = column >= bar.first && column < bar.first + bar.width;
    return lit ? argb : 0u;
  });
}

// A character-set font of those cells, unfiltered so that pixels are exact.
inline FontPtr BarFont(const std::string& charset, const std::vector<Bar>& bars, int cw, int ch,
                       std::uint32_t argb = 0xffffffffu) {
  return TFontImage::New()->Load(BarCells(bars, cw, ch, argb), 0, charset, cw, ch);
}

class FontScene : public SheetScene, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    OPEN_OR_SKIP(GetParam());
    platform::SetOrigin(0, 0);
    Vexel2D::SetTransform(0, 1, 1);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    SetBlend(3);
    platform::ClearScreen();
  }
};

// Columns x0..x1 - 1 of the row that are not black.
inline std::vector<int> LitColumns(const platform::Pixmap& frame, int y, int x0, int x1) {
  std::vector<int> lit;
  for (int x = x0; x < x1; ++x) {
    if (Rgb(frame, x, y) != 0) lit.push_back(x);
  }
  return lit;
}

// Rows y0..y1 - 1 of the column that are not black.
inline std::vector<int> LitRows(const platform::Pixmap& frame, int x, int y0, int y1) {
  std::vector<int> lit;
  for (int y = y0; y < y1; ++y) {
    if (Rgb(frame, x, y) != 0) lit.push_back(y);
  }
  return lit;
}

inline std::vector<int> Range(int from, int to) {
  std::vector<int> values;
  for (int v = from; v < to; ++v) values.push_back(v);
  return values;
}

// a followed by b.
inline std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

#define INSTANTIATE_ON_BOTH_BACK_ENDS(suite) \
  INSTANTIATE_TEST_SUITE_P(BothBackEnds, suite, ::testing::Values("DIRECTX", "OPENGL"))

}  // namespace vexel::testing
