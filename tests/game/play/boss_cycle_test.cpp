/*
 * Checks the Dadoz boss's attack cycle through BossScene's helpers, which place a boss, force one
 * step of a chosen mode, and find the sprites and enemies it leaves. The cycle takes at most one
 * step per 100 ms. By its mode, a step moves the boss toward a hidden target, fires pairs of
 * bullets, puffs smoke or opens a toxic hole. Tests either run frames and watch the enemy list and
 * the boss's FOLLOWOBJECT effect, or call StepNow for a single step. Seeded tests replay one seed
 * to pin the order of random draws. Each boss keeps its own attack record, got through
 * GetDadozAttack, holding Mode, Timer, CreatedTime and Target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "engine/platform/random.h"
#include "game/shell/rand_range.h"
#include "tests/game/play/boss_scene.h"

namespace tavik::testing {
namespace {

using BossCycle = BossScene;

// Samples every 10 ms frame for 10150 ms and tallies new follow effects, new bullets and new toxic
// bubbles by their time since t0. The expected timeline is moves at 100 and 10100, bullet pairs
// every 500 ms from 600 to 3100, and holes at 5100 and 9100. The twelve shoot sounds are one per
// bullet.
TEST_F(BossCycle, TenSecondsOfStepsMoveShootAndOpenHolesOnTime) {
  const EnemyDataPtr boss = Boss(300, 300);
  const int t0 = Now();
  std::map<int, int> moves;
  std::map<int, int> bullets;
  std::map<int, int> toxic;
  // Held, so that no later enemy takes the place of one gone.
  std::set<EnemyDataPtr> seen{boss};
  vexel::FxPtr follow;
  while (Now() - t0 < 10150) {
    Step(10);
    const int t = Now() - t0;
    ASSERT_GE(boss->Sprite->_Y, 100) << t;
    // The effect is compared by pointer, so a newly added FOLLOWOBJECT counts as a move even if it
    // heads somewhere close to the last target.
    if (const vexel::FxPtr now = boss->Sprite->Fx_Get("FOLLOWOBJECT"); now != follow) {
      follow = now;
      ++moves[t];
    }
    for (const EnemyDataPtr& enemy : TEnemy::EnemyList().Snapshot()) {
      // insert reports false for enemies already logged, so each enemy is counted only in the
      // frame it first appears.
      if (!seen.insert(enemy).second) continue;
      if (enemy->UID == EnemyDadozToxic->UID) {
        ++toxic[t];
        continue;
      }
      ASSERT_EQ(enemy->UID, EnemyDadozBullet->UID) << t;
      ++bullets[t];
      // Bullets appear 45 px to either side of the boss's truncated x and 100 px below its
      // truncated y, with angle 90 and a move of (0, 300).
      const float dx = enemy->Sprite->_X - vexel::Trunc(boss->Sprite->_X);
      EXPECT_TRUE(dx == -45 || dx == 45) << t << ": " << dx;
      EXPECT_EQ(enemy->Sprite->_Y, vexel::Trunc(boss->Sprite->_Y) + 100) << t;
      EXPECT_EQ(enemy->Angle, 90);
      const vexel::FxPtr move = enemy->Sprite->Fx_Get("MOVE");
      ASSERT_TRUE(move);
      EXPECT_NEAR(move->a, 0, 1e-3);
      EXPECT_NEAR(move->b, 300, 1e-3);
    }
  }
  EXPECT_EQ(moves, (std::map<int, int>{{100, 1}, {10100, 1}}));
  EXPECT_EQ(bullets,
            (std::map<int, int>{{600, 2}, {1100, 2}, {1600, 2}, {2100, 2}, {2600, 2}, {3100, 2}}));
  EXPECT_EQ(toxic, (std::map<int, int>{{5100, 1}, {9100, 1}}));
  EXPECT_EQ(PlayTimes(DadozShootSound).size(), 12u);
}

TEST_F(BossCycle, SmokeWantsTheBossOneHundredInBulletsWantItOnScreenAndStepsGoOn) {
  // Each case sets the boss's height, forces one step of the given mode, and counts the new smoke
  // puffs and bullets. For example, y 150 with mode 5 gives two puffs and two bullets, and y 100
  // with mode 4 gives puffs only. Below 100 there is no smoke, and at y -1 mode 20 fires nothing.
  // Every step still advances Mode by one.
  const struct {
    float y;
    int mode;
    std::size_t puffs;
    std::size_t bullets;
  } cases[] = {{150, 5, 2, 2}, {100, 4, 2, 0}, {99, 10, 0, 2}, {0, 15, 0, 2}, {-1, 20, 0, 0}};
  const EnemyDataPtr boss = Boss(300, 300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    boss->Sprite->Position(300, c.y);
    const std::size_t puffs = Sprites(3, "MOTTSSMOKE").size();
    const std::size_t bullets = Live(EnemyDadozBullet).size();
    StepNow(*boss, c.mode);
    EXPECT_EQ(Sprites(3, "MOTTSSMOKE").size() - puffs, c.puffs);
    EXPECT_EQ(Live(EnemyDadozBullet).size() - bullets, c.bullets);
    EXPECT_EQ(GetDadozAttack(*boss, 0)->Mode, c.mode + 1);
  }
  // The last step wraps to the first.
  StepNow(*boss, 99);
  EXPECT_EQ(GetDadozAttack(*boss, 0)->Mode, 0);
}

// Boss() already ran one 10 ms frame. Another 99 ms leaves mode 0, and the 100th ms takes the step
// and stamps Timer with the current time.
TEST_F(BossCycle, NoStepWithinAHundredMillisecondsOfTheLast) {
  const EnemyDataPtr boss = Boss(300, 300);
  const AttackPtr attack = GetDadozAttack(*boss, 0);
  Run(99);
  EXPECT_EQ(attack->Mode, 0);
  Step(1);
  EXPECT_EQ(attack->Mode, 1);
  EXPECT_EQ(attack->Timer, Now());
}

// No step is taken while FROZEN is set, even across 1000 ms. Once it is cleared, one 10 ms frame
// steps at once, because Timer is by then long past.
TEST_F(BossCycle, AFreezeHoldsTheCycleAtItsStep) {
  const EnemyDataPtr boss = Boss(300, 300);
  TGameWorld::Mode |= TGameWorld::FROZEN;
  Run(1000);
  EXPECT_EQ(GetDadozAttack(*boss, 0)->Mode, 0);
  TGameWorld::Mode &= ~TGameWorld::FROZEN;
  Step(10);
  EXPECT_EQ(GetDadozAttack(*boss, 0)->Mode, 1);
}

// Fifteen of the boss's own toxic kind plus one homing EnemyToxic2 still let step 50 spawn a
// sixteenth. With sixteen of its own alive, step 90 spawns none.
TEST_F(BossCycle, ToxicStepsSpawnWhileFifteenOrFewerOfTheBosssOwnLive) {
  const EnemyDataPtr boss = Boss(300, 300);
  for (int i = 0; i < 15; ++i) TEnemy::CreateBubble(100, 100, EnemyDadozToxic, 45, 0, 1.0f);
  // Homing toxic bubbles do not count.
  TEnemy::CreateBubble(100, 100, EnemyToxic2, 45, 0, 1.0f);
  StepNow(*boss, 50);
  EXPECT_EQ(Live(EnemyDadozToxic).size(), 16u);
  StepNow(*boss, 90);
  EXPECT_EQ(Live(EnemyDadozToxic).size(), 16u) << "sixteen alive: no spawn";
}

// Three player positions are tried: the centre and two corners. For each, 150 forced spawns must
// land within 32..992 by 32..736 and more than 128 px from the player. Each must head at a slant
// of 20..70 inside one of four quarters, below 360. Removing each spawn keeps Live at exactly one.
TEST_F(BossCycle, ToxicSpawnsLieOnTheFieldAwayFromTheCreatureHeadingDiagonally) {
  const EnemyDataPtr boss = Boss(300, 300);
  const PlayerPtr player = AddPlayer(512, 384);
  for (const auto& [px, py] : {std::pair{512.0f, 384.0f}, {40.0f, 40.0f}, {990.0f, 730.0f}}) {
    player->Sprite->Position(px, py);
    for (int i = 0; i < 150; ++i) {
      StepNow(*boss, 50);
      const std::vector<EnemyDataPtr> spawned = Live(EnemyDadozToxic);
      ASSERT_EQ(spawned.size(), 1u);
      const EnemyDataPtr& toxic = spawned.front();
      const float x = toxic->Sprite->_X;
      const float y = toxic->Sprite->_Y;
      EXPECT_TRUE(x >= 32 && x <= 992 && y >= 32 && y <= 736) << x << ", " << y;
      EXPECT_GT(std::hypot(x - px, y - py), 128) << x << ", " << y;
      EXPECT_GE(toxic->Angle % 90, 20) << toxic->Angle;
      EXPECT_LE(toxic->Angle % 90, 70) << toxic->Angle;
      EXPECT_LT(toxic->Angle, 360);
      toxic->Remove();
    }
  }
}

// The boss's steps draw in a fixed order, whatever order the compiler
// evaluates an expression's operands in: a toxic bubble's place, then its
// slant within a quarter, then the quarter; a move's height, then its x.
// Each seeded step lands where the same seed, drawn in that order, says.
TEST_F(BossCycle, SeededStepsDrawInTheirOrder) {
  // Below 100 the boss puffs no smoke, which would draw first.
  const EnemyDataPtr boss = Boss(300, 60);
  // Counts the seeds for which the swapped draw order would give a different angle. This proves
  // the check below can tell the two orders apart.
  int orderMatters = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    vexel::platform::SeedRandom(seed);
    const int x = RandRange(32, 992);
    const int y = RandRange(32, 736);
    const int slant = RandRange(20, 70);
    const int quarter = RandRange(0, 3);
    // Replays the seed and skips the two place draws, then takes quarter before slant to build the
    // angle the wrong order would give.
    vexel::platform::SeedRandom(seed);
    RandRange(32, 992);
    RandRange(32, 736);
    const int swappedQuarter = RandRange(0, 3);
    const int swappedSlant = RandRange(20, 70);
    orderMatters += swappedSlant + 90 * swappedQuarter != slant + 90 * quarter;

    vexel::platform::SeedRandom(seed);
    StepNow(*boss, 50);
    const std::vector<EnemyDataPtr> spawned = Live(EnemyDadozToxic);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->Angle, slant + 90 * quarter);
    EXPECT_FLOAT_EQ(spawned[0]->Sprite->_X, static_cast<float>(x));
    EXPECT_FLOAT_EQ(spawned[0]->Sprite->_Y, static_cast<float>(y));
    spawned[0]->Remove();

    // A move from x 300, on the left half, draws height 128..400 first and then x 640..896 on the
    // right half.
    vexel::platform::SeedRandom(seed);
    const int moveY = RandRange(128, 400);
    const int moveX = RandRange(640, 896);
    vexel::platform::SeedRandom(seed);
    StepNow(*boss, 0);
    const vexel::EntityPtr& target = GetDadozAttack(*boss, 0)->Target;
    EXPECT_FLOAT_EQ(target->_X, static_cast<float>(moveX));
    EXPECT_FLOAT_EQ(target->_Y, static_cast<float>(moveY));
  }
  EXPECT_GT(orderMatters, 20) << "the seeds tell the two orders apart";
}

// CreatedTime is backdated by the case's age. At exactly 300000 ms the spawn is still the boss's
// own toxic kind, and one ms later it is EnemyToxic2, the kind at EnemyTypes[8]. Then every enemy
// except the boss and the homing bubble is removed. After 1200 ms the homing bubble must head at
// the player within 0.05 rad at speed 120.
TEST_F(BossCycle, AfterFiveMinutesTheSpawnsHomeInOnTheCreature) {
  const EnemyDataPtr boss = Boss(300, 150);
  const struct {
    int lived;
    const EnemyDataPtr* kind;
  } cases[] = {{300000, &EnemyDadozToxic}, {300001, &EnemyToxic2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lived);
    GetDadozAttack(*boss, 0)->CreatedTime = Now() - c.lived;
    const std::size_t before = TEnemy::EnemyList().Size();
    StepNow(*boss, 50);
    ASSERT_EQ(TEnemy::EnemyList().Size(), before + 1);
    EXPECT_EQ(TEnemy::Last()->UID, (*c.kind)->UID);
  }
  EXPECT_EQ(TEnemy::EnemyTypes[8]->UID, EnemyToxic2->UID);

  const EnemyDataPtr homing = TEnemy::Last();
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& e) {
    if (e != boss && e != homing) e->Remove();
  });
  const PlayerPtr player = AddPlayer(100, 700);
  ToxicTurnTime = 0;
  Run(1200);
  const vexel::FxPtr move = homing->Sprite->Fx_Get("MOVE");
  ASSERT_TRUE(move);
  const double heading = std::atan2(move->b, move->a);
  const double toward = std::atan2(player->Sprite->_Y - homing->Sprite->_Y,
                                   player->Sprite->_X - homing->Sprite->_X);
  EXPECT_NEAR(heading, toward, 0.05);
  EXPECT_NEAR(std::hypot(move->a, move->b), 120, 0.5);
}

// A boss left of x 512 gets a target x in 640..896, and one at or right of 512 gets 128..384.
// Target y stays in 128..400. Each move leaves exactly one FOLLOWOBJECT, whose a is
// DadozFollowSpeed of the truncated distance divided by 10. Speed is 5 up to 200, 10 up to 400 and
// 20 beyond.
TEST_F(BossCycle, MovesAcrossToTheOtherHalfAndFollowsFasterWhenNear) {
  const struct {
    float x;
    int low;
    int high;
  } cases[] = {{300, 640, 896}, {511.9f, 640, 896}, {512, 128, 384}, {800, 128, 384}};
  const EnemyDataPtr boss = Boss(300, 264);
  const vexel::EntityPtr& target = GetDadozAttack(*boss, 0)->Target;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    for (int i = 0; i < 40; ++i) {
      boss->Sprite->Position(c.x, 264);
      MoveDadoz(*boss);
      EXPECT_GE(target->_X, c.low);
      EXPECT_LE(target->_X, c.high);
      EXPECT_GE(target->_Y, 128);
      EXPECT_LE(target->_Y, 400);
      int follows = 0;
      for (const vexel::FxPtr& fx : boss->Sprite->_EffectList.Snapshot()) {
        follows += fx->mode == "FOLLOWOBJECT" ? 1 : 0;
      }
      EXPECT_EQ(follows, 1) << "the last target is let go";
      const int d = vexel::Trunc(boss->Sprite->GetDistance(*target));
      EXPECT_FLOAT_EQ(boss->Sprite->Fx_Get("FOLLOWOBJECT")->a, DadozFollowSpeed(d) / 10.0f) << d;
    }
  }
  const int speeds[][2] = {{0, 5}, {150, 5}, {200, 5}, {201, 10}, {400, 10}, {401, 20}, {500, 20}};
  for (const auto& [distance, speed] : speeds) EXPECT_EQ(DadozFollowSpeed(distance), speed) << distance;
}

// The target is invisible on layer 0. Over 2000 ms the boss must close at least 30% of the
// distance it had after the first 100 ms.
TEST_F(BossCycle, TheBossHeadsForItsHiddenTarget) {
  const EnemyDataPtr boss = Boss(300, 264);
  const vexel::EntityPtr target = GetDadozAttack(*boss, 0)->Target;
  EXPECT_EQ(target->_Visible, 0);
  const vexel::LayerPtr layer = target->_Layer.lock();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->_ID, 0) << "the target's layer is none of the ten";
  Run(100);
  const float before = std::hypot(target->_X - boss->Sprite->_X, target->_Y - boss->Sprite->_Y);
  Run(2000);
  const float after = std::hypot(target->_X - boss->Sprite->_X, target->_Y - boss->Sprite->_Y);
  EXPECT_LT(after, before * 0.7f);
}

// Records belong to each boss, not each kind: two bosses with one UID get distinct records and
// IDs. Calling GetDadozAttack with 1 drops the record, removes its target and shrinks DadozAttacks
// by one. A later call with 0 builds a new record.
TEST_F(BossCycle, EachBossHasARecordOfItsOwnUntilItIsDropped) {
  const EnemyDataPtr first = Boss(300, 300);
  const EnemyDataPtr second = Boss(700, 300);
  const AttackPtr a = GetDadozAttack(*first, 0);
  const AttackPtr b = GetDadozAttack(*second, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(a->ID, b->ID);
  EXPECT_NE(a->ID, EnemyDadoz->UID);
  EXPECT_EQ(first->UID, second->UID) << "one kind";
  EXPECT_EQ(GetDadozAttack(*first, 0), a);

  const std::size_t records = DadozAttacks().size();
  const vexel::EntityPtr target = a->Target;
  EXPECT_EQ(GetDadozAttack(*first, 1), nullptr);
  EXPECT_EQ(DadozAttacks().size(), records - 1);
  EXPECT_EQ(target->Removed(), 1);
  EXPECT_NE(GetDadozAttack(*first, 0), a) << "a dropped record is made afresh";
}

}  // namespace
}  // namespace tavik::testing
