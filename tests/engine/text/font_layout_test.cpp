// Laying text out: advances, fixed widths and the fallback for characters
// without a glyph, then the drawn pixels on both back ends: where a glyph
// lands around the line's middle, alignment, lines, shadow, box, strike,
// tint and deformation cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font_image.h"
#include "engine/platform/display/drawing.h"
#include "tests/engine/drawing/backend_fixture.h"
#include "tests/engine/text/font_scene.h"

namespace vexel {
namespace {

using testing::BarFont;
using testing::ChannelDistance;
using testing::FontScene;
using testing::Join;
using testing::LitColumns;
using testing::LitRows;
using testing::Range;
using testing::Rgb;
using testing::SheetScene;

using FontWidthTest = SheetScene;

TEST_F(FontWidthTest, FixedWidthsSnapUpAndSortTheCallersArray) {
  const FontPtr font = TFontImage::New();
  std::vector<int> widths{16, 8, 12};
  font->SetFixedWidth(widths);
  EXPECT_EQ(widths, (std::vector<int>{8, 12, 16}));
  EXPECT_EQ(font->FixedWidth, widths);
  for (const auto& [w, snapped] :
       std::vector<std::pair<int, int>>{{10, 12}, {20, 20}, {8, 8}, {0, 8}, {16, 16}, {17, 17}}) {
    EXPECT_EQ(font->GetFixedWidth(w), snapped) << w;
  }
}

TEST_F(FontWidthTest, ALineMeasuresItsAdvancesAndMissingGlyphsHalfAnX) {
  // "A" is 7 wide, "X" 8; the second font has no X.
  const FontPtr with_x = BarFont("AX", {{0, 7}, {0, 8}}, 8, 16);
  const FontPtr without_x = BarFont("A", {{0, 7}}, 8, 16);
  struct Case {
    const char* name;
    const FontPtr& font;
    std::vector<int> fixed;
    std::string text;
    int flags;
    float scale;
    int width;
  };
  const std::vector<Case> cases = {
      {"two glyphs", with_x, {}, "AA", 0, 1, 14},
      {"at scale 2", with_x, {}, "AA", 0, 2, 28},
      {"at scale 0.5, truncated", with_x, {}, "AXA", 0, 0.5f, 11},
      {"italic does not widen", with_x, {}, "AA", kFontItalic, 1, 14},
      {"a space advances half an X", with_x, {}, "A A", 0, 1, 18},
      {"as does a code with no glyph", with_x, {}, "A\xc8", 0, 1, 11},
      {"a carriage return too", with_x, {}, "A\rA", 0, 1, 18},
      {"fixed widths snap both", with_x, {10}, "A A", 0, 1, 25},
      {"without an X, nothing", without_x, {}, "A A\xff", 0, 1, 14},
      {"an empty text", with_x, {}, "", 0, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> fixed = c.fixed;
    c.font->SetFixedWidth(fixed);
    platform::SetScale(c.scale, c.scale);
    EXPECT_EQ(c.font->GetTextWidth(c.text, c.flags, DEFORM_FX()), c.width) << c.name;
  }
  platform::SetScale(1, 1);
}

TEST_F(FontWidthTest, ATwoHalfFontMeasuresCodesOutsideItsHalvesByCell88) {
  // Grid of 8-pixel cells: cell s holds a bar s % 5 + 2 columns wide from
  // its first scanned column; cell 161 ("A" of the second half) and 184
  // ("X" of the second half) stay as they are, cell 170 ("J") is empty.
  const platform::PixmapPtr grid = testing::Painted(128, 128, [](int x, int y) -> std::uint32_t {
    const int cx = (x + 1) / 8, cy = (y + 1) / 8;
    if (cx > 15 || cy > 15) return 0;
    const int s = cy * 16 + cx;
    if (s == 170) return 0;
    return (x + 1) % 8 < s % 5 + 2 && (y + 1) % 8 < 7 ? 0xffffffffu : 0u;
  });
  const FontPtr font = TFontImage::New()->Load(grid, kFontHalfSet, "", 0, 0);
  font->SetCharset(2);
  std::vector<int> fixed{6};
  font->SetFixedWidth(fixed);
  // "A" uses slot 161 (3 wide, snapped to 6); code 200 measures slot 88
  // (5 wide, snapped to 6): 3; "J" has no glyph in this half and measures
  // the half's X, slot 184 (6 wide): 3.
  EXPECT_EQ(font->GetTextWidth("A", 0, DEFORM_FX()), 6);
  EXPECT_EQ(font->GetTextWidth("A\xc8", 0, DEFORM_FX()), 9);
  EXPECT_EQ(font->GetTextWidth("AJ", 0, DEFORM_FX()), 9);
}

// Glyph quads here are 15 high around the line's middle, so their edges
// run through pixel centres: a centre on a top edge is left out and one on
// a bottom edge drawn, alike on both back ends.
using FontDrawTest = FontScene;

TEST_P(FontDrawTest, AGlyphCoversItsWidthAndTheQuadHeightAroundTheLinesMiddle) {
  // 7 wide, 15 high at (100, y): (100, y - 7.5) to (107, y + 7.5). Rows
  // are lit whose centres lie inside or on the bottom edge.
  const FontPtr font = BarFont("A", {{0, 7}}, 8, 16);
  struct Case {
    float y;
    int first_row;
  };
  for (const Case& c : {Case{50.0f, 43}, Case{51.0f, 44}}) {
    platform::ClearScreen();
    font->Draw(0, "A", 100, c.y, 0, DEFORM_FX());
    const platform::PixmapPtr frame = platform::GrabFrame();
    EXPECT_EQ(LitColumns(*frame, 50, 90, 120), Range(100, 107)) << c.y;
    EXPECT_EQ(LitRows(*frame, 103, 30, 70), Range(c.first_row, c.first_row + 15)) << c.y;
    EXPECT_EQ(Rgb(*frame, 103, 50), 0xffffffu) << c.y;
  }
}

TEST_P(FontDrawTest, CentredAndRightAlignedLinesShiftByHalfAndAllOfTheirWidth) {
  const FontPtr font = BarFont("A", {{0, 10}}, 10, 16);
  struct Case {
    int flags;
    int first;
  };
  int y = 40;
  for (const Case& c : {Case{0, 300}, Case{kFontCentre, 250}, Case{kFontRight, 201},
                        Case{kFontCentre | kFontRight, 250}}) {
    font->Draw(0, "AAAAAAAAAA", 300, static_cast<float>(y), c.flags, DEFORM_FX());
    EXPECT_EQ(LitColumns(*platform::GrabFrame(), y, 150, 450), Range(c.first, c.first + 100))
        << "flags " << c.flags;
    y += 40;
  }
}

TEST_P(FontDrawTest, LinesFollowTheLineSpaceAndEmptyLinesTakeNone) {
  const FontPtr font = BarFont("AC", {{0, 7}, {0, 7}}, 8, 16);
  font->Draw(20, "AC\r\rC", 100, 100.0f, 0, DEFORM_FX());
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_EQ(LitRows(*frame, 103, 80, 140), Join(Range(93, 108), Range(113, 128)));
  EXPECT_EQ(LitColumns(*frame, 95, 90, 130), Range(100, 114));
  EXPECT_EQ(LitColumns(*frame, 120, 90, 130), Range(100, 107));
}

TEST_P(FontDrawTest, AFixedWidthCentresTheGlyphInItsAdvance) {
  const FontPtr font = BarFont("A", {{0, 6}}, 8, 16);
  std::vector<int> fixed{12};
  font->SetFixedWidth(fixed);
  font->Draw(0, "AA", 100, 50, 0, DEFORM_FX());
  EXPECT_EQ(LitColumns(*platform::GrabFrame(), 50, 90, 130),
            Join(Range(103, 109), Range(115, 121)));
}

TEST_P(FontDrawTest, TheShadowFallsBehindTheTextAtTheShadowDistance) {
  const FontPtr font = BarFont("A", {{0, 7}}, 8, 16);
  font->SetShadowRGBA(255, 0, 0, 0.4f);
  for (const int distance : {1, 2}) {
    platform::ClearScreen();
    font->SetShadowDistance(distance);
    font->Draw(0, "A", 100, 50.0f, kFontShadow, DEFORM_FX());
    const platform::PixmapPtr frame = platform::GrabFrame();
    // Red at 0.4 of the current alpha, drawn before the white text.
    EXPECT_EQ(LitColumns(*frame, 50, 90, 120), Range(100, 107 + distance)) << distance;
    EXPECT_EQ(LitRows(*frame, 103, 30, 70), Range(43, 58 + distance)) << distance;
    EXPECT_LE(ChannelDistance(Rgb(*frame, 106 + distance, 50), 0x660000), 2) << distance;
    EXPECT_EQ(Rgb(*frame, 106, 56), 0xffffffu) << distance;
  }
}

TEST_P(FontDrawTest, TheBoxLiesBehindAndTheStrikeAcrossTheLine) {
  const FontPtr font = BarFont("A", {{0, 7}}, 8, 16);
  font->SetBoxRGBA(0, 0, 255, 1);
  font->SetStrikeRGB(0, 255, 0);
  // The box runs from a quarter of the height left of the line to a
  // quarter right of it: 96.25 to 110.75; the strike is row 50.
  font->Draw(0, "A", 100, 50.0f, kFontBox | kFontStrike, DEFORM_FX());
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_EQ(LitColumns(*frame, 45, 90, 120), Range(96, 111));
  EXPECT_EQ(Rgb(*frame, 97, 45), 0x0000ffu);
  EXPECT_EQ(Rgb(*frame, 103, 45), 0xffffffu);
  EXPECT_EQ(Rgb(*frame, 103, 50), 0x00ff00u);
  EXPECT_EQ(Rgb(*frame, 103, 49), 0xffffffu);
  EXPECT_EQ(Rgb(*frame, 103, 51), 0xffffffu);
  EXPECT_EQ(LitColumns(*frame, 50, 90, 120), Range(96, 111));
  EXPECT_EQ(Rgb(*frame, 97, 50), 0x0000ffu);
  // The colour of the text is the one the caller set, not the strike's.
  int r = 0, g = 0, b = 0;
  platform::GetColor(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_P(FontDrawTest, ItalicLeansEachGlyphByItsHeight) {
  // Slant 15: the line moves right by half of it and each glyph's bottom
  // edge lies 15 pixels left of its top edge.
  const FontPtr font = BarFont("A", {{0, 7}}, 8, 16);
  font->Draw(0, "A", 100, 50.0f, kFontItalic, DEFORM_FX());
  const platform::PixmapPtr frame = platform::GrabFrame();
  // Left edges at the row centres: 107.5 - (centre - 42.5).
  EXPECT_EQ(LitColumns(*frame, 43, 80, 130), Range(106, 113));
  EXPECT_EQ(LitColumns(*frame, 57, 80, 130), Range(92, 99));
}

TEST_P(FontDrawTest, TheUnderlineLiesTheHeightOfXBelowTheLinesTop) {
  // A 16 x 16 grid of 8-pixel cells, every cell a full 7 x 7 block: the
  // quads are 7 high and the X measures 7, so the 2-pixel underline runs
  // just below the glyphs.
  const FontPtr font = TFontImage::New()->Load(
      testing::Painted(128, 128, [](int, int) { return 0xffffffffu; }), 0, "", 0, 0);
  ASSERT_EQ(font->_UnderOffset[0], 7);
  platform::SetColor(255, 0, 0);
  font->Draw(0, "A", 100, 50.0f, 0, DEFORM_FX());
  font->Draw(0, "A", 200, 50.0f, kFontUnderline, DEFORM_FX());
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_EQ(LitRows(*frame, 103, 30, 70), Range(47, 54));
  EXPECT_EQ(LitRows(*frame, 203, 30, 70), Range(47, 56));
  EXPECT_EQ(Rgb(*frame, 203, 55), 0xff0000u);
  EXPECT_EQ(LitColumns(*frame, 55, 150, 250), Range(200, 207));
}

TEST_P(FontDrawTest, TheTintFlagBrightensTheGlyphsAndRestoresTheColour) {
  // A grey glyph under red: modulated it is dark red; tinted it is white.
  const FontPtr font = BarFont("A", {{0, 7}}, 8, 16, 0xff808080u);
  platform::SetColor(255, 0, 0);
  font->Draw(0, "A", 100, 50, 0, DEFORM_FX());
  font->Draw(0, "A", 200, 50, kFontTint, DEFORM_FX());
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_LE(ChannelDistance(Rgb(*frame, 103, 50), 0x800000), 2);
  EXPECT_LE(ChannelDistance(Rgb(*frame, 203, 50), 0xffffff), 2);
  int r = 0, g = 0, b = 0;
  platform::GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 0}));
}

TEST_P(FontDrawTest, GlyphsPastTheGridDrawUnmoved) {
  // Two columns and one row, every corner 5 pixels down: the third glyph
  // and the second line lie outside and stay where they are.
  const FontPtr font = BarFont("A", {{0, 7}}, 8, 16);
  DEFORM_FX grid;
  grid.SetDeform(2, 1);
  for (DeformCell& cell : grid.deform[0]) cell = {0, 5, 0, 5, 0, 5, 0, 5};
  font->Draw(30, "AAA\rA", 100, 50.0f, 0, grid);
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_EQ(LitRows(*frame, 103, 30, 100), Join(Range(48, 63), Range(73, 88)));
  EXPECT_EQ(LitRows(*frame, 110, 30, 70), Range(48, 63));
  EXPECT_EQ(LitRows(*frame, 117, 30, 70), Range(43, 58));
}

INSTANTIATE_ON_BOTH_BACK_ENDS(FontDrawTest);

}  // namespace
}  // namespace vexel
