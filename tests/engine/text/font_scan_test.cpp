// Cutting glyphs: the used columns of a cell, fonts cut by a character
// set and by a 16 x 16 grid (one set or two halves), grey pictures made
// into white glyphs, and the game's own three font images.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/font_image.h"
#include "engine/platform/png.h"
#include "tests/engine/text/font_scene.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

using testing::Bar;
using testing::BarCells;
using testing::BarFont;
using testing::Painted;
using testing::SheetScene;

using FontScanTest = SheetScene;

// The glyph's rectangle on the font picture, as x, y, w, h.
std::vector<int> GlyphRect(const TFontImage& font, int slot) {
  const ImageDataPtr& glyph = font.ImageSheet->ImageIndex[static_cast<std::size_t>(slot)];
  if (glyph == nullptr) return {};
  const PixelRect r = font.ImageSheet->SourceRect(*glyph);
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
          static_cast<int>(r.h)};
}

int GlyphCount(const TFontImage& font) {
  int count = 0;
  for (const ImageDataPtr& glyph : font.ImageSheet->ImageIndex) count += glyph != nullptr;
  return count;
}

std::string MediaImage(const std::string& group, const std::string& name) {
  return (std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets" /
          "media" / group / "image" / name)
      .string();
}

TEST_F(FontScanTest, GlyphBoundsAreTheFirstAndLastUsedColumnsAtFullCellHeight) {
  struct Case {
    const char* name;
    int lit_from, lit_to;  // columns of the 64 x 48 picture holding a pixel
    int x, y, w, h;
    std::vector<int> bounds;
  };
  const std::vector<Case> cases = {
      {"columns 3 to 9 of the cell at 32, 16", 35, 42, 32, 16, 16, 16, {35, 16, 7, 16}},
      {"a transparent cell", 0, 0, 32, 16, 16, 16, {}},
      {"a cell starting left of the picture", 0, 2, -1, -1, 8, 8, {0, 0, 2, 8}},
      {"a cell past the picture's edge", 60, 64, 56, 0, 16, 16, {60, 0, 4, 16}},
  };
  for (const Case& c : cases) {
    // One row of faint pixels (alpha 1) in the middle of the picture's height
    // for the lit columns; the rest fully transparent.
    const platform::PixmapPtr pixmap = Painted(64, 48, [&](int x, int y) -> std::uint32_t {
      return x >= c.lit_from && x < c.lit_to && (y == 20 || y == 4) ? 0x01000000u : 0u;
    });
    EXPECT_EQ(FindGlyphBounds(*pixmap, c.x, c.y, c.w, c.h), c.bounds) << c.name;
  }
}

TEST_F(FontScanTest, ACharacterSetNamesTheCellsRowByRow) {
  // Three cells a row on a 30-pixel-wide picture: "C" starts the second row.
  const platform::PixmapPtr top = BarCells({{1, 3}, {0, 10}, {4, 2}}, 10, 8);
  auto pixmap = platform::CreatePixmap(30, 16);
  pixmap->Paste(*top, 0, 0);
  pixmap->Paste(*BarCells({{2, 5}, {0, 0}, {0, 0}}, 10, 8), 0, 8);
  const FontPtr font = TFontImage::New()->Load(pixmap, 0, "ABXCD", 10, 8);
  EXPECT_EQ(font->_Height, 7);
  EXPECT_EQ(font->_HalfSet, 0);
  EXPECT_EQ(GlyphRect(*font, 'A'), (std::vector<int>{1, 0, 3, 8}));
  EXPECT_EQ(GlyphRect(*font, 'B'), (std::vector<int>{10, 0, 10, 8}));
  EXPECT_EQ(GlyphRect(*font, 'X'), (std::vector<int>{24, 0, 2, 8}));
  EXPECT_EQ(GlyphRect(*font, 'C'), (std::vector<int>{2, 8, 5, 8}));
  // "D"'s cell is empty.
  EXPECT_EQ(GlyphCount(*font), 4);
  EXPECT_EQ(font->ImageSheet->ImageIndex.size(), 256u);
}

TEST_F(FontScanTest, ACellWiderThanThePictureCutsNoGlyph) {
  const FontPtr font = TFontImage::New()->Load(BarCells({{0, 4}}, 8, 8), 0, "A", 54, 54);
  EXPECT_EQ(GlyphCount(*font), 0);
  EXPECT_EQ(font->GetTextWidth("AAA", 0, DEFORM_FX()), 0);
}

// A 16 x 16 grid of 8-pixel cells (H = 7), each scanned from one pixel
// up and left of its 8-pixel square: cell s holds a bar of s % 5 + 2
// columns from its first scanned column, over its first 7 scanned rows.
platform::PixmapPtr GridPicture() {
  return Painted(128, 128, [](int x, int y) -> std::uint32_t {
    const int cx = (x + 1) / 8, cy = (y + 1) / 8;
    if (cx > 15 || cy > 15) return 0;
    const int s = cy * 16 + cx;
    return (x + 1) % 8 < s % 5 + 2 && (y + 1) % 8 < 7 ? 0xffffffffu : 0u;
  });
}

TEST_F(FontScanTest, AGridFontCutsOneCellPerCodeAndTwoHalvesSwitch) {
  const FontPtr full = TFontImage::New()->Load(GridPicture(), 0, "", 0, 0);
  EXPECT_EQ(full->_Height, 7);
  EXPECT_EQ(full->_HalfSet, 0);
  // Cell 65 at column 1, row 4: scanned from (7, 31), its bar 2 columns wide.
  EXPECT_EQ(GlyphRect(*full, 65), (std::vector<int>{7, 31, 2, 7}));
  // The first cell's scan starts at 0: of its bar only the column on the
  // picture counts.
  EXPECT_EQ(GlyphRect(*full, 0), (std::vector<int>{0, 0, 1, 7}));

  const FontPtr halves = TFontImage::New()->Load(GridPicture(), kFontHalfSet, "", 0, 0);
  EXPECT_EQ(halves->_HalfSet, 256);
  // "A" (65) is cell 33 in the first half (width 5) and 161 in the second (width 3).
  halves->SetCharset(1);
  EXPECT_EQ(halves->GetTextWidth("A", 0, DEFORM_FX()), 5);
  halves->SetCharset(2);
  EXPECT_EQ(halves->_ActiveSet, 1);
  EXPECT_EQ(halves->GetTextWidth("A", 0, DEFORM_FX()), 3);
  // A character set forces a full font.
  EXPECT_EQ(TFontImage::New()->Load(GridPicture(), kFontHalfSet, "A", 8, 8)->_HalfSet, 0);
}

TEST_F(FontScanTest, GreyPixelsBecomeWhiteWithTheirLevelAsAlpha) {
  struct Case {
    std::uint32_t in, out;
  };
  const std::vector<Case> cases = {
      {0xff808080u, 0x80ffffffu}, {0xffffffffu, 0xffffffffu}, {0xff000000u, 0x00ffffffu},
      {0xffc80a0au, 0x00ffffffu}, {0x00404040u, 0x40ffffffu},
  };
  for (const Case& c : cases) {
    auto pixmap = Painted(1, 1, [&](int, int) { return c.in; });
    EXPECT_EQ(TFontImage::ProcessMonoPixmap(pixmap)->ReadPixel(0, 0), c.out) << std::hex << c.in;
  }
}

TEST_F(FontScanTest, AFontPngWithoutAlphaIsTakenAsGrey) {
  testing::TempFolder folder;
  const std::string path = folder / "grey.png";
  // Black 16 x 8 with a grey-128 bar in columns 2 to 4 of the first cell,
  // written as plain RGB.
  const std::string command =
      "convert -size 16x8 xc:black -fill 'rgb(128,128,128)' "
      "-draw 'rectangle 2,0 4,6' -define png:color-type=2 '" +
      path + "'";
  ASSERT_EQ(testing::RunCommand(command), 0) << command;
  const platform::PixmapPtr pixmap = platform::LoadPixmap(path);
  ASSERT_NE(pixmap, nullptr);
  ASSERT_FALSE(pixmap->HasAlpha());

  const FontPtr font = TFontImage::New()->Load(pixmap, 0, "AB", 8, 8);
  EXPECT_EQ(GlyphRect(*font, 'A'), (std::vector<int>{2, 0, 3, 8}));
  EXPECT_EQ(GlyphRect(*font, 'B'), std::vector<int>{});
  const platform::PixmapPtr glyph = font->GrabMe(0, "A");
  EXPECT_EQ(glyph->ReadPixel(1, 3), 0x80ffffffu);
  // The caller's picture is left as it was.
  EXPECT_EQ(pixmap->ReadPixel(3, 3), 0xff808080u);
}

TEST_F(FontScanTest, AMissingPictureRaisesTheSheetsLoadError) {
  try {
    TFontImage::New()->Load(platform::PixmapPtr(), 0, "A", 8, 8);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [FONTSHEET:TImageSheet.Load] Image pixmap can't be loaded.");
  }
}

// The game's three fonts as its start-up and launcher load them.
TEST_F(FontScanTest, TheGamesFontImagesCutEveryGlyphTheirTextsNeed) {
  const platform::PixmapPtr game = platform::LoadPixmap(MediaImage("game", "font_tavik.png"));
  ASSERT_NE(game, nullptr);
  const std::string game_set =
      "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xa1\xbf\xb4\xa8\xaf<";
  const FontPtr font = TFontImage::New()->Load(game, 130, game_set, 54, 54);
  EXPECT_EQ(font->_Height, 53);
  EXPECT_EQ(GlyphCount(*font), 54);
  std::vector<int> widths{35, 18};
  font->SetFixedWidth(widths);
  // Digits advance a steady 35, so the score counter does not jitter.
  EXPECT_EQ(font->GetTextWidth("0123456789", 0, DEFORM_FX()), 350);

  const platform::PixmapPtr intro = platform::LoadPixmap(MediaImage("intro", "intro_font.png"));
  ASSERT_NE(intro, nullptr);
  const std::string intro_set =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\xa1!,.:;\xbf?-\xa8";
  EXPECT_EQ(GlyphCount(*TFontImage::New()->Load(intro, 130, intro_set, 56, 56)), 73);

  const platform::PixmapPtr splash = platform::LoadPixmap(MediaImage("splash", "splash_font.png"));
  ASSERT_NE(splash, nullptr);
  const FontPtr launcher = TFontImage::New()->Load(splash, 256, "", 0, 0);
  // The X of each half, which characters without a glyph measure.
  ASSERT_NE(launcher->ImageSheet->ImageIndex[56], nullptr);
  ASSERT_NE(launcher->ImageSheet->ImageIndex[184], nullptr);
  for (const int half : {1, 2}) {
    launcher->SetCharset(half);
    const platform::PixmapPtr label = launcher->GrabMe(1, "ONLINE HIGHSCORE");
    int opaque = 0;
    for (int y = 0; y < label->Height(); ++y) {
      for (int x = 0; x < label->Width(); ++x) opaque += (label->ReadPixel(x, y) >> 24) != 0;
    }
    EXPECT_GT(opaque, 50) << "half " << half;
  }
}

}  // namespace
}  // namespace vexel
