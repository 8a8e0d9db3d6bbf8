// Text rendered into pixmaps: glyph pixels copied as they are, gaps and
// fallbacks in the pen, the height cut to the quad's, and scaling.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/text/font_image.h"
#include "tests/engine/text/font_scene.h"

namespace vexel {
namespace {

using testing::Painted;
using testing::SheetScene;

using FontGrabTest = SheetScene;

// "A" and "B" on 4 x 4 cells, each glyph 3 wide (A in columns 0 to 2, B
// in columns 1 to 3 of its cell) over all four rows; every pixel says
// where it lies and whose it is.
std::uint32_t Texel(int x, int y) {
  return 0xff000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8 |
         (x < 4 ? 0xaau : 0xbbu);
}

FontPtr AbFont() {
  return TFontImage::New()->Load(Painted(8, 4,
                                         [](int x, int y) -> std::uint32_t {
                                           const bool lit = x < 3 || x >= 5;
                                           return lit ? Texel(x, y) : 0u;
                                         }),
                                 0, "AB", 4, 4);
}

TEST_F(FontGrabTest, GrabMeCopiesEachGlyphWithTheGapBetween) {
  const platform::PixmapPtr line = AbFont()->GrabMe(1, "AB");
  ASSERT_EQ(line->Width(), 7);
  ASSERT_EQ(line->Height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      const std::uint32_t want = x < 3 ? Texel(x, y) : x == 3 ? 0x00ffffffu : Texel(x + 1, y);
      EXPECT_EQ(line->ReadPixel(x, y), want) << x << ", " << y;
    }
  }
}

TEST_F(FontGrabTest, TheWidthCountsAdvancesGapsAndFallbacks) {
  const FontPtr font = AbFont();
  struct Case {
    const char* name;
    int gap;
    std::string text;
    int width;
  };
  // No "X": a character without a glyph advances by nothing but the gap.
  for (const Case& c :
       {Case{"no gap", 0, "AB", 6}, Case{"gap 2", 2, "ABA", 13}, Case{"a space", 1, "A B", 8},
        Case{"empty", 1, "", 0}, Case{"a negative gap overlaps", -1, "AB", 5}}) {
    EXPECT_EQ(font->GrabMe(c.gap, c.text)->Width(), c.width) << c.name;
  }
  // Overlapping glyphs: the later one's pixels replace the earlier's.
  EXPECT_EQ(font->GrabMe(-1, "AB")->ReadPixel(2, 0), Texel(5, 0));
}

TEST_F(FontGrabTest, GetTextPixelsScalesUnlessBothScalesAreOne) {
  const FontPtr font = AbFont();
  struct Case {
    float sx, sy;
    int width, height;
  };
  for (const Case& c :
       {Case{1, 1, 7, 3}, Case{2, 2, 14, 6}, Case{0.5f, 1, 3, 3}, Case{1, 0.4f, 7, 1}}) {
    const platform::PixmapPtr pixmap = font->GetTextPixels(1, "AB", c.sx, c.sy);
    EXPECT_EQ(pixmap->Width(), c.width) << c.sx << " x " << c.sy;
    EXPECT_EQ(pixmap->Height(), c.height) << c.sx << " x " << c.sy;
  }
  EXPECT_EQ(font->GetTextPixels(1, "AB", 1, 1)->ReadPixel(4, 1), Texel(5, 1));
}

TEST_F(FontGrabTest, ATwoHalfFontSkipsCodesOutsideItsHalvesWithoutTheGap) {
  // Grid of 8-pixel cells, cell s a bar s % 5 + 2 wide; "A" of the first
  // half is 5 wide, cell 88 is 5 wide.
  const platform::PixmapPtr grid = Painted(128, 128, [](int x, int y) -> std::uint32_t {
    const int cx = (x + 1) / 8, cy = (y + 1) / 8;
    if (cx > 15 || cy > 15) return 0;
    const int s = cy * 16 + cx;
    return (x + 1) % 8 < s % 5 + 2 && (y + 1) % 8 < 7 ? 0xffffffffu : 0u;
  });
  const FontPtr font = TFontImage::New()->Load(grid, kFontHalfSet, "", 0, 0);
  font->SetCharset(1);
  // A: 5 + gap 2 = 7; code 1: int(7 + 2.5) = 9; A: 9 + 5 + 2 = 16; less the last gap.
  const platform::PixmapPtr line = font->GrabMe(2,
                                                "A\x01"
                                                "A");
  EXPECT_EQ(line->Width(), 14);
  EXPECT_EQ(line->Height(), 7);
  EXPECT_EQ(line->ReadPixel(9, 3), 0xffffffffu);
  EXPECT_EQ(line->ReadPixel(8, 3), 0x00ffffffu);
}

}  // namespace
}  // namespace vexel
