// Bullets against enemies: what a hit costs each side, the points it gives,
// the hit-mode bits (pierce, bounce, no damage, push), the wall bounce and
// expiry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/numbers.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik::testing {
namespace {

using BulletHits = EnemyScene;

// The impact sound of the weapon under test.
std::shared_ptr<vexel::TAudio> weaponSound;
// The arguments are ignored and whatever weaponSound holds is returned, so a test sets it before
// the hit and clears it afterwards.
std::shared_ptr<vexel::TAudio> WeaponImpact(TPlayer*, TBullet&) { return weaponSound; }

// Without the impact hook the weapon has no sound of its own, so a hit falls back on the enemy's
// hit sound.
ItemDataPtr WeaponItem(bool withImpactSound) {
  auto item = std::make_shared<TItemData>();
  item->WeaponData = std::make_shared<TWeaponData>();
  if (withImpactSound) item->WeaponData->ImpactBullet = &WeaponImpact;
  return item;
}

struct LifeCase {
  const char* name;
  int bulletLife;
  int hitMode;
  bool toxicTarget;
  // Hits are counted over at most four frames, and counting stops early once the bullet is
  // removed.
  int hits;  // in four frames over the target
  bool removed;
};

TEST_F(BulletHits, BulletLifeDecidesHowManyHitsItDeals) {
  const LifeCase cases[] = {
      {"life 1 goes at its first hit", 1, 0, false, 1, true},
      {"life 2 deals two hits", 2, 0, false, 2, true},
      {"any life is used up on damage 999", 50, 0, true, 1, true},
      {"piercing flies on", 1, TBullet::PIERCE, false, 4, false},
  };
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no enemies and a new player; the player list is cleared at the end of
    // the case.
    TEnemy::RemoveAll();
    const PlayerPtr player = AddPlayer(50, 50);
    const EnemyDataPtr target = GrownBubble(c.toxicTarget ? EnemyToxic : EnemyBig, 500, 400, 0);
    const BulletPtr bullet =
        AddBullet(target->Sprite->_X, target->Sprite->_Y, 1, c.bulletLife, c.hitMode);
    int hits = 0;
    // The frame loop ends early once the bullet is removed, so a used-up bullet deals no extra
    // hits.
    for (int frame = 0; frame < 4 && bullet->Sprite->Removed() == 0; ++frame) {
      // The bullet is put back on the target every frame, since a moving bubble would otherwise
      // slip out from under it.
      bullet->Sprite->Position(target->Sprite->_X, target->Sprite->_Y);
      hits += bullet->CheckCollision(*player);
      Step();
    }
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(bullet->Sprite->Removed() == 1, c.removed);
    // The bubble's starting life is 10 for big and 4 for toxic, so each counted hit of damage 1
    // takes off one.
    EXPECT_EQ(target->Life, (c.toxicTarget ? 4 : 10) - hits);
    TPlayer::PlayerList().Clear();
  }
}

TEST_F(BulletHits, KillingHitScoresTheBulletThenTheEnemy) {
  const PlayerPtr player = AddPlayer(50, 50);
  const EnemyDataPtr tiny = GrownBubble(EnemyTiny, 500, 400, 0);
  // The arguments are damage 10 and life 1, with no hit mode, and 7 points. The 10 damage kills
  // the tiny bubble, so the score is 7 for the hit plus 25 for the kill.
  const BulletPtr bullet = AddBullet(tiny->Sprite->_X, tiny->Sprite->_Y, 10, 1, 0, 7);
  EXPECT_EQ(bullet->CheckCollision(*player), 1);
  EXPECT_EQ(player->Score->Value(), 7 + 25);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(tiny.get()));
  EXPECT_TRUE(tiny->Sprite->Fx_Get("AUTOREMOVE")) << "a dying bubble fades out, not at once";
}

// NODAMAGE with PIERCE hits on every frame, but the enemy keeps its life and hit count. Five
// frames at 3 points give 15.
TEST_F(BulletHits, NoDamageBulletScoresEveryFrameItOverlaps) {
  const PlayerPtr player = AddPlayer(50, 50);
  const EnemyDataPtr dadoz = TEnemy::CreateBubble(500, 400, EnemyDadoz, 0, 0, 1.0f);
  const BulletPtr bullet = AddBullet(500, 400, 5, 1, TBullet::NODAMAGE | TBullet::PIERCE, 3);
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    // Update does the collision check here, so each of the five calls scores once.
    bullet->Update(*player);
  }
  EXPECT_EQ(player->Score->Value(), 5 * 3);
  EXPECT_EQ(dadoz->Life, 100);
  EXPECT_EQ(dadoz->HitCount, 0);
}

TEST_F(BulletHits, BouncingBulletReflectsAtTheCornerOntoTheEdges) {
  // The bullet starts at (2, 3), inside the 10-unit edge on both axes, and is moving at (-100,
  // -50).
  const BulletPtr bullet = AddBullet(2, 3, 1, 1, TBullet::BOUNCE, 0, 10);
  bullet->Sprite->Fx_Move(-100, -50, 0, -1, 0);
  // Both coordinates are clamped to 10 and both velocity parts flip, giving (100, 50). The sprite
  // turns to atan2(50, 100), about 26.57 degrees, plus 90, which is about 116.57.
  EXPECT_EQ(TBullet::CheckWallBounce(*bullet->Sprite, 10), 1);
  const vexel::FxPtr move = bullet->Sprite->Fx_Get("MOVE");
  EXPECT_FLOAT_EQ(bullet->Sprite->_X, 10);
  EXPECT_FLOAT_EQ(bullet->Sprite->_Y, 10);
  EXPECT_FLOAT_EQ(move->a, 100);
  EXPECT_FLOAT_EQ(move->b, 50);
  EXPECT_NEAR(bullet->Sprite->_Angle, std::atan2(50.0, 100.0) * 180 / M_PI + 90, 1e-3);
  // The bullet now lies on the edge and not beyond it, so no second bounce is reported.
  EXPECT_EQ(TBullet::CheckWallBounce(*bullet->Sprite, 10), 0) << "inside the edges";
}

TEST_F(BulletHits, HitPlaysTheWeaponsSoundElseTheEnemysAndABounceTheBubbleHit) {
  const PlayerPtr player = AddPlayer(50, 50);
  weaponSound = Tone();
  EnemyDadoz->HitSound = Tone();
  BubbleHitSound = Tone();
  TEnemy::CreateBubble(500, 400, EnemyDadoz, 0, 0, 1.0f);
  const BulletPtr loud = AddBullet(500, 400, 1, 1, 0);
  loud->Item.Strong(WeaponItem(true));
  const BulletPtr plain = AddBullet(500, 400, 1, 1, 0);
  plain->Item.Strong(WeaponItem(false));
  // Both bullets hit the same enemy: the loud one plays the weapon's sound and the plain one plays
  // the enemy's hit sound.
  loud->CheckCollision(*player);
  plain->CheckCollision(*player);
  Step();
  EXPECT_EQ(Plays(weaponSound), 1);
  EXPECT_EQ(Plays(EnemyDadoz->HitSound), 1);

  // The bullet starts at x 1020, moving right at 100, and one Update brings it back to 1014. That
  // reverse is the wall bounce that plays the bubble hit.
  const BulletPtr bouncer = AddBullet(1020, 300, 1, 1, TBullet::BOUNCE, 0, 10);
  bouncer->Item.Strong(WeaponItem(true));
  bouncer->Sprite->Fx_Move(100, 0, 0, -1, 0);
  bouncer->Update(*player);
  EXPECT_FLOAT_EQ(bouncer->Sprite->_X, 1014);
  Step();
  EXPECT_EQ(Plays(BubbleHitSound), 1);
  EXPECT_EQ(Plays(weaponSound), 1) << "a bounce asks the weapon but plays the bubble hit";
  // These are globals shared across tests, so they are reset here.
  weaponSound = nullptr;
  EnemyDadoz->HitSound = nullptr;
}

TEST_F(BulletHits, BouncingBulletTurnsBackFromTheEnemyItHits) {
  const PlayerPtr player = AddPlayer(50, 50);
  const EnemyDataPtr dadoz = TEnemy::CreateBubble(500, 400, EnemyDadoz, 0, 0, 1.0f);
  const BulletPtr bullet = AddBullet(500, 400, 1, 5, TBullet::BOUNCE | TBullet::PIERCE);
  bullet->Sprite->Fx_Move(300, 0, 0, -1, 0);
  ASSERT_EQ(bullet->CheckCollision(*player), 1);
  const vexel::FxPtr move = bullet->Sprite->Fx_Get("MOVE");
  ASSERT_TRUE(move);
  const double heading = std::atan2(move->b, move->a) * 180 / M_PI;
  // The heading is reversed to within 5.5 degrees of 180, and the speed of 300 is kept.
  EXPECT_LE(std::abs(std::abs(heading) - 180), 5.5);
  EXPECT_NEAR(std::hypot(move->a, move->b), 300, 0.5);
  // PIERCE keeps the bullet alive through the hit, and damage 1 takes the life of 100 to 99.
  EXPECT_EQ(dadoz->Life, 99);
}

TEST_F(BulletHits, PushKeepsWithinFifteenToSeventyFiveDegreesOfTheQuarterThenTurnsTen) {
  const struct {
    int direction;  // from the bullet to the target
    int pushed;
  } cases[] = {{0, 25}, {-45, 25}, {45, 55}, {80, 85}, {-135, -65}, {100, 115}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    TEnemy::RemoveAll();
    const PlayerPtr player = AddPlayer(50, 50);
    const EnemyDataPtr dadoz = TEnemy::CreateBubble(500, 400, EnemyDadoz, 0, 0, 1.0f);
    // With its own update swapped for a call that does nothing, only the push moves the enemy.
    dadoz->Update = &TEnemyData::DummyCall1;  // only the push moves it
    // The bullet sits 20 units back from the target along the direction, so the target lies at
    // exactly that direction from it.
    const float bx = 500 - static_cast<float>(vexel::CosDeg(c.direction)) * 20;
    const float by = 400 - static_cast<float>(vexel::SinDeg(c.direction)) * 20;
    const BulletPtr bullet = AddBullet(bx, by, 1, 1, TBullet::PUSH | TBullet::NODAMAGE, 0, 100);
    ASSERT_EQ(bullet->CheckCollisionWith(*dadoz, *player), 1);
    // 700 ms lets the push run out; the enemy ends 100 units along the pushed angle.
    Run(700);
    EXPECT_NEAR(dadoz->Sprite->_X, 500 + vexel::CosDeg(c.pushed) * 100, 0.5);
    EXPECT_NEAR(dadoz->Sprite->_Y, 400 + vexel::SinDeg(c.pushed) * 100, 0.5);
    TPlayer::PlayerList().Clear();
  }
}

// A shield pushes on every frame of a contact: each push takes over from
// the one before, and the enemy ends where the last one sends it.
TEST_F(BulletHits, APushEveryFrameKeepsOneShoveRunning) {
  const PlayerPtr player = AddPlayer(50, 700);
  // A bubble grown in (it cannot be touched while it grows) and held
  // still, so only the pushes move it.
  const EnemyDataPtr dadoz = TEnemy::CreateBubble(300, 300, EnemyBig, 0, 0, 1.0f);
  Run(1000);
  // After 1000 ms of growing in, the bubble's own MOVE is cleared, so only the pushes move it.
  dadoz->Sprite->Fx_Clear("MOVE");
  const BulletPtr shield = AddBullet(280, 300, 1, 1, TBullet::PUSH | TBullet::NODAMAGE, 0, 100);
  float lastX = 0, lastY = 0;
  for (int frame = 0; frame < 12; ++frame) {
    // The shield is kept 20 units to the left of the enemy each frame, so every push is straight
    // on at direction 0.
    shield->Sprite->Position(dadoz->Sprite->_X - 20, dadoz->Sprite->_Y);
    lastX = dadoz->Sprite->_X;
    lastY = dadoz->Sprite->_Y;
    ASSERT_EQ(shield->CheckCollisionWith(*dadoz, *player), 1);
    int shoves = 0;
    // Exactly one MOVETO is running on every frame, so each push replaced the one before instead
    // of adding to it.
    for (const auto& record : dadoz->Sprite->_EffectList.Snapshot()) shoves += record->mode == "MOVETO";
    EXPECT_EQ(shoves, 1) << "frame " << frame;
    Run(16);
  }
  Run(700);
  // Straight on, the push turns the way 25 degrees off (see the table above).
  EXPECT_NEAR(dadoz->Sprite->_X, lastX + vexel::CosDeg(25) * 100, 0.5);
  EXPECT_NEAR(dadoz->Sprite->_Y, lastY + vexel::SinDeg(25) * 100, 0.5);
  TPlayer::PlayerList().Clear();
}

TEST_F(BulletHits, ExpiredBulletIsRemovedAndLeavesItsListNextFrame) {
  const PlayerPtr player = AddPlayer(50, 50);
  // A list of its own, joined below, so the test can watch the bullet leave it.
  vexel::OrderedList<TBullet> channel;
  const BulletPtr bullet = AddBullet(300, 300, 1, 1, 0);
  bullet->Duration = 100;
  bullet->Link.Join(channel, bullet);
  Run(90);
  bullet->Update(*player);
  EXPECT_EQ(bullet->Sprite->Removed(), 0);
  Run(20);
  bullet->Update(*player);
  // At 110 ms the 100 ms duration has run out: the bullet is removed and its duration zeroed.
  EXPECT_EQ(bullet->Sprite->Removed(), 1);
  EXPECT_EQ(bullet->Duration, 0);
  // The removal does not unlink the bullet; it leaves its list on the next Update.
  EXPECT_EQ(channel.Size(), 1);
  bullet->Update(*player);
  EXPECT_TRUE(channel.Empty());
}

}  // namespace
}  // namespace tavik::testing
