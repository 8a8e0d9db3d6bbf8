// The screen fader on the headless frame road: when each style's covers
// start, cover the screen, and remove themselves, what the fades return,
// how the style word is read, and what InUse answers.
#include "game/shell/screen_fader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/scene/live_count.h"
#include "engine/images/shape.h"
#include "tests/support/frame_driver.h"

namespace tavik {
namespace {

using vexel::EntityPtr;
using vexel::GetLayer;
using vexel::TGlobalTimer;

// Each test first runs one frame and calls InUse, then takes the engine clock as the start from
// which At measures.
class ScreenFaderTest : public ::testing::Test {
 protected:
  ScreenFaderTest() {
    driver.Frame();
    // Covers a former test left in the fade list are off every layer now.
    TScreenFader::InUse();
    start = TGlobalTimer::CurrentTime;
  }

  // Runs 10 ms frames until the engine clock reads ms after the start.
  void At(int ms) {
    while (TGlobalTimer::CurrentTime - start < ms) {
      // The last frame is shortened so the clock lands exactly on ms; for ms 25 the frames are 10,
      // 10 and 5.
      driver.Frame(std::min(10, ms - (TGlobalTimer::CurrentTime - start)));
    }
  }

  // Every cover is looked for on layer 10, where the fader places them.
  std::vector<EntityPtr> Covers() const { return GetLayer(10)->_EntityList.Snapshot(); }

  // The cover centred at (x, y).
  EntityPtr CoverAt(float x, float y) const {
    for (const EntityPtr& cover : Covers()) {
      // The exact float compare works because cover centres lie on whole pixels such as 64 or 512.
      if (cover->_X == x && cover->_Y == y) return cover;
    }
    return nullptr;
  }

  vexel::testing::FrameDriver driver;
  int start = 0;
};

// covers is 1 for a simple fade and 63 for a blocky one. The blocky grid uses 128-pixel blocks,
// one past each edge: 9 columns by 7 rows over 1024 by 768, with centres from (64, 64) to (1088,
// 832).
struct FadeCase {
  const char* name;
  bool fadeIn;
  std::string style;
  int span, delay, chain;
  int result;
  // Ms after the call: the cover starts (fade-ins: shows), and leaves.
  int coverStart, removal;
  std::size_t covers;
};

class FadeTimingTest : public ScreenFaderTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTimingTest, CoversComeAndGoWhenTheResultSays) {
  const FadeCase& c = GetParam();
  const int result = c.fadeIn ? TScreenFader::CreateFadeIn(c.style, c.span, c.delay, c.chain)
                              : TScreenFader::CreateFadeOut(c.style, c.span, c.delay);
  EXPECT_EQ(result, c.result);
  ASSERT_EQ(Covers().size(), c.covers);
  EXPECT_EQ(TScreenFader::InUse(), 1);
  if (c.fadeIn) {
    // Checks each cover 10 ms before and after coverStart, then looks at the screen's centre for a
    // simple fade or the top-left block for a blocky one.
    At(c.coverStart - 10);
    for (const EntityPtr& cover : Covers()) EXPECT_EQ(cover->_Visible, 0);
    At(c.coverStart + 10);
    EXPECT_NE(CoverAt(c.covers == 1 ? 512 : 64, c.covers == 1 ? 384 : 64)->_Visible, 0);
  } else {
    // A fade-out is black from its first frame.
    for (const EntityPtr& cover : Covers()) EXPECT_NE(cover->_Visible, 0);
  }
  // The covers must all still stand 10 ms before removal and all be gone 10 ms after, with InUse
  // following them.
  At(c.removal - 10);
  EXPECT_EQ(Covers().size(), c.covers);
  EXPECT_EQ(TScreenFader::InUse(), 1);
  At(c.removal + 10);
  EXPECT_TRUE(Covers().empty());
  EXPECT_EQ(TScreenFader::InUse(), 0);
}

// In SimpleInAfterADelay the call returns 1100, the cover shows at the 100 ms delay and is gone by
// 1200. In ChainedInStartsAfterTheSpan the cover waits until 500, which is span plus delay.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeTimingTest,
    ::testing::Values(FadeCase{"SimpleInAfterADelay", true, "SIMPLE", 0, 100, 0, 1100, 100, 1200, 1},
                      FadeCase{"BlockyInShorterThanTheSpan", true, "BLOCKY", 1300, 500, 0, 200, 500, 1600, 63},
                      FadeCase{"BlockyInEndingWithTheSpan", true, "BLOCKY", 3000, 1000, 0, -100, 1900, 3000, 63},
                      FadeCase{"SimpleInExactlyAsLongAsTheSpan", true, "SIMPLE", 1300, 200, 0, -100, 200, 1300, 1},
                      FadeCase{"ChainedInStartsAfterTheSpan", true, "SIMPLE", 400, 100, 1, 1100, 500, 1600, 1},
                      FadeCase{"SimpleOut", false, "SIMPLE", 500, 500, 0, 1600, 1000, 2100, 1},
                      FadeCase{"BlockyOut", false, "BLOCKY", 2000, 500, 0, 1600, 2500, 3600, 63}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenFaderTest, ASimpleCoverFadesToBlackOverASecond) {
  TScreenFader::CreateFadeIn("SIMPLE", 0, 100, 0);
  const EntityPtr cover = CoverAt(512, 384);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->_RGB, (vexel::RGBColor{0, 0, 0}));
  EXPECT_EQ(cover->_Alpha, 0);
  // 600 ms is 500 ms into the one-second fade after the 100 ms delay, so alpha is near half.
  At(600);
  EXPECT_NEAR(cover->_Alpha, 0.5f, 0.03f);
  At(1110);
  EXPECT_FLOAT_EQ(cover->_Alpha, 1);
  // At full black the fade-in cover stays in place rather than removing itself.
  EXPECT_EQ(cover->Removed(), 0);
}

TEST_F(ScreenFaderTest, ASimpleFadeOutStaysBlackUntilItsSpanThenClears) {
  TScreenFader::CreateFadeOut("SIMPLE", 500, 500);
  const EntityPtr cover = CoverAt(512, 384);
  ASSERT_NE(cover, nullptr);
  // With span 500 and delay 500 the cover holds full black until 1000 ms, then clears over the
  // next second.
  At(990);
  EXPECT_FLOAT_EQ(cover->_Alpha, 1);
  At(1500);
  EXPECT_NEAR(cover->_Alpha, 0.5f, 0.03f);
  At(2010);
  EXPECT_FLOAT_EQ(cover->_Alpha, 0);
}

TEST_F(ScreenFaderTest, BlockyBlocksOpenSidewaysInTwoCheckerboardWaves) {
  TScreenFader::CreateFadeIn("BLOCKY", 0, 0, 0);
  // Column 0 and column 1 of the top row lie in different waves; the grid
  // reaches one block past the right and bottom edges.
  const EntityPtr first = CoverAt(64, 64);
  const EntityPtr second = CoverAt(192, 64);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(CoverAt(1088, 832), nullptr);
  EXPECT_EQ(CoverAt(1216, 64), nullptr);
  EXPECT_EQ(first->_ScaleX, 0);
  EXPECT_EQ(first->_ScaleY, 1);

  // The first wave widens ScaleX from 0 to 1 in about 400 ms, half at 200 and full by 450, while
  // the second wave's blocks stay hidden.
  At(200);
  EXPECT_NEAR(first->_ScaleX, 0.5f, 0.05f);
  EXPECT_EQ(first->_ScaleY, 1);
  EXPECT_EQ(second->_Visible, 0);
  At(450);
  EXPECT_FLOAT_EQ(first->_ScaleX, 1);
  EXPECT_EQ(second->_Visible, 0);
  // The second wave starts near 500 ms and is half open at 700.
  At(700);
  EXPECT_NE(second->_Visible, 0);
  EXPECT_NEAR(second->_ScaleX, 0.5f, 0.05f);
  At(910);
  EXPECT_FLOAT_EQ(second->_ScaleX, 1);
}

TEST_F(ScreenFaderTest, BlockyFadeOutClosesTheBlocksOntoTheirCentreLines) {
  TScreenFader::CreateFadeOut("BLOCKY", 0, 0);
  const EntityPtr first = CoverAt(64, 64);
  const EntityPtr second = CoverAt(192, 64);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_ScaleX, 1);
  // Fade-out runs the same waves in reverse, narrowing the blocks from 1 to 0.
  At(200);
  EXPECT_NEAR(first->_ScaleX, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(second->_ScaleX, 1);
  At(700);
  EXPECT_FLOAT_EQ(first->_ScaleX, 0);
  EXPECT_NEAR(second->_ScaleX, 0.5f, 0.05f);
}

TEST_F(ScreenFaderTest, OnlyTheWordBlockyInAnyCaseSelectsTheBlocks) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"blocky", 63}, {"Blocky", 63}, {"BLOCKY", 63}, {"SIMPLE", 1}, {"", 1}, {"BLOCKS", 1}};
  for (const auto& [style, covers] : cases) {
    // Clears layer 10 before each fade so that each count covers one fade only.
    GetLayer(10)->RemoveAll();
    TScreenFader::CreateFadeIn(style, 0, 0, 0);
    EXPECT_EQ(Covers().size(), covers) << "fade-in " << style;
    GetLayer(10)->RemoveAll();
    TScreenFader::CreateFadeOut(style, 0, 0);
    EXPECT_EQ(Covers().size(), covers) << "fade-out " << style;
  }
}

TEST_F(ScreenFaderTest, InUseAnswersNothingForAnEmptyListAndForgetsRemovedCovers) {
  EXPECT_EQ(TScreenFader::InUse(), 0);
  TScreenFader::CreateFadeIn("SIMPLE", 0, 0, 0);
  TScreenFader::CreateFadeOut("SIMPLE", 0, 500);
  At(1110);
  // The first cover is gone; the second still stands.
  EXPECT_EQ(Covers().size(), 1u);
  EXPECT_EQ(TScreenFader::InUse(), 1);
  At(1610);
  EXPECT_EQ(TScreenFader::InUse(), 0);
  // A second call after the list has emptied still answers 0.
  EXPECT_EQ(TScreenFader::InUse(), 0);
}

TEST_F(ScreenFaderTest, ANewFadeLetsGoOfTheCoversThatRemovedThemselves) {
  const int before = vexel::LiveCount<vexel::Shape>::Live();
  TScreenFader::CreateFadeOut("BLOCKY", 0, 0);
  At(1110);
  EXPECT_TRUE(Covers().empty());
  TScreenFader::CreateFadeOut("SIMPLE", 0, 0);
  // Creating the new fade releases the 63 blocky covers that had removed themselves, so exactly
  // one Shape more than before is alive.
  EXPECT_EQ(vexel::LiveCount<vexel::Shape>::Live(), before + 1) << "only the new cover is alive";
}

}  // namespace
}  // namespace tavik
