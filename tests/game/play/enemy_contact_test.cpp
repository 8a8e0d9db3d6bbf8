// An enemy touching the creature: both sides pay by the skin's and the
// enemy's rules, every frame they overlap, and only a steering, living
// creature with a colliding skin within reach is touched.
#include <gtest/gtest.h>

#include "tests/game/play/enemy_scene.h"

namespace tavik::testing {
namespace {

using EnemyContact = EnemyScene;

TEST_F(EnemyContact, TouchCostsBothSidesByTheSkinsRules) {
  const struct {
    const char* name;
    int skinHitMode;
    int enemyLife;  // after two frames of touching
    int energy;
    int hitCount;
  } cases[] = {
      {"a hurting skin acts like a bullet", 0, 10 - 2 * 3, 9 - 2, 2},
      {"a harmless skin leaves the enemy whole", 4, 10, 9 - 2, 0},
      {"an invulnerable skin costs no energy", 1, 10 - 2 * 3, 9, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEnemy::RemoveAll();
    TPlayer::PlayerList().Clear();
    const EnemyDataPtr bubble = GrownBubble(EnemyBig, 500, 400, 0);
    bubble->Sprite->Fx_Clear("MOVE");
    const PlayerPtr player =
        AddPlayer(bubble->Sprite->_X + 90, bubble->Sprite->_Y, 20, 3, c.skinHitMode);
    Step();
    Step();
    EXPECT_EQ(bubble->Life, c.enemyLife);
    EXPECT_EQ(player->Life->Value, c.energy);
    EXPECT_EQ(bubble->HitCount, c.hitCount);
  }
}

TEST_F(EnemyContact, BossTakesTouchDamageWithoutItsHitEffect) {
  const EnemyDataPtr boss = TEnemy::CreateBubble(500, 400, EnemyDadoz, 0, 0, 1.0f);
  const PlayerPtr player = AddPlayer(500, 400, 20, 5, 0);
  Step();
  EXPECT_EQ(boss->Life, 95);
  EXPECT_EQ(boss->HitCount, 0);
  EXPECT_EQ(player->Life->Value, 8);
}

TEST_F(EnemyContact, TouchKillGivesNoPoints) {
  const EnemyDataPtr tiny = GrownBubble(EnemyTiny, 500, 400, 0);
  const PlayerPtr player = AddPlayer(tiny->Sprite->_X, tiny->Sprite->_Y, 20, 10, 0);
  Step();
  EXPECT_FALSE(TEnemy::EnemyList().Contains(tiny.get()));
  EXPECT_EQ(player->Score->Value(), 0);
  EXPECT_EQ(player->Life->Value, 8);
}

TEST_F(EnemyContact, OnlyASteeringLivingCollidingCreatureWithinReachIsTouched) {
  // A whole-number radius puts the edge of reach on a whole distance.
  const EnemyDataPtr bubble = TEnemy::CreateBubble(500, 400, EnemyDadozBullet, 0, 0, 1.0f);
  Step();
  const float x = bubble->Sprite->_Xend;
  const float y = bubble->Sprite->_Yend;
  // Reach is the two radii; the distance is truncated first.
  const float reach = bubble->CollisionRadius + 20;
  const struct {
    const char* name;
    float dx;
    int animPaused;
    int energy;
    float skinRadius;
    int touched;
  } cases[] = {
      {"within reach once truncated", reach + 0.6f, 0, 9, 20, 1},
      {"past reach", reach + 1.2f, 0, 9, 20, 0},
      {"suspended", 0, 1, 9, 20, 0},
      {"out of energy", 0, 0, 0, 20, 0},
      {"skin that never collides", 0, 0, 9, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPlayer::PlayerList().Clear();
    const PlayerPtr player = AddPlayer(x + c.dx, y, c.skinRadius);
    player->AnimPaused = c.animPaused;
    player->Life->Value = c.energy;
    Step(0);
    EXPECT_EQ(bubble->CheckCollisionWith(*player), c.touched);
  }
}

}  // namespace
}  // namespace tavik::testing
