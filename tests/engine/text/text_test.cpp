// Text entities: measuring once a font is set, drawing their lines at
// _X, _Y through the layers on both back ends, copies, what keeps a text
// from drawing, and the ripple that moves their grid.
#include "engine/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/text/font_scene.h"

namespace vexel {
namespace {

using testing::BarFont;
using testing::FontScene;
using testing::Join;
using testing::LitColumns;
using testing::LitRows;
using testing::Range;
using testing::SheetScene;

// "A" 7 wide and 15 high.
FontPtr Font() { return BarFont("A", {{0, 7}}, 8, 16); }

TextPtr Placed(const FontPtr& font, const std::string& text, int lineSpace, float x, float y) {
  TextPtr t = TText::New();
  t->Font = font;
  t->SetText(lineSpace, text, 0);
  t->_X = x, t->_Y = y;
  t->AttachToLayer(1);
  return t;
}

using TextMeasureTest = SheetScene;

TEST_F(TextMeasureTest, ATextIsMeasuredOnceItHasAFont) {
  const TextPtr t = TText::New();
  EXPECT_EQ(t->Splitter.deformx, 50);
  EXPECT_EQ(t->Splitter.deformy, 50);
  t->SetText(10, "AA", kFontShadow);
  EXPECT_EQ(t->Text, "AA");
  EXPECT_EQ(t->LineSpace, 10);
  EXPECT_EQ(t->Flags, kFontShadow);
  EXPECT_EQ(t->TextWidth, 0);
  EXPECT_EQ(t->TextHeight, 0);

  t->Font = Font();
  t->SetText(10, "AA\rA", kFontItalic);
  // The whole text as one line: the carriage return advances like a
  // missing character (this font has no X, so by nothing).
  EXPECT_EQ(t->TextWidth, 21);
  EXPECT_EQ(t->TextHeight, 15);

  // Without a font the measures keep their values.
  const TextPtr other = TText::New();
  other->TextWidth = 5;
  other->SetText(0, "AAAA", 0);
  EXPECT_EQ(other->TextWidth, 5);
}

TEST_F(TextMeasureTest, LoadFontRaisesTheLoadersErrorForAMissingPicture) {
  const TextPtr t = TText::New();
  try {
    t->LoadFont("media\\nowhere\\font.png", 130, "A", 8, 8);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [TLoader] Image media\\nowhere\\font.png not found.");
  }
  EXPECT_EQ(t->Font, nullptr);
}

TEST_F(TextMeasureTest, ATextsGridTakesMemoryOnlyOnceAnEffectMovesIt) {
  const TextPtr t = TText::New();
  EXPECT_EQ(t->Splitter.deformx, 50);
  EXPECT_EQ(t->Splitter.deformy, 50);
  EXPECT_TRUE(t->Splitter.deform.empty()) << "an unmoved grid is left unmade";
  t->Fx_Disturb(2, 0.1f, 1, -1, 0);
  road_.Frames(1, 25);
  ASSERT_EQ(t->Splitter.deform.size(), 50u);
  ASSERT_EQ(t->Splitter.deform[49].size(), 50u);
  EXPECT_NE(t->Splitter.deform[49][49], DeformCell{});
  t->Remove();
}

TEST_F(TextMeasureTest, ARippleMovesTheGridOneCycleASecondAtSpeedOne) {
  const TextPtr t = TText::New();
  const FxPtr ripple = t->Fx_Ripple(10, 4, 1, -1, 0);
  EXPECT_EQ(ripple->mode, "CUSTOM");
  // A quarter of a second: the phase is a quarter turn, so the first
  // column's left corners of every row sit a whole amplitude down.
  road_.Frames(10, 25);
  EXPECT_NEAR(ripple->f, 0.25, 1e-4);
  for (const int row : {0, 2, 49}) {
    EXPECT_NEAR(t->Splitter.deform[row][0][1], 10, 0.05) << row;
    EXPECT_NEAR(t->Splitter.deform[row][0][7], 10, 0.05) << row;
  }
  road_.Frames(30, 25);
  EXPECT_NEAR(std::remainder(ripple->f, 1.0), 0, 1e-4);
}

// Texts sit a quarter pixel below whole rows, so that no glyph edge runs
// through a pixel centre, where the back ends may round apart.
using TextDrawTest = FontScene;

TEST_P(TextDrawTest, ThreeLinesDrawLineSpaceApartAtTheTextsPosition) {
  const TextPtr t = Placed(Font(), "A\rA\rA", 30, 100, 100.25f);
  // An offset moves sprites, not texts.
  t->_OffsetX = 50;
  t->_Xend = 150;
  const platform::PixmapPtr frame = DrawScene();
  EXPECT_EQ(LitRows(*frame, 103, 80, 180),
            Join(Join(Range(93, 108), Range(123, 138)), Range(153, 168)));
  EXPECT_EQ(LitColumns(*frame, 100, 90, 170), Range(100, 107));
}

TEST_P(TextDrawTest, ACopySharesTheFontAndKeepsTheLineSpace) {
  const TextPtr source = Placed(Font(), "A\rA\rA", 30, 100, 100.25f);
  const auto copy = std::static_pointer_cast<TText>(source->Copy());
  EXPECT_EQ(copy->Font, source->Font);
  EXPECT_EQ(copy->TextWidth, 0);
  EXPECT_EQ(copy->Splitter.deformx, 50);
  source->_Visible = 0;
  copy->_X = 300;
  const platform::PixmapPtr frame = DrawScene();
  EXPECT_EQ(LitRows(*frame, 303, 80, 180),
            Join(Join(Range(93, 108), Range(123, 138)), Range(153, 168)));
  EXPECT_TRUE(LitRows(*frame, 103, 80, 180).empty());
}

TEST_P(TextDrawTest, AHiddenTransparentOrFontlessTextDrawsNothing) {
  const FontPtr font = Font();
  const std::vector<std::pair<const char*, std::function<void(TText&)>>> cases = {
      {"hidden", [](TText& t) { t._Visible = 0; }},
      {"alpha 0", [](TText& t) { t._Alpha = 0; }},
      {"no font", [](TText& t) { t.Font = nullptr; }},
  };
  for (const auto& [name, change] : cases) {
    const TextPtr t = Placed(font, "AAA", 0, 100, 100);
    change(*t);
    EXPECT_TRUE(LitColumns(*DrawScene(), 100, 0, 1024).empty()) << name;
    t->Remove();
  }
}

TEST_P(TextDrawTest, ALineLongerThanTheGridDrawsWhole) {
  // 60 glyphs on a 50-column grid moved 3 pixels down throughout.
  const TextPtr t = Placed(Font(), std::string(60, 'A'), 0, 10, 100.25f);
  for (auto& row : t->Splitter.Cells()) {
    for (DeformCell& cell : row) cell = {0, 3, 0, 3, 0, 3, 0, 3};
  }
  const platform::PixmapPtr frame = DrawScene();
  EXPECT_EQ(LitColumns(*frame, 100, 0, 1024), Range(10, 430));
  EXPECT_EQ(LitRows(*frame, 13, 80, 120), Range(96, 111));
  EXPECT_EQ(LitRows(*frame, 10 + 7 * 55 + 3, 80, 120), Range(93, 108));
}

INSTANTIATE_ON_BOTH_BACK_ENDS(TextDrawTest);

}  // namespace
}  // namespace vexel
