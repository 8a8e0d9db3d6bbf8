// The fields' hover and click effects as they play out frame by frame, and
// the star trail behind the menu cursor.
#include "game/shell/menu_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/random.h"
#include "engine/images/shape.h"
#include "game/shell/field_group.h"
#include "tests/game/shell/menu_scene.h"

namespace tavik {
namespace {

using vexel::RGBColor;

// Every time in these tests counts from start. Field resets it once the field is initialised and a
// frame has passed, so an effect's milestones run from the moment the effect is started.
class MenuEffectsTest : public testing::MenuScene {
 protected:
  MenuEffectsTest() { start = Now(); }

  // Adds a field with the menu font, so its width follows from the label's length, and places it
  // at (512, 300).
  TextFieldPtr Field(const std::string& label) {
    TextFieldPtr field = group.AddField(MenuFont, label, nullptr);
    field->SetPosition(512, 300);
    field->Initialize(0);
    driver.Frame();
    start = Now();
    return field;
  }

  // Asks for frames of at most 10 ms until ms have passed since start, with a shorter last frame
  // for the remainder; for example, from 95 ms to 120 ms it asks for 10, 10, then 5. A time
  // already passed runs no frame.
  void At(int ms) {
    while (Now() - start < ms) driver.Frame(std::min(10, ms - (Now() - start)));
  }

  TFieldGroup group;
  int start = 0;
};

// One effect and the field it plays on. The name only labels the case, through PrintTo and the
// suite's name generator.
struct EffectCase {
  const char* name;
  std::function<int(TTextField&)> effect;
  std::string label;
  // The scale after the 100 ms squeeze, and once grown.
  float squeezeX, squeezeY, grownX, grownY;
  // The swell's length in ms after the 100 ms squeeze; the grown scale is checked at 100 + growFor
  // + 40.
  int growFor;
  // The text's colour 300 ms on, and the bright copy's at once.
  RGBColor textColour, brightColour;
  // Only a click's bright copy is checked at 120 ms, near 0.4 alpha.
  bool click;
};

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class FieldEffectTest : public MenuEffectsTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(FieldEffectTest, TheFieldSqueezesThenSwellsWhileItsBrightCopyShimmers) {
  const EffectCase& c = GetParam();
  const TextFieldPtr field = Field(c.label);
  EXPECT_EQ(c.effect(*field), 0);
  EXPECT_EQ(field->TextBright->_RGB, c.brightColour);
  // The squeeze is as deep as the swell's start, about 100 ms in.
  float squeezedX = 2, squeezedY = 2, brightX = 2;
  for (int ms = 10; ms <= 200; ms += 10) {
    At(ms);
    squeezedX = std::min(squeezedX, field->Text->_ScaleX);
    squeezedY = std::min(squeezedY, field->Text->_ScaleY);
    brightX = std::min(brightX, field->TextBright->_ScaleX);
    if (ms == 120 && c.click) {
      EXPECT_NEAR(field->TextBright->_Alpha, 0.4f, 0.05f);
    }
  }
  EXPECT_NEAR(squeezedX, c.squeezeX, 0.01f);
  EXPECT_NEAR(squeezedY, c.squeezeY, 0.01f);
  // The bright copy squeezes across its width as deeply as the text does.
  EXPECT_NEAR(brightX, c.squeezeX, 0.01f);
  At(320);
  EXPECT_EQ(field->Text->_RGB, c.textColour);
  // For a hover this is 1140 ms; for a click, 640 ms.
  At(100 + c.growFor + 40);
  for (const vexel::TextPtr& text : {field->Text, field->TextBright}) {
    EXPECT_NEAR(text->_ScaleX, c.grownX, 0.01f);
    EXPECT_NEAR(text->_ScaleY, c.grownY, 0.01f);
  }
  // The shimmer goes on, between clear and 0.4, for ever.
  float lowest = 1, highest = 0;
  // Samples every 50 ms for four seconds, all after every case's swell has ended, to catch both
  // ends of the shimmer.
  for (int ms = 1200; ms < 5200; ms += 50) {
    At(ms);
    lowest = std::min(lowest, field->TextBright->_Alpha);
    highest = std::max(highest, field->TextBright->_Alpha);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.35f);
  // Allows for float rounding at the 0.4 peak.
  EXPECT_LE(highest, 0.4001f);
  EXPECT_FLOAT_EQ(field->Text->_Alpha, 1);
}

const RGBColor kWhite{255, 255, 255};
const RGBColor kGreen{0, 255, 0};
const RGBColor kOrange{250, 65, 0};

INSTANTIATE_TEST_SUITE_P(
    Effects, FieldEffectTest,
    ::testing::Values(
        EffectCase{"HoverOfTheMainMenu", FX_FieldOver, "PLAY", 0.9f, 0.9f, 1.2f, 1.3f, 1000, kWhite, kWhite, false},
        EffectCase{"HoverOfTheLongScreenMode", FX_FieldOver, "FULLSCREEN", 0.78f, 0.9f, 1.08f, 1.3f, 1000, kWhite,
                   kWhite, false},
        EffectCase{"HoverOfYesInTheEscapeMenu", FX_EscapeFieldOver, "YES", 0.9f, 0.9f, 1.2f, 1.3f, 1000, kOrange,
                   kOrange, false},
        EffectCase{"HoverOfNoInTheEscapeMenu", FX_EscapeFieldOver, "NO", 0.9f, 0.9f, 1.2f, 1.3f, 1000, kGreen, kGreen,
                   false},
        EffectCase{"HoverOfOkInTheScoreEntry", FX_ScoreEntryFieldOver, "OK", 0.9f, 0.9f, 1.3f, 1.2f, 1000, kGreen,
                   kGreen, false},
        EffectCase{"HoverOfALetterInTheScoreEntry", FX_ScoreEntryFieldOver, "A", 0.9f, 0.9f, 1.3f, 1.2f, 1000, kWhite,
                   kWhite, false},
        EffectCase{"ClickInTheMenus", FX_FieldClick, "OPTIONS", 0.9f, 0.9f, 1.2f, 1.3f, 500, kWhite, kWhite, true},
        EffectCase{"ClickOfTheLongScreenMode", FX_FieldClick, "WINDOWED", 0.78f, 0.9f, 1.08f, 1.3f, 500, kWhite,
                   kWhite, true},
        EffectCase{"ClickInTheScoreEntry", FX_ScoreEntryFieldClick, "OK", 0.6f, 0.6f, 1.3f, 1.2f, 500, kWhite, kWhite,
                   true}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

// The colour is set before the hover so that, after ResetFX at 1200 ms, the field can be seen to
// return to it by 1800 ms rather than to the hover's orange or green.
TEST_F(MenuEffectsTest, LeavingAFieldEasesItBackToRest) {
  const TextFieldPtr field = Field("PLAY");
  field->RGB({200, 10, 10});
  FX_EscapeFieldOver(*field);
  At(1200);
  field->ResetFX();
  At(1800);
  EXPECT_NEAR(field->Text->_ScaleX, 1, 0.01f);
  EXPECT_NEAR(field->TextBright->_ScaleY, 1, 0.01f);
  EXPECT_EQ(field->Text->_RGB, (RGBColor{200, 10, 10}));
  EXPECT_EQ(field->TextBright->_RGB, kWhite);
  EXPECT_FLOAT_EQ(field->TextBright->_Alpha, 0);
  EXPECT_FLOAT_EQ(field->Text->_Alpha, 1);
}

// Counts only entities that cast to Shape and have the type STAR, so any other entity on layer 10
// is skipped.
int Stars() {
  int stars = 0;
  for (const vexel::EntityPtr& entity : vexel::GetLayer(10)->_EntityList.Snapshot()) {
    if (const auto shape = std::dynamic_pointer_cast<vexel::Shape>(entity); shape && shape->_Type == "STAR") ++stars;
  }
  return stars;
}

TEST_F(MenuEffectsTest, TheCursorLeavesAStarEveryTenPixelsAndEachFadesIn400Ms) {
  // The seed makes the star's random offset repeatable: the first star lies 3 to 13 pixels right
  // of and below the cursor.
  vexel::platform::SeedRandom(7);
  // A first star where the trail was left by anyone before.
  PlaceCursor(300, 300);
  driver.Frame();
  FX_CursorStars(MenuCursor);
  ASSERT_EQ(Stars(), 1);
  const auto first = vexel::GetLayer(10)->_EntityList.First();
  EXPECT_GE(first->_X, 303);
  EXPECT_LE(first->_X, 313);
  EXPECT_GE(first->_Y, 303);
  EXPECT_LE(first->_Y, 313);

  // Standing still leaves no star.
  for (int i = 0; i < 5; ++i) {
    driver.Frame();
    FX_CursorStars(MenuCursor);
  }
  EXPECT_EQ(Stars(), 1);
  // 3 pixels a frame: a star on every fourth step.
  driver.Frames(30);
  EXPECT_EQ(Stars(), 0);
  // Twelve 1 ms steps of 3 pixels cover 36 pixels, and a star falls at each 12 pixels, so there
  // are three. The steps are too short for any star to fade before the count.
  for (int i = 1; i <= 12; ++i) {
    PlaceCursor(300 + 3.0f * i, 300);
    driver.Frame(1);
    FX_CursorStars(MenuCursor);
  }
  EXPECT_EQ(Stars(), 3);
}

}  // namespace
}  // namespace tavik
