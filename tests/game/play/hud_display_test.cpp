/*
 * Tests the display's score counter and heart row on their own, with no world or player: a frame
 * driver moves time on, a blank 512 by 512 sheet gives the HEARTIMAGE, and a fixed seed makes the
 * score's random split repeat. The score keeps its total split over Value1 to Value3, which
 * Value() rebuilds, and a shown count that Update moves toward the total by ScoreStep, shown as
 * eight digits. The life keeps Value and a LifeBar of hearts on layer 4, three energy points to a
 * heart, and Settle lets their pop-in and flash effects finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/error.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/random.h"
#include "engine/text/text.h"
#include "game/play/layer_of.h"
#include "game/play/player_life.h"
#include "game/play/player_score.h"
#include "game/shell/program_values.h"
#include "tests/support/frame_driver.h"

namespace tavik::testing {
namespace {

class HudDisplayTest : public ::testing::Test {
 protected:
  HudDisplayTest() {
    // A fixed seed gives the same random split of the score on every run.
    vexel::platform::SeedRandom(31337);
    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", vexel::platform::CreatePixmap(512, 512), -1, 0);
    LogoSheet->SetImage("HEARTIMAGE", 0, 0, 32, 32);
    // The first heart sits at (35, 32) with flag 2; each later heart is 38 to its right.
    life.SetPosition(35, 32, 2);
  }
  ~HudDisplayTest() override { LogoSheet = nullptr; }

  // Long enough for every pop-in, flash and removal to finish.
  void Settle() { driver.Frames(60); }

  std::vector<float> Scales() const {
    std::vector<float> scales;
    for (const auto& heart : life.LifeBar) scales.push_back(heart->_ScaleX);
    return scales;
  }

  // Counts every entity on layer 4, the display layer the hearts are put on.
  static int HeartsOnLayer() { return vexel::GetLayer(4)->_EntityList.Size(); }

  vexel::testing::FrameDriver driver;
  TPlayerScore score;
  TPlayerLife life;
};

TEST_F(HudDisplayTest, TheScoreIsSplitAtRandomButAlwaysRebuildsItsTotal) {
  score.AddScore(4);
  EXPECT_EQ(score.Value1, 0);
  EXPECT_EQ(score.Value2, 0);
  // The first 4 points all go to Value3; after one more, Value1 is 3 or 4, Value2 is 1 and Value3
  // is 5 minus Value1.
  EXPECT_EQ(score.Value3, 4);
  score.AddScore(1);
  EXPECT_TRUE(score.Value1 == 3 || score.Value1 == 4) << score.Value1;
  EXPECT_EQ(score.Value2, 1);
  EXPECT_EQ(score.Value3, 5 - score.Value1);
  int total = 5;
  for (int n : {10, 25, 1000, 5000, 123456, 7, 99999999}) {
    score.AddScore(n);
    total += n;
    EXPECT_EQ(score.Value(), total);
    // After each addition Value1 is expected to stay at least 3 while Value() still gives the
    // running total.
    EXPECT_GE(score.Value1, 3);
  }
}

TEST_F(HudDisplayTest, TheCounterRunsUpByItsStepAndStopsAtTheScore) {
  score.SetFont(nullptr);
  score.SetScoreStep(10);
  score.AddScore(25);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    score.Update();
    shown.push_back(score.Text->Text);
  }
  // From 0 toward 25 in steps of 10: 10, 20, then 25 instead of 30, then it stays at 25.
  EXPECT_EQ(shown, (std::vector<std::string>{"00000010", "00000020", "00000025", "00000025"}));
  // With no SetPosition the text has flag 4, the same value Remove restores.
  EXPECT_EQ(score.Text->Flags, 4);
}

TEST_F(HudDisplayTest, TheCounterRunsDownToALowerScore) {
  score.SetFont(nullptr);
  score.SetScoreStep(10);
  score.AddScore(45);
  for (int i = 0; i < 10; ++i) score.Update();
  // After the count has reached 45, a drop to 25 runs down by the step: 35, then 25.
  score.AddScore(-20);
  score.Update();
  EXPECT_EQ(score.Text->Text, "00000035");
  score.Update();
  EXPECT_EQ(score.Text->Text, "00000025");
}

TEST_F(HudDisplayTest, TheCounterShowsItsLastEightDigits) {
  score.SetFont(nullptr);
  score.SetPosition(1008, 40, 12);
  score.AddScore(123456789);
  // The count fields are set straight to the value fields so the text shows the total at once;
  // 123456789 has nine digits and only the last eight are shown.
  score.Count1 = score.Value1, score.Count2 = score.Value2, score.Count3 = score.Value3;
  score.UpdateText();
  EXPECT_EQ(score.Text->Text, "23456789");
  EXPECT_EQ(score.Text->_X, 1008);
  EXPECT_EQ(score.Text->Flags, 12);
}

TEST_F(HudDisplayTest, AStepBelowOneIsOne) {
  for (int n : {0, -5, 1}) {
    score.SetScoreStep(n);
    // 0 and -5 become 1, and 1 stays 1.
    EXPECT_EQ(score.ScoreStep, 1) << n;
  }
  score.SetScoreStep(10);
  EXPECT_EQ(score.ScoreStep, 10);
}

TEST_F(HudDisplayTest, RemoveClearsTheDisplayAndKeepsTheTextForReuse) {
  score.SetFont(nullptr);
  score.SetScoreStep(10);
  score.SetPosition(1008, 40, 12);
  score.AddScore(500);
  const auto text = score.Text;
  // Remove zeroes the score and its count, resets the step to 1 and the flags to 4 and leaves
  // nothing on layer 4; a later SetFont keeps the same text object, now showing zeros.
  score.Remove();
  EXPECT_EQ(score.Value(), 0);
  EXPECT_EQ(score.ScoreCount(), 0);
  EXPECT_EQ(score.ScoreStep, 1);
  EXPECT_EQ(score.Flags, 4);
  EXPECT_EQ(HeartsOnLayer(), 0);
  score.SetFont(nullptr);
  EXPECT_EQ(score.Text, text);
  EXPECT_EQ(score.Text->Text, "00000000");
}

// The score's own font loader, which the game leaves unused: the text is
// made, given the loaded font, put on layer 4 at the score's place and shows
// the counter.
TEST_F(HudDisplayTest, LoadFontGivesTheScoreAFontOfItsOwnOnTheDisplayLayer) {
  const std::string file =
      (std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets/media/game/image/font_tavik.png").string();
  vexel::TLoader::ToLoad("FONT", file);
  vexel::TLoader::LoadAll("FONT", false);
  const std::string set = "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xa1\xbf\xb4\xa8\xaf<";
  score.SetPosition(1008, 40, 12);
  score.SetScoreStep(10);
  score.AddScore(25);
  // One update before the load moves the count to 10 of 25, so the new text is expected to show
  // 00000010.
  score.Update();
  EXPECT_EQ(score.LoadFont(file, 130, set, 54, 54), 0);
  ASSERT_NE(score.Text, nullptr);
  ASSERT_NE(score.Text->Font, nullptr);
  EXPECT_EQ(score.Text->Font->_Height, 53);
  EXPECT_EQ(LayerOf(*score.Text), 4);
  EXPECT_FLOAT_EQ(score.Text->_X, 1008);
  EXPECT_FLOAT_EQ(score.Text->_Y, 40);
  EXPECT_EQ(score.Text->Text, "00000010");
  EXPECT_EQ(score.Text->Flags, 12);
  EXPECT_GT(score.Text->TextWidth, 0) << "measured in the loaded font";

  const vexel::TextPtr made = score.Text;
  score.LoadFont(file, 130, set, 54, 54);
  EXPECT_EQ(score.Text, made) << "a second load keeps the text";
  // A file that does not exist is expected to throw vexel::Error.
  EXPECT_THROW(score.LoadFont("media\\nowhere\\font.png", 130, "A", 8, 8), vexel::Error);
  vexel::TLoader::RemoveAll("FONT");
}

TEST_F(HudDisplayTest, EnergyIsShownAsHeartsOfThreePoints) {
  struct Case {
    int energy;
    std::vector<float> scales;
  } cases[] = {
      {9, {1, 1, 1}}, {8, {1, 1, 0.8f}}, {7, {1, 1, 0.6f}}, {3, {1}}, {0, {}},
  };
  for (const auto& c : cases) {
    life.SetLife(c.energy);
    Settle();
    EXPECT_EQ(life.Value, c.energy);
    ASSERT_EQ(life.LifeBar.size(), c.scales.size()) << c.energy;
    for (std::size_t i = 0; i < c.scales.size(); ++i) {
      EXPECT_FLOAT_EQ(life.LifeBar[i]->_ScaleX, c.scales[i]) << c.energy << " heart " << i;
      EXPECT_EQ(life.LifeBar[i]->_X, 35 + 38 * static_cast<int>(i));
      EXPECT_EQ(life.LifeBar[i]->_Visible, 1);
    }
    EXPECT_EQ(HeartsOnLayer(), static_cast<int>(c.scales.size())) << c.energy;
  }
}

TEST_F(HudDisplayTest, HeartsPopIn100MsApart) {
  life.Reset();
  ASSERT_EQ(life.LifeBar.size(), 3u);
  std::vector<int> shownAt(3, -1);
  for (int ms = 0; ms <= 400; ms += 10) {
    for (int i = 0; i < 3; ++i) {
      if (shownAt[i] < 0 && life.LifeBar[i]->_Visible) shownAt[i] = ms;
    }
    driver.Frame(10);
  }
  EXPECT_LT(shownAt[0], shownAt[1]);
  // Within 10 ms of 100, since visibility is sampled only every 10 ms.
  EXPECT_NEAR(shownAt[1] - shownAt[0], 100, 10);
  EXPECT_NEAR(shownAt[2] - shownAt[1], 100, 10);
}

TEST_F(HudDisplayTest, HeartsRunLeftwardWhenAlignedLeft) {
  life.SetPosition(500, 32, 4);
  life.SetLife(9);
  // Flag 4 runs the hearts leftward: the third heart sits at 500 - 2 × 38 = 424.
  EXPECT_EQ(life.LifeBar[2]->_X, 500 - 76);
}

TEST_F(HudDisplayTest, TouchesShrinkTheLastHeartThenTakeIt) {
  life.SetLife(9);
  Settle();
  // Each touch takes one point from 9: 8 shrinks the last heart to 0.8, 7 to 0.6, and 6 leaves two
  // full hearts with the third gone from the layer.
  const std::vector<std::vector<float>> after = {{1, 1, 0.8f}, {1, 1, 0.6f}, {1, 1}};
  for (const auto& scales : after) {
    life.AddLife(-1);
    Settle();
    EXPECT_EQ(Scales(), scales);
    EXPECT_EQ(HeartsOnLayer(), static_cast<int>(scales.size()));
  }
  EXPECT_EQ(life.Value, 6);
  // The red flash has faded back to white.
  EXPECT_EQ(life.LifeBar[1]->_RGB, (vexel::RGBColor{255, 255, 255}));
  EXPECT_FLOAT_EQ(life.LifeBar[1]->_Alpha, 1.0f);
}

TEST_F(HudDisplayTest, AToxicTouchEmptiesEveryHeart) {
  life.SetLife(2);
  Settle();
  life.AddLife(-999);
  // The value is not held at 0: 2 - 999 = -997; the bar empties at once and the hearts leave the
  // layer once settled.
  EXPECT_EQ(life.Value, -997);
  EXPECT_TRUE(life.LifeBar.empty());
  Settle();
  EXPECT_EQ(HeartsOnLayer(), 0);
}

TEST_F(HudDisplayTest, TheHeartItemFillsThePartialHeartAndRoundsDown) {
  life.SetLife(7);
  Settle();
  // 7 + 3 = 10 rounds down to 9, three full hearts; then 9 + 4 = 13 rounds down to 12, a fourth
  // heart.
  life.AddLifeRounded(3);
  Settle();
  EXPECT_EQ(life.Value, 9);
  EXPECT_EQ(Scales(), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(HeartsOnLayer(), 3);
  life.AddLifeRounded(4);
  Settle();
  EXPECT_EQ(life.Value, 12);
  EXPECT_EQ(HeartsOnLayer(), 4);
}

// A heart cut from the row must not stay behind on the display.
TEST_F(HudDisplayTest, RoundingDownTakesTheCutHeartOffTheDisplay) {
  life.SetLife(7);
  Settle();
  // 7 + 0 rounds down to 6, and the partial third heart leaves both the bar and the layer.
  life.AddLifeRounded(0);
  Settle();
  EXPECT_EQ(life.Value, 6);
  EXPECT_EQ(HeartsOnLayer(), 2);
}

}  // namespace
}  // namespace tavik::testing
