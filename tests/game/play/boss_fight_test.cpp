/*
 * Checks how the Dadoz boss takes damage and dies, and how its bullets and toxic spawns behave
 * over their lives. Field sets up a boss, three other enemies that are grown in and far away, and
 * a current level with EndWhen 0. ExpectTheFieldCleared then checks that the kill emptied the
 * enemy list, ended the level and dropped the boss's attack record. It also checks that one step
 * later the death sound, fade and smoke ring appear. The teardown resets CurrentLevel and
 * NextStateTime, both of which Field sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/layer.h"
#include "game/play/level_data.h"
#include "tests/game/play/boss_scene.h"

namespace tavik::testing {
namespace {

class BossFight : public BossScene {
 protected:
  ~BossFight() override {
    TGameWorld::CurrentLevel = nullptr;
    TGameWorld::NextStateTime = 0;
  }

  // The default gun's shot: damage 1, 10 points, radius 7.
  static BulletPtr GunShot(const vexel::TSprite& at) {
    // Placed at the sprite's _Xend and _Yend, so that CheckCollision finds the boss at once.
    return AddBullet(at._Xend, at._Yend, 1, 1, 0, 10, 7);
  }

  // A boss's level with its field: a toxic bubble, a boss bullet and a
  // bubble that would split, all grown in and far from the creature.
  EnemyDataPtr Field() {
    const EnemyDataPtr boss = Boss(500, 300);
    GrownBubble(EnemyDadozToxic, 100, 600, 45);
    TEnemy::CreateBubble(900, 100, EnemyDadozBullet, 90, 0, 1.0f);
    GrownBubble(EnemySmall, 800, 650, 0);
    auto level = std::make_shared<TLevelData>();
    level->EndWhen = 0;
    TGameWorld::CurrentLevel = level;
    TGameWorld::NextStateTime = 0;
    return boss;
  }

  // Nothing is left, nothing split off, the level is over, and the boss's
  // record is gone.
  void ExpectTheFieldCleared(const EnemyDataPtr& boss) {
    EXPECT_TRUE(TEnemy::EnemyList().Empty());
    EXPECT_EQ(TGameWorld::LevelEnded(), 1);
    // Record IDs are matched against the boss's ToString(), so no record may still carry this
    // boss's key.
    for (const AttackPtr& attack : DadozAttacks()) EXPECT_NE(attack->ID, boss->ToString());
    Step();
    EXPECT_EQ(PlayTimes(DadozDieSound).size(), 1u);
    EXPECT_TRUE(boss->Sprite->Fx_Get("AUTOREMOVE")) << "the boss fades away";
    EXPECT_GE(Sprites(3, "MOTTSSMOKE").size(), 30u) << "a ring of smoke";
    EXPECT_TRUE(TEnemy::EnemyList().Empty());
  }
};

// A hundred shots kill the boss, yet HitCount stops at 99, so the killing shot is not counted as a
// hit. The score is 100 shots times 10 plus 10000 for the kill, and the other enemies give
// nothing. The 200 cap ends the loop if the boss never dies.
TEST_F(BossFight, TheDefaultGunTakesAHundredHitsAndScoresElevenThousand) {
  const EnemyDataPtr boss = Field();
  const PlayerPtr player = AddPlayer(100, 100, 0);
  int hits = 0;
  while (TEnemy::EnemyList().Contains(boss.get()) && hits < 200) {
    ASSERT_EQ(GunShot(*boss->Sprite)->CheckCollision(*player), 1);
    ++hits;
    Step();
  }
  EXPECT_EQ(hits, 100);
  EXPECT_EQ(boss->HitCount, 99);
  EXPECT_EQ(player->Score->Value(), 100 * 10 + 10000) << "the others die without points";
  ExpectTheFieldCleared(boss);
}

TEST_F(BossFight, TheBerserkTouchKillsTheBossWithoutPoints) {
  const EnemyDataPtr boss = Field();
  // The berserk skin: invulnerable, a touch of 10, the kill's flag 16.
  const PlayerPtr player = AddPlayer(500, 300, 46, 10, 17);
  int frames = 0;
  while (TEnemy::EnemyList().Contains(boss.get()) && frames < 50) {
    player->Sprite->Position(boss->Sprite->_X, boss->Sprite->_Y);
    Step();
    ++frames;
  }
  // Ten frames of a touch worth 10 equal the hundred single-damage shots of the gun test.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(boss->HitCount, 0) << "the boss shows no hit for a touch";
  EXPECT_EQ(player->Score->Value(), 0);
  EXPECT_EQ(player->Life->Value, 9);
  ExpectTheFieldCleared(boss);
}

TEST_F(BossFight, TakingTheBossOutAgainAfterItsKillIsHarmless) {
  const EnemyDataPtr boss = Field();
  // A second kill through KillDadoz returns nothing and leaves the list empty.
  boss->Kill(nullptr, 0);
  EXPECT_TRUE(TEnemy::EnemyList().Empty());
  EXPECT_EQ(KillDadoz(*boss, nullptr, 0).size(), 0u);
  EXPECT_TRUE(TEnemy::EnemyList().Empty());
}

TEST_F(BossFight, AHitFlashesRedAndLeavesASparkAndSixPuffs) {
  const EnemyDataPtr boss = Boss(500, 300);
  const std::size_t before = vexel::GetLayer(3)->_EntityList.Size();
  // A hit at (480, 320) adds seven sprites to layer 3. One is a spark at the hit point, blend 4,
  // drawn on top. The other six are black puffs 5 px from it. The boss turns red and is back to
  // white within 120 ms, and the spark and puffs are gone within about 1120 ms.
  boss->Hit(480, 320, 0);
  EXPECT_EQ(boss->Sprite->_RGB, (vexel::RGBColor{255, 0, 0}));
  EXPECT_TRUE(boss->Sprite->Fx_Get("COLORFADE"));
  EXPECT_EQ(vexel::GetLayer(3)->_EntityList.Size(), before + 7);
  const std::vector<vexel::SpritePtr> spark = Sprites(3, "SPOTLIGHT");
  ASSERT_EQ(spark.size(), 1u);
  EXPECT_EQ(spark[0]->_X, 480);
  EXPECT_EQ(spark[0]->_Blend, 4);
  EXPECT_EQ(vexel::GetLayer(3)->GetLast(), spark[0]) << "the spark is on top";
  const std::vector<vexel::SpritePtr> puffs = Sprites(3, "MOTTSSMOKE");
  ASSERT_EQ(puffs.size(), 6u);
  for (const vexel::SpritePtr& puff : puffs) {
    EXPECT_EQ(puff->_RGB, (vexel::RGBColor{0, 0, 0}));
    EXPECT_NEAR(std::hypot(puff->_X - 480, puff->_Y - 320), 5, 1e-3);
  }
  Run(120);
  EXPECT_EQ(boss->Sprite->_RGB, (vexel::RGBColor{255, 255, 255}));
  Run(1000);
  EXPECT_EQ(spark[0]->Removed(), 1);
  for (const vexel::SpritePtr& puff : puffs) EXPECT_EQ(puff->Removed(), 1);
}

TEST_F(BossFight, TheHitSoundPlaysAtMostOnceASecondAtARandomLevelAndPitch) {
  const struct {
    int apart;
    std::size_t plays;
  } cases[] = {{500, 1}, {1000, 1}, {1001, 2}, {3000, 2}};
  // A second hit 500 or 1000 ms after the first is silent, while one 1001 ms or more later plays
  // again. DadozHitTime is reset in each case so that the first hit always sounds.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.apart);
    DadozHitTime = 0;
    audio_->ClearRecords();
    const EnemyDataPtr boss = Boss(500, 300);
    boss->Hit(500, 300, 0);
    Step(c.apart);
    boss->Hit(500, 300, 0);
    Step(1);
    EXPECT_EQ(PlayTimes(DadozHitSound).size(), c.plays);
    boss->Remove();
  }
  const EnemyDataPtr boss = Boss(500, 300);
  std::set<float> volumes;
  std::set<float> rates;
  // Sixty plays, each rounded to tenths, must cover volumes 0.3..0.5 and rates 0.7..1.0 and
  // nothing outside them.
  for (int i = 0; i < 60; ++i) {
    audio_->ClearRecords();
    DadozHitTime = 0;
    HitDadozFX(*boss, 500, 300);
    Step(1);
    for (const auto& record : audio_->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      volumes.insert(std::round(record.operation.volume * 10) / 10);
      rates.insert(std::round(record.operation.rate * 10) / 10);
    }
  }
  EXPECT_EQ(volumes, (std::set<float>{0.3f, 0.4f, 0.5f}));
  EXPECT_EQ(rates, (std::set<float>{0.7f, 0.8f, 0.9f, 1.0f}));
}

TEST_F(BossFight, AShotDownBulletBurstsLikeABubble) {
  const PlayerPtr player = AddPlayer(100, 100, 0);
  const EnemyDataPtr shot = TEnemy::CreateBubble(500, 300, EnemyDadozBullet, 90, 0, 1.0f);
  Step();
  // Once shot down, the bullet leaves the list and shrinks and fades instead of moving.
  ASSERT_EQ(AddBullet(shot->Sprite->_X, shot->Sprite->_Y, 10, 1, 0)->CheckCollision(*player), 1);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(shot.get()));
  EXPECT_TRUE(shot->Sprite->Fx_Get("SCALETO"));
  EXPECT_TRUE(shot->Sprite->Fx_Get("AUTOREMOVE"));
  EXPECT_FALSE(shot->Sprite->Fx_Get("MOVE"));
  EXPECT_EQ(Sprites(3, "SPOTLIGHT").size(), 6u) << "a flash and five sparks";
  EXPECT_TRUE(Sprites(4, "MOTTSSMOKE").empty());
}

// Dropped at y 100, the bullet falls about 300 px in 1 s with x fixed and pulses. It stays white
// until 3400 ms, darkens by 3750 and is gone by 4050. It leaves seven black puffs within 11 px
// sideways and between 11 px above and 31 px below, and they clear within 520 ms.
TEST_F(BossFight, ABulletFallsPulsesDarkensAndDissolvesAfterFourSeconds) {
  const EnemyDataPtr shot = TEnemy::CreateBubble(500, 100, EnemyDadozBullet, 90, 0, 1.0f);
  Run(1000);
  EXPECT_NEAR(shot->Sprite->_Y, 400, 6);
  EXPECT_EQ(shot->Sprite->_X, 500);
  EXPECT_TRUE(shot->Sprite->Fx_Get("SCALE"));
  Run(2400);
  EXPECT_EQ(shot->Sprite->_RGB, (vexel::RGBColor{255, 255, 255}));
  Run(350);
  EXPECT_LT(shot->Sprite->_RGB[0], 200);
  EXPECT_GT(shot->Sprite->_RGB[0], 0);
  Run(300);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(shot.get()));
  EXPECT_EQ(shot->Sprite->Removed(), 1);
  const float x = shot->Sprite->_X;
  const float y = shot->Sprite->_Y;
  const std::vector<vexel::SpritePtr> puffs = Sprites(4, "MOTTSSMOKE");
  ASSERT_EQ(puffs.size(), 7u);
  for (const vexel::SpritePtr& puff : puffs) {
    EXPECT_EQ(puff->_RGB, (vexel::RGBColor{0, 0, 0}));
    EXPECT_LE(std::abs(puff->_X - x), 11);
    EXPECT_GE(puff->_Y - y, -11);
    EXPECT_LE(puff->_Y - y, 31);
  }
  Run(520);
  EXPECT_TRUE(Sprites(4, "MOTTSSMOKE").empty());
  EXPECT_TRUE(Sprites(3, "SPOTLIGHT").empty()) << "no burst for a bullet that ran out";
}

// Step 50 opens the hole and a green, at first transparent, flash at the bubble's x. The bubble
// stays hidden until 500 ms. Open, toxic and close sounds follow at t+16, just past 1000 and just
// past 1500. By 2010 ms the hole and flash are gone and the bubble moves.
TEST_F(BossFight, AToxicSpawnsHoleOpensAtOnceAndItsSoundsFollow) {
  const EnemyDataPtr boss = Boss(500, 300);
  const int t = Now();
  StepNow(*boss, 50);
  const std::vector<EnemyDataPtr> spawned = Live(EnemyDadozToxic);
  ASSERT_EQ(spawned.size(), 1u);
  const vexel::TSprite& bubble = *spawned[0]->Sprite;
  const std::vector<vexel::SpritePtr> hole = Sprites(3, "MOTTSTOXICHOLE");
  const std::vector<vexel::SpritePtr> flash = Sprites(3, "MOTTSTOXICWARP");
  ASSERT_EQ(hole.size(), 1u);
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_EQ(hole[0]->_X, bubble._X);
  EXPECT_EQ(flash[0]->_RGB, (vexel::RGBColor{0, 255, 0}));
  EXPECT_EQ(flash[0]->_Alpha, 0);
  Run(100);
  EXPECT_GT(hole[0]->_ScaleX, 0.2f) << "the hole opens at once";
  EXPECT_GT(flash[0]->_Alpha, 0);
  EXPECT_EQ(bubble._Visible, 0);
  Run(390);
  EXPECT_EQ(bubble._Visible, 0);
  Step(20);
  EXPECT_EQ(bubble._Visible, 1) << "shown at 500 ms";
  Run(1000);
  EXPECT_EQ(PlayTimes(HoleOpenSound), (std::vector<int>{t + 16})) << "in the next frame";
  ASSERT_EQ(PlayTimes(EvilToxicSound).size(), 1u);
  EXPECT_GT(PlayTimes(EvilToxicSound)[0], t + 1000);
  EXPECT_LE(PlayTimes(EvilToxicSound)[0], t + 1016);
  ASSERT_EQ(PlayTimes(HoleCloseSound).size(), 1u);
  EXPECT_GT(PlayTimes(HoleCloseSound)[0], t + 1500);
  EXPECT_LE(PlayTimes(HoleCloseSound)[0], t + 1516);
  Run(500);
  EXPECT_TRUE(Sprites(3, "MOTTSTOXICHOLE").empty());
  EXPECT_TRUE(Sprites(3, "MOTTSTOXICWARP").empty());
  EXPECT_TRUE(bubble.Fx_Get("MOVE")) << "the bubble drifts off";
}

}  // namespace
}  // namespace tavik::testing
