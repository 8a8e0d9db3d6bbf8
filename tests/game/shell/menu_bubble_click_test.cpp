// A click on a menu bubble: the first one under its point bursts as in
// play and feeds its label to the cheats; a new bubble enters from below
// only while fewer than ten are live.
#include "game/shell/menu_bubble_click.h"

#include <gtest/gtest.h>

#include "engine/platform/numbers.h"
#include "engine/platform/random.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik {
namespace {

using MenuBubbleClickTest = testing::EnemyScene;

int EnteringFromBelow() {
  int count = 0;
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& bubble) {
    if (bubble->Sprite && bubble->Sprite->_Y == 778) ++count;
  });
  return count;
}

TEST_F(MenuBubbleClickTest, TheBubbleUnderTheClickBurstsAndOnlyAFewLiveOnesGetCompany) {
  struct Case {
    int others;
    int entering;
  };
  // A big bubble splits in two: with 9 others that makes 11, with 1 only 3.
  for (const Case& c : {Case{1, 1}, Case{9, 0}}) {
    SCOPED_TRACE(c.others);
    TEnemy::RemoveAll();
    vexel::platform::SeedRandom(7);
    for (int i = 0; i < c.others; ++i) GrownBubble(EnemyTiny, 50 + 40 * i, 100, 0);
    const EnemyDataPtr target = GrownBubble(EnemyBig, 600, 400, 0);
    const float edge = target->CollisionRadius + 5;
    TCheatCodes cheats;

    EXPECT_EQ(ClickMenuBubble(vexel::Trunc(target->Sprite->_X + edge - 0.5f), vexel::Trunc(target->Sprite->_Y), &cheats), 1);
    TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& live) { EXPECT_NE(live, target); });
    EXPECT_EQ(cheats.Codes, (std::vector<std::string>{"BIG"}));
    EXPECT_EQ(EnteringFromBelow(), c.entering);
    EXPECT_EQ(TEnemy::EnemyList().Size(), c.others + 2 + c.entering);
  }
}

TEST_F(MenuBubbleClickTest, AClickBesideEveryBubbleBurstsNothing) {
  vexel::platform::SeedRandom(7);
  const EnemyDataPtr bubble = GrownBubble(EnemyBig, 600, 400, 0);
  EXPECT_EQ(ClickMenuBubble(vexel::Trunc(bubble->Sprite->_X + bubble->CollisionRadius + 7),
                            vexel::Trunc(bubble->Sprite->_Y), nullptr),
            0);
  EXPECT_EQ(TEnemy::EnemyList().Size(), 1);
}

}  // namespace
}  // namespace tavik
