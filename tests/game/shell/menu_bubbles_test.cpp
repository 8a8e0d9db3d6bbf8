// The menus' bubbles: which kind each gets, where it starts and where it
// heads, drawn from the seeded generators.
#include "game/shell/menu_bubbles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/random.h"
#include "game/shell/rand_range.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik {
namespace {

using MenuBubblesTest = testing::EnemyScene;

// With a kind given, SpawnMenuBubble draws only the heading. Reseeding with the same seed makes
// RandRange repeat that draw: RandRange(-45, 45) - 90 gives a heading from -135 to -45.
TEST_F(MenuBubblesTest, AGivenKindIsPlacedAndOnlyItsHeadingIsDrawn) {
  vexel::platform::SeedRandom(99);
  EXPECT_EQ(SpawnMenuBubble(100.7f, 200.9f, EnemySmall, 300), 0);
  ASSERT_EQ(TEnemy::EnemyList().Size(), 1);
  const EnemyDataPtr bubble = TEnemy::First();
  EXPECT_EQ(bubble->UID, EnemySmall->UID);
  // The start is given in floats but lands on whole pixels: 100.7 becomes 100 and 200.9 becomes
  // 200.
  EXPECT_EQ(bubble->Sprite->_X, 100);
  EXPECT_EQ(bubble->Sprite->_Y, 200);
  EXPECT_EQ(bubble->Sprite->_Layer.lock()->_ID, 3);
  vexel::platform::SeedRandom(99);
  EXPECT_EQ(bubble->Angle, RandRange(-45, 45) - 90);

  // The 300 passed to SpawnMenuBubble keeps the bubble hidden at 280 and shows it by 320.
  Run(280);
  EXPECT_EQ(bubble->Sprite->_Visible, 0);
  Run(40);
  EXPECT_NE(bubble->Sprite->_Visible, 0);
}

TEST_F(MenuBubblesTest, WithoutAKindEachBubbleIsOneOfTheFourSizes) {
  vexel::platform::SeedRandom(5);
  // Forty bubbles with seed 5 are enough for all four sizes to come up, and every heading still
  // stays within -135 to -45.
  for (int i = 0; i < 40; ++i) SpawnMenuBubble(512, 384, nullptr, 0);
  std::set<std::string> kinds;
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& bubble) {
    kinds.insert(bubble->Label);
    EXPECT_GE(bubble->Angle, -135);
    EXPECT_LE(bubble->Angle, -45);
  });
  EXPECT_EQ(kinds, (std::set<std::string>{"BIG", "MEDIUM", "SMALL", "TINY"}));

  // The size is drawn before the heading: 1 is the biggest.
  TEnemy::RemoveAll();
  vexel::platform::SeedRandom(11);
  SpawnMenuBubble(512, 384, nullptr, 0);
  vexel::platform::SeedRandom(11);
  const EnemyDataPtr sizes[] = {EnemyBig, EnemyMedium, EnemySmall, EnemyTiny};
  // The replayed draws come in the spawn's order: first the size, used here as an index from 0,
  // then the heading.
  EXPECT_EQ(TEnemy::First()->UID, sizes[RandRange(1, 4) - 1]->UID);
  EXPECT_EQ(TEnemy::First()->Angle, RandRange(-45, 45) - 90);
}

}  // namespace
}  // namespace tavik
