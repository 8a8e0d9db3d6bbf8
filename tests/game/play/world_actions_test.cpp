/*
 * Tests the banner actions EndWorld, StartLevel and StartBossLevel. Each action returns a time in
 * milliseconds and puts texts on layer 5. The fixture makes a fresh one-level world current.
 * Banners collects the live layer-5 texts, and the tests step the engine's frame driver, not the
 * world's update, to watch those texts move, show and remove themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/text/text.h"
#include "game/play/world_actions.h"
#include "game/play/world_data.h"
#include "game/shell/text_table.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {
namespace {

class WorldActionsTest : public WorldFixture {
 protected:
  // This sits on top of the reset the base fixture has already done, so every test starts with a
  // single empty level as the current world and level.
  WorldActionsTest() {
    world = TWorldData::New();
    level = std::make_shared<TLevelData>();
    world->AddLevel(level);
    TGameWorld::CurrentWorld = world;
    TGameWorld::CurrentLevel = level;
  }

  // The texts on the banner layer, in the order they were made. The actions
  // run outside the world's update, so the tests drive only engine frames.
  static std::vector<vexel::TextPtr> Banners() {
    std::vector<vexel::TextPtr> texts;
    for (const auto& thing : vexel::ThingList().Snapshot()) {
      auto text = std::dynamic_pointer_cast<vexel::TText>(thing);
      // Only texts that are not yet removed and are attached to layer 5 count. Sprites and texts
      // on other layers in the thing list are skipped.
      if (text && text->Removed() == 0 && text->_Layer.lock() == vexel::GetLayer(5)) {
        texts.push_back(text);
      }
    }
    return texts;
  }

  WorldPtr world;
  LevelPtr level;
};

TEST_F(WorldActionsTest, MotivationLinesStandFiftyPixelsApartAroundTheCentre) {
  // Lines stand 50 pixels apart around y 384, half of 768. Three words give 334, 384 and 434. One
  // word, or the empty string, gives a single line at 384.
  struct Case {
    const char* words;
    std::vector<float> ys;
  } cases[] = {
      {"ONE|TWO|THREE", {334, 384, 434}},
      {"ALONE", {384}},
      {"", {384}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    world->SetMotivationWords(c.words);
    // The returned time is 3750 whatever the number of lines.
    EXPECT_EQ(EndWorld(), 3750);
    const auto texts = Banners();
    ASSERT_EQ(texts.size(), c.ys.size());
    // These frames let each line settle into place before its y is read.
    for (int i = 0; i < 40; ++i) driver.Frame();
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_FLOAT_EQ(texts[i]->_Y, c.ys[i]);
    // Each removes itself when its show is over.
    for (int i = 0; i < 40; ++i) driver.Frame(100);
    EXPECT_TRUE(Banners().empty());
  }
}

TEST_F(WorldActionsTest, LevelBannersNameTheMachinesWorldAndLevel) {
  // Both numbers are set before StartLevel, which writes them into the banner texts.
  TGameWorld::WorldNumber = 3;
  TGameWorld::LevelNumber = 2;
  EXPECT_EQ(StartLevel(1000), 2000);
  const auto texts = Banners();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Text, GetText("WORLD") + " 3");
  EXPECT_EQ(texts[1]->Text, GetText("LEVEL") + " 2");
  // Hidden until the delay, then both meet above the centre.
  driver.Frame(500);
  EXPECT_EQ(texts[0]->_Visible, 0);
  for (int i = 0; i < 70; ++i) driver.Frame();
  EXPECT_EQ(texts[0]->_Visible, 1);
  EXPECT_FLOAT_EQ(texts[0]->_Y, 409);
  EXPECT_FLOAT_EQ(texts[1]->_Y, 359);
  EXPECT_FLOAT_EQ(texts[0]->_X, 512);
  EXPECT_FLOAT_EQ(texts[1]->_X, 512);
}

TEST_F(WorldActionsTest, TheBossBannerTurnsTwiceAndGoes) {
  EXPECT_EQ(StartBossLevel(1000), 2000);
  const auto texts = Banners();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text, GetText("DANGER!"));
  // After 3 seconds the wrapped rotation is back within 0.01 of zero.
  for (int i = 0; i < 30; ++i) driver.Frame(100);
  EXPECT_NEAR(vexel::tTHING::WrapAngle(texts[0]->Rot), 0, 0.01);
  for (int i = 0; i < 30; ++i) driver.Frame(100);
  EXPECT_TRUE(Banners().empty());
}

}  // namespace
}  // namespace tavik::testing
