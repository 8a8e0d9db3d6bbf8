// Spawning and the life of a live enemy: a level's rows at their fixed
// places heading for the centre, hidden until their delay and untouchable
// while they grow in, then drifting in a straight line and wrapping round
// the screen; expiry, loss of the sprite, pause and resume.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/level_data.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik::testing {
namespace {

using EnemySpawn = EnemyScene;

// The rows are read as kind index, x, y and heading in degrees. The 300 passed to SpawnBubbles
// acts as the delay before showing: at 100 ms every sprite is still hidden, and by 350 ms every
// one is shown.
TEST_F(EnemySpawn, LevelRowsSpawnAtTheirPlacesWithHeadingsWithinTwentyDegrees) {
  TLevelData level;
  // Off each side of the screen, each heading for the centre.
  level.EnemyData = {
      {3, 512, -100, 90}, {2, 1124, 384, 180}, {1, -100, 384, 0}, {0, 512, 868, 270}};
  TEnemy::SpawnBubbles(level, 300);

  // Enemies come out in row order, so live[i] pairs with EnemyData[i]. Matching the UID of
  // EnemyTypes[row[0]] shows that the first field is used as a registration index.
  ASSERT_EQ(TEnemy::EnemyList().Size(), 4);
  const auto live = TEnemy::EnemyList().Snapshot();
  for (std::size_t i = 0; i < live.size(); ++i) {
    const auto& row = level.EnemyData[i];
    EXPECT_EQ(live[i]->UID, TEnemy::EnemyTypes[row[0]]->UID);
    EXPECT_FLOAT_EQ(live[i]->Sprite->_X, static_cast<float>(row[1]));
    EXPECT_FLOAT_EQ(live[i]->Sprite->_Y, static_cast<float>(row[2]));
    // The heading may differ from the row's by as much as 20 degrees either way.
    EXPECT_LE(std::abs(live[i]->Angle - row[3]), 20);
    EXPECT_EQ(live[i]->Sprite->Removed(), 0);
    EXPECT_EQ(live[i]->Sprite->_Layer.lock()->_ID, 3);
  }
  Step(100);
  for (const auto& e : live) EXPECT_EQ(e->Sprite->_Visible, 0) << "shown before its delay";
  Step(250);
  for (const auto& e : live) EXPECT_EQ(e->Sprite->_Visible, 1);
}

// At heading 0 the bubble drifts along +x. Run(500) is 31 frames of 16 ms plus one of 4 ms, so the
// tiny kind's 80 units a second gives 40 units, within 1.5. Its y does not move.
TEST_F(EnemySpawn, GrownBubbleDriftsStraightAtItsSpeedAndWrapsPastOnePointTwoRadii) {
  const EnemyDataPtr bubble = GrownBubble(EnemyTiny, 900, 300, 0);
  const float x0 = bubble->Sprite->_X;
  const float y0 = bubble->Sprite->_Y;
  Run(500);
  EXPECT_NEAR(bubble->Sprite->_X - x0, 80 * 0.5f, 1.5f);
  EXPECT_NEAR(bubble->Sprite->_Y, y0, 0.01f);

  // Leaving on the right by more than 1.2 radii brings it back on the left.
  const float margin = 1.2f * EnemyTiny->Radius;
  while (bubble->Sprite->_X > 0) {
    Step(100);
    ASSERT_LE(bubble->Sprite->_X, 1024 + margin + 0.01f);
  }
  EXPECT_GE(bubble->Sprite->_X, -margin - 1);
  // Wrapping moves the same enemy; nothing is spawned or dropped.
  EXPECT_EQ(TEnemy::EnemyList().Size(), 1);
}

// After one frame the SCALETO effect is still running. The bubble keeps its 10, the bullet its 1
// and the player its 9, and the bullet's check against the player reports no hit.
TEST_F(EnemySpawn, GrowingBubbleIsUntouchable) {
  const EnemyDataPtr bubble = TEnemy::CreateBubble(500, 400, EnemyTiny, 0, 0, 1.0f);
  const PlayerPtr player = AddPlayer(500, 400, 20, 1, 0);
  const BulletPtr bullet = AddBullet(500, 400, 1, 1, 0);
  Step();
  ASSERT_TRUE(bubble->Sprite->Fx_Get("SCALETO"));
  EXPECT_EQ(bullet->CheckCollision(*player), 0);
  EXPECT_EQ(bubble->Life, 10);
  EXPECT_EQ(bullet->Life, 1);
  EXPECT_EQ(player->Life->Value, 9);
}

// The bullet kind lives past 3990 ms but not past 4010 ms. Removing the other sprite is enough for
// its record to go, and no player is needed for either death.
TEST_F(EnemySpawn, ExpiredOrSpritelessEnemyIsKilledWithoutAPlayer) {
  const EnemyDataPtr shot = TEnemy::CreateBubble(500, 400, EnemyDadozBullet, 90, 0, 1.0f);
  const EnemyDataPtr lost = TEnemy::CreateBubble(100, 100, EnemyTiny, 90, 0, 1.0f);
  lost->Sprite->Remove();
  Run(3990);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(lost.get()));
  EXPECT_TRUE(TEnemy::EnemyList().Contains(shot.get()));
  Step(20);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(shot.get()));
  EXPECT_EQ(shot->Duration, 0);
}

// The second Pause leaves PauseTime at the first call's time. Resume moves DurationTimer forward
// by the whole pause, here about 6000 ms, so the shot outlives 3000 more ms.
TEST_F(EnemySpawn, PauseKeepsItsFirstTimeAndResumeShiftsLifetimes) {
  const EnemyDataPtr shot = TEnemy::CreateBubble(500, 400, EnemyDadozBullet, 90, 0, 1.0f);
  Step();
  const int started = shot->DurationTimer;
  const int pausedAt = Now();
  TEnemy::Pause("ALL");
  Step(1000);
  TEnemy::Pause("ALL");
  EXPECT_EQ(TEnemy::PauseTime, pausedAt);

  // Paused and not frozen: nobody is updated, so nothing expires.
  Step(5000);
  EXPECT_TRUE(TEnemy::EnemyList().Contains(shot.get()));
  TEnemy::Resume("ALL");
  EXPECT_EQ(TEnemy::PauseTime, 0);
  EXPECT_EQ(shot->DurationTimer, started + (Now() - pausedAt));
  Run(3000);
  EXPECT_TRUE(TEnemy::EnemyList().Contains(shot.get()));
}

// The player starts away at 100,100 so the first frame has no touch. While frozen, the toxic
// behaviour does not set ToxicTurnTime, yet the touch check still runs once the player is moved
// onto the bubble.
TEST_F(EnemySpawn, FrozenEnemiesStillTouchButDoNotBehave) {
  const EnemyDataPtr toxic = GrownBubble(EnemyToxic, 500, 400, 0);
  const PlayerPtr player = AddPlayer(100, 100);
  TEnemy::Pause("ALL");
  TGameWorld::Mode |= TGameWorld::FROZEN;
  ToxicTurnTime = 0;
  Step();
  EXPECT_EQ(ToxicTurnTime, 0) << "a frozen toxic bubble turned";
  player->Sprite->Position(500, 400);
  Step();
  EXPECT_LT(player->Life->Value, 1);
}

// Find goes by the registered object. A copy of Big gives 0 rather than 3, while for Tiny 0 is
// also its own index. The two "TOXIC" labels at 4 and 8 share a name but not a UID.
TEST_F(EnemySpawn, KindsKeepTheirRegistrationIndicesThatSpawnRowsStore) {
  const char* labels[] = {"TINY",  "SMALL",       "MEDIUM",     "BIG",  "TOXIC",
                          "MOTTS", "MOTTSBULLET", "MOTTSTOXIC", "TOXIC"};
  ASSERT_EQ(TEnemy::EnemyTypes.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(TEnemy::EnemyTypes[i]->Label, labels[i]);
    EXPECT_EQ(TEnemy::Find(TEnemy::EnemyTypes[i]), i);
  }
  EXPECT_NE(EnemyToxic->UID, EnemyToxic2->UID) << "the two toxic kinds are told apart";
  EXPECT_EQ(TEnemy::Find(EnemyTiny->Copy()), 0) << "a copy is not a registered kind";
  EXPECT_EQ(TEnemy::Find(EnemyBig->Copy()), 0);
}

// Speed keeps only the truncated whole part, 33. The running MOVE effect gets 33.7 along heading
// 90, so its x part a is 0 and its y part b is 33.7.
TEST_F(EnemySpawn, SetSpeedRedirectsTheRunningDrift) {
  const EnemyDataPtr bubble = GrownBubble(EnemyMedium, 500, 400, 90);
  bubble->SetSpeed(33.7f);
  EXPECT_EQ(bubble->Speed, 33);
  const vexel::FxPtr move = bubble->Sprite->Fx_Get("MOVE");
  EXPECT_NEAR(move->a, 0, 1e-4);
  EXPECT_NEAR(move->b, 33.7f, 1e-4);
}

// RemoveAll also removes each sprite, and First() is null on the emptied list.
TEST_F(EnemySpawn, RemoveAllTakesSpritesAndRecords) {
  const EnemyDataPtr a = TEnemy::CreateBubble(100, 100, EnemyBig, 0, 0, 1.0f);
  const EnemyDataPtr b = TEnemy::CreateBubble(200, 100, EnemySmall, 0, 0, 1.0f);
  TEnemy::RemoveAll();
  EXPECT_TRUE(TEnemy::EnemyList().Empty());
  EXPECT_EQ(a->Sprite->Removed(), 1);
  EXPECT_EQ(b->Sprite->Removed(), 1);
  EXPECT_EQ(TEnemy::First(), nullptr);
}

}  // namespace
}  // namespace tavik::testing
