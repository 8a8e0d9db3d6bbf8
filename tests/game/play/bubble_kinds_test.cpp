// The bubble kinds: shrinking by their reduction tables, splitting into two
// of the next size, the smallest bursting, toxic bubbles' short life and the
// sounds of their deaths.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/numbers.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik::testing {
namespace {

// Every test shares one player, placed at (-500, -500) away from the bubbles at (500, 400). Each
// shot credits its points and kills to this player.
class BubbleKinds : public EnemyScene {
 protected:
  // A shot that reaches anywhere on the screen, so that it hits the enemy
  // it is aimed at.
  BulletPtr Shot(int damage, int hitMode = 0) {
    // PIERCE is always or-ed in and the life is 1000, so one shot can be fired into a bubble again
    // and again in a loop. The points are 0, so the score grows only by kills: 25 each in the
    // toxic test.
    return AddBullet(512, 384, damage, 1000, hitMode | TBullet::PIERCE, 0, 2000);
  }
  PlayerPtr player_ = AddPlayer(-500, -500);
};

// Each kind is hit a set number of times with damage 1, and its scale is read afterwards. For
// example, a big bubble hit three times stands at 0.9, so its collision radius is 0.9 times its
// kind's radius.
TEST_F(BubbleKinds, HitsShrinkBubblesByTheirTables) {
  const struct {
    const EnemyDataPtr* kind;
    int hits;
    float scale;
  } cases[] = {{&EnemyTiny, 9, 0.754f},
               {&EnemyBig, 3, 0.9f},
               {&EnemyToxic, 3, 0.7f},
               {&EnemySmall, 1, 0.96f}};
  for (const auto& c : cases) {
    SCOPED_TRACE((*c.kind)->Label);
    const EnemyDataPtr bubble = GrownBubble(*c.kind, 500, 400, 0);
    const BulletPtr shot = Shot(1);
    // An ASSERT rather than an EXPECT: once a hit goes uncounted, the scale checks below would
    // mislead.
    for (int i = 0; i < c.hits; ++i) ASSERT_EQ(shot->CheckCollisionWith(*bubble, *player_), 1);
    EXPECT_EQ(bubble->HitCount, c.hits);
    EXPECT_FLOAT_EQ(bubble->Sprite->_ScaleX, c.scale);
    // The collision radius follows the sprite's scale, so a shrunken bubble is also harder to hit.
    EXPECT_FLOAT_EQ(bubble->CollisionRadius, (*c.kind)->Radius * c.scale);
    EXPECT_TRUE(bubble->Sprite->Fx_Get("ALPHAFADE")) << "no flash";
    EXPECT_TRUE(bubble->Sprite->Fx_Get("SCALE")) << "no wobble at the new size";
    // Removed so that the next case starts with no leftover enemy in the list.
    bubble->Remove();
  }
}

TEST_F(BubbleKinds, BossBulletFlashesButNeverShrinks) {
  const EnemyDataPtr bullet = TEnemy::CreateBubble(500, 400, EnemyDadozBullet, 0, 0, 1.0f);
  Shot(1)->CheckCollisionWith(*bullet, *player_);
  EXPECT_EQ(bullet->HitCount, 1);
  EXPECT_TRUE(bullet->Sprite->Fx_Get("ALPHAFADE"));
  EXPECT_FLOAT_EQ(bullet->Sprite->_ScaleX, 1.0f);
  // The boss bullet keeps its radius of 17 at scale 1 after the hit; only the flash shows it was
  // struck.
  EXPECT_FLOAT_EQ(bullet->CollisionRadius, 17.0f);
}

TEST_F(BubbleKinds, ToxicBubbleDiesAtItsFourthHitOrOneOfDamageFour) {
  const EnemyDataPtr weak = GrownBubble(EnemyToxic, 500, 400, 0);
  const BulletPtr shot = Shot(1);
  // Three hits of damage 1 leave the toxic bubble alive, which matches the toxic life of 4 used in
  // the bullet tests.
  for (int i = 0; i < 3; ++i) shot->CheckCollisionWith(*weak, *player_);
  EXPECT_TRUE(TEnemy::EnemyList().Contains(weak.get()));
  shot->CheckCollisionWith(*weak, *player_);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(weak.get()));

  const EnemyDataPtr strong = GrownBubble(EnemyToxic, 500, 400, 0);
  Shot(4)->CheckCollisionWith(*strong, *player_);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(strong.get()));
  // Neither toxic death added an enemy, so the list is empty once both are gone.
  EXPECT_EQ(TEnemy::EnemyList().Size(), 0) << "a toxic bubble splits into nothing";
  // Two kills at 25 each; the shots themselves carry 0 points.
  EXPECT_EQ(player_->Score->Value(), 2 * 25);
}

TEST_F(BubbleKinds, DeadBigBubbleSplitsIntoTwoMediumsFortyFiveDegreesApart) {
  // The big bubble heads at 90 degrees, so its children's angles are judged against 90.
  const EnemyDataPtr big = GrownBubble(EnemyBig, 500, 400, 90);
  const BulletPtr shot = Shot(1);
  // Ten hits of damage 1 use up the big bubble's life of 10.
  for (int i = 0; i < 10; ++i) shot->CheckCollisionWith(*big, *player_);
  // The dead bubble's sprite is still readable, and the children are placed relative to where it
  // stood.
  const float x = big->Sprite->_X;
  const float y = big->Sprite->_Y;

  const auto children = TEnemy::EnemyList().Snapshot();
  ASSERT_EQ(children.size(), 2u);
  // The first child turns up to 40 degrees below the parent's 90, and the second comes 45 after
  // it. For example, a first child at 70 gives a second at 115.
  const int first = children[0]->Angle;
  EXPECT_GE(first, 90 - 40);
  EXPECT_LE(first, 90);
  EXPECT_EQ(children[1]->Angle, first + 45);
  for (const EnemyDataPtr& child : children) {
    EXPECT_EQ(child->UID, EnemyMedium->UID);
    EXPECT_EQ(child->Life, 10);
    EXPECT_EQ(child->HitCount, 0);
    // Each child starts 15 units out along its own angle, truncated. At angle 90 the x stays the
    // parent's and the y is 15 greater.
    EXPECT_EQ(child->Sprite->_X, vexel::Trunc(x + vexel::CosDeg(child->Angle) * 15));
    EXPECT_EQ(child->Sprite->_Y, vexel::Trunc(y + vexel::SinDeg(child->Angle) * 15));
  }
}

// The 150 hits are 15 kills of ten hits each: 1 big, 2 medium, 4 small and 8 tiny. A damage-1 hit
// gives no points, so the score is 15 × 25.
TEST_F(BubbleKinds, WholeBigBubbleCostsOneHundredFiftyHitsForFifteenKills) {
  GrownBubble(EnemyBig, 500, 400, 0);
  const BulletPtr shot = Shot(1);
  int hits = 0;
  // The first enemy in the list is taken each time, until every child has burst.
  while (const EnemyDataPtr target = TEnemy::First()) {
    while (target->Sprite->Fx_Get("SCALETO")) Step();
    hits += shot->CheckCollisionWith(*target, *player_);
    // A guard that stops the loop as soon as the count passes 150, so a miscount fails instead of
    // running on.
    ASSERT_LE(hits, 150);
  }
  EXPECT_EQ(hits, 150);
  EXPECT_EQ(player_->Score->Value(), 15 * 25);
}

TEST_F(BubbleKinds, SplitFastChildrenGrowInWithinFiftyMilliseconds) {
  const struct {
    int hitMode;
    int growIn;
  } cases[] = {{0, 500}, {TBullet::SPLITFAST, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hitMode);
    // Clears the previous case's children, so the snapshot below holds only this split's two.
    TEnemy::RemoveAll();
    const EnemyDataPtr small = GrownBubble(EnemySmall, 500, 400, 0);
    // Damage 10 kills the small bubble with one hit, so it splits at once.
    Shot(10, c.hitMode)->CheckCollisionWith(*small, *player_);
    const auto children = TEnemy::EnemyList().Snapshot();
    ASSERT_EQ(children.size(), 2u);
    // SCALETO must still run 10 ms before the mark and be gone 20 ms after it: 490 and 520 ms for
    // the default case.
    Run(c.growIn - 10);
    for (const auto& child : children) EXPECT_TRUE(child->Sprite->Fx_Get("SCALETO"));
    Run(30);
    for (const auto& child : children) EXPECT_FALSE(child->Sprite->Fx_Get("SCALETO"));
  }
}

TEST_F(BubbleKinds, DeathsPlayTheirSounds) {
  // Fresh tones, so that Plays counts only the deaths in this test.
  BubbleExplodeSound = Tone();
  ToxicExplodeSound = Tone();

  // A split, and the smallest bursting with no player to drop an item for.
  GrownBubble(EnemySmall, 500, 400, 0)->Kill(nullptr, 0);
  // The play counts are read only after a frame has run.
  Step();
  EXPECT_EQ(Plays(BubbleExplodeSound), 1);
  GrownBubble(EnemyTiny, 500, 400, 0)->Kill(nullptr, 0);
  Step();
  EXPECT_EQ(Plays(BubbleExplodeSound), 2);

  GrownBubble(EnemyToxic, 500, 400, 0)->Kill(player_.get(), 0);
  Step();
  EXPECT_EQ(Plays(ToxicExplodeSound), 1);
  // The toxic death played its own sound and did not add to the bubble explosion count.
  EXPECT_EQ(Plays(BubbleExplodeSound), 2);
}

TEST_F(BubbleKinds, DyingBubbleIsRemovedByItsFadeAndSpawnsNothingOnceFading) {
  const EnemyDataPtr tiny = GrownBubble(EnemyTiny, 500, 400, 0);
  tiny->Kill(nullptr, 0);
  // Kill does not remove the sprite at once; it fades out first, and it is gone by 220 ms.
  EXPECT_EQ(tiny->Sprite->Removed(), 0);
  Run(220);
  EXPECT_EQ(tiny->Sprite->Removed(), 1);

  // A hit on a sprite that is already fading out turns its death into
  // nothing at all.
  const EnemyDataPtr small = GrownBubble(EnemySmall, 500, 400, 0);
  // Starts a fade-out first, so the kill below finds the sprite already going.
  small->Sprite->Fx_AutoRemove(1000);
  small->Hit(0, 0, 0);
  small->Kill(nullptr, 0);
  // Neither the small bubble nor any child is left in the list.
  EXPECT_TRUE(TEnemy::EnemyList().Empty());
}

}  // namespace
}  // namespace tavik::testing
