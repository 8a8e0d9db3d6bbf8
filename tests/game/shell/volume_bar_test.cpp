// The volume bar: its ten rising blocks and their shadows, the lit and
// muted colours, where the mouse touches it, and its life on the layers.
#include "game/shell/volume_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/layer.h"
#include "tests/support/frame_driver.h"

namespace tavik {
namespace {

// The height of a shape's polygons.
float PolyHeight(const vexel::tShapeClass& shape) {
  // Sentinels far outside any coordinate, so the first y value replaces both.
  float low = 1e9f, high = -1e9f;
  for (const vexel::Polygon& polygon : *shape._Polys) {
    // Polygons hold flat x, y pairs, so the odd indices are the y coordinates.
    for (std::size_t i = 1; i < polygon.size(); i += 2) {
      low = std::min(low, polygon[i]);
      high = std::max(high, polygon[i]);
    }
  }
  return high - low;
}

class VolumeBarTest : public ::testing::Test {
 protected:
  // Layer 9 is made current so every shape a test creates lands on it, as the _Layer checks and
  // layer 9's entity list expect.
  VolumeBarTest() { vexel::SetLayer(9); }
  vexel::testing::FrameDriver driver;
};

TEST_F(VolumeBarTest, TenBlocksRiseFromLeftToRightOnOneBottomLine) {
  // The last argument 0 asks for no shadows, so the entity list holds only the ten blocks.
  const AudioBarPtr bar = TAudioBar::CreateBar(500, 300, 150, 40, 0.5f, 0);
  ASSERT_EQ(bar->Bars.size(), 10u);
  EXPECT_TRUE(bar->Shadows.empty());
  EXPECT_EQ(bar->BlockWidth, 10);
  EXPECT_EQ(bar->Entities->size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const auto& block = bar->Bars[i];
    EXPECT_NEAR(PolyHeight(*block), 40 * (0.5f + 0.05f * i), 0.01f) << i;
    // _Y plus half the height comes to 320 for every block, so the bottoms line up whatever each
    // block's height.
    EXPECT_NEAR(block->_Y + PolyHeight(*block) / 2, 320, 0.01f) << i;
    // x0 = int(500 - 140 * 0.5), 140 / 9 apart.
    EXPECT_NEAR(block->_X, 430 + i * 140.0f / 9, 0.001f) << i;
    // Blocks are made hidden and stay so until Show.
    EXPECT_EQ(block->_Visible, 0);
    EXPECT_EQ(block->_Layer.lock()->_ID, 9);
  }
}

TEST_F(VolumeBarTest, ShadowsLieBeneathTheirBlocksTwoPixelsOff) {
  const AudioBarPtr bar = TAudioBar::CreateBar(500, 300, 150, 40, 1, 1);
  ASSERT_EQ(bar->Shadows.size(), 10u);
  EXPECT_EQ(bar->Entities->size(), 20u);
  // Snapshot gives the layer's entity order. Each shadow must come before its block so that it
  // lies beneath it.
  const std::vector<vexel::EntityPtr> order = vexel::GetLayer(9)->_EntityList.Snapshot();
  for (int i = 0; i < 10; ++i) {
    const auto& shadow = bar->Shadows[i];
    EXPECT_EQ(shadow->_X, bar->Bars[i]->_X + 2);
    EXPECT_EQ(shadow->_Y, bar->Bars[i]->_Y + 2);
    EXPECT_EQ(shadow->_RGB, (vexel::RGBColor{0, 0, 0}));
    EXPECT_FLOAT_EQ(shadow->_Alpha, 0.5f);
    EXPECT_NEAR(PolyHeight(*shadow), 40, 0.01f);
    EXPECT_LT(std::find(order.begin(), order.end(), shadow), std::find(order.begin(), order.end(), bar->Bars[i]));
  }
  // Changing the distance moves the shadows that already exist.
  bar->SetShadowDistance(5);
  EXPECT_EQ(bar->Shadows[3]->_X, bar->Bars[3]->_X + 5);
}

TEST_F(VolumeBarTest, BlocksUpToTheLevelAreLitAndMutedOnesDimmed) {
  const AudioBarPtr bar = TAudioBar::CreateBar(500, 300, 150, 40, 1, 0);
  struct Case {
    int level, muted;
    // Unlit and lit alphas; the colours are 200, 100, 10 unlit, 100, 50, 255 lit.
    int unlitAlpha, litAlpha;
    int storedLevel, lit;
    vexel::RGBColor unlitColour, litColour;
    float unlitShown, litShown;
  };
  // Levels are clamped: 12 is stored as 9 with all ten lit, and -3 as 0 with none lit. Muting at
  // full alpha scales the colours by 0.7 (255 gives 179). At alphas 102 and 204 the muted blocks
  // keep their colours and are shown at 0.1 and 0.5.
  const std::vector<Case> cases = {
      {4, 0, 255, 255, 4, 5, {200, 100, 10}, {100, 50, 255}, 1, 1},
      {12, 0, 255, 255, 9, 10, {200, 100, 10}, {100, 50, 255}, 1, 1},
      {-3, 0, 255, 255, 0, 0, {200, 100, 10}, {100, 50, 255}, 1, 1},
      {4, 1, 255, 255, 4, 5, {140, 70, 7}, {70, 35, 179}, 1, 1},
      {4, 1, 102, 204, 4, 5, {200, 100, 10}, {100, 50, 255}, 0.1f, 0.5f},
  };
  for (const Case& c : cases) {
    // SetGradient takes the lit colour first, each as alpha, red, green, blue.
    bar->SetGradient({c.litAlpha, 100, 50, 255}, {c.unlitAlpha, 200, 100, 10});
    bar->Update(c.level, c.muted);
    EXPECT_EQ(bar->Level, c.storedLevel);
    for (int i = 0; i < 10; ++i) {
      const bool lit = i < c.lit;
      EXPECT_EQ(bar->Bars[i]->_RGB, lit ? c.litColour : c.unlitColour) << c.level << "/" << c.muted << " " << i;
      EXPECT_NEAR(bar->Bars[i]->_Alpha, lit ? c.litShown : c.unlitShown, 0.001f) << c.level << " " << i;
    }
  }
}

TEST_F(VolumeBarTest, AnUpdateBeforeTheColoursAreSetLeavesTheBlocksAsMade) {
  const AudioBarPtr bar = TAudioBar::CreateBar(500, 300, 150, 40, 1, 0);
  std::vector<std::pair<vexel::RGBColor, float>> made;
  // Records the colour and alpha that CreateBar gave each block, to compare after an Update made
  // before any SetGradient.
  for (const auto& block : bar->Bars) made.emplace_back(block->_RGB, block->_Alpha);
  bar->Update(5, 1);
  for (std::size_t i = 0; i < bar->Bars.size(); ++i) {
    EXPECT_EQ(bar->Bars[i]->_RGB, made[i].first) << i;
    EXPECT_EQ(bar->Bars[i]->_Alpha, made[i].second) << i;
  }
}

TEST_F(VolumeBarTest, TheTouchedPlaceGivesALevelAndOutsideGivesNothing) {
  const AudioBarPtr bar = TAudioBar::CreateBar(500, 300, 150, 40, 0.5f, 0);
  // The box: x from 430 - 8 over 160, y from the last block's top part over 50.
  const float left = 430 - 8;
  const float top = bar->Bars[9]->_Y - 24;
  struct Case {
    float x, y;
    float result;
  };
  // The result is the fraction across the 160-wide box: 80 in gives 0.5. The left and top edges
  // give 0, and so do x at 160 and y at 50.
  const std::vector<Case> cases = {
      {left + 0.01f, top + 10, 0.09999f}, {left, top + 10, 0},     {left + 80, top + 10, 0.5f},
      {left + 159.9f, top + 10, 159.9f / 160}, {left + 160, top + 10, 0}, {left + 80, top, 0},
      {left + 80, top + 49.9f, 0.5f},     {left + 80, top + 50, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(bar->CheckCollision(c.x, c.y), c.result, 0.0001f) << c.x - left << ", " << c.y - top;
  }
  // Just inside the left edge the result is just under 0.1, so scaling by 10 and truncating gives
  // level 0.
  EXPECT_EQ(static_cast<int>(bar->CheckCollision(left + 0.01f, top + 10) * 10), 0);
}

TEST_F(VolumeBarTest, ShowHideAndRemoveReachEveryShape) {
  const AudioBarPtr bar = TAudioBar::CreateBar(500, 300, 150, 40, 1, 1);
  // The shapes stay hidden after the first Frames call and are visible after the second.
  bar->Show(100);
  driver.Frames(5, 10);
  EXPECT_EQ(bar->Bars[0]->_Visible, 0);
  driver.Frames(10, 10);
  EXPECT_NE(bar->Bars[0]->_Visible, 0);
  EXPECT_NE(bar->Shadows[9]->_Visible, 0);
  // Hide reaches the shadows as well as the blocks.
  bar->Hide();
  EXPECT_EQ(bar->Shadows[9]->_Visible, 0);
  // Holds a block past Remove so its removed flag can still be read.
  const auto block = bar->Bars[0];
  bar->Remove();
  EXPECT_EQ(block->Removed(), 1);
  // Remove takes every block and shadow off the layer and drops the entity list.
  EXPECT_TRUE(vexel::GetLayer(9)->_EntityList.Empty());
  EXPECT_EQ(bar->Entities, nullptr);
  EXPECT_TRUE(bar->Bars.empty());
  // A removed bar is touched nowhere and has nothing to update.
  EXPECT_EQ(bar->CheckCollision(500, 300), 0);
  // After removal, Update and a second Remove are expected to find nothing to act on.
  bar->Update(5, 0);
  bar->Remove();
}

}  // namespace
}  // namespace tavik
