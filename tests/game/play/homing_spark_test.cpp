// The homing and spark guns: the hidden targets and how homing shots pick
// what they face, the homing shot's start and wrap, the record that a
// homing item leaves behind, the spark's four rays with and without an
// enemy to strike, and both surviving the layers being cleared between
// games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/random.h"
#include "engine/images/vexel_tile.h"
#include "game/play/player_score.h"
#include "game/play/tavik_data.h"
#include "game/shell/rand_range.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

// Fixture that puts the creature at (512, 384), the point the expected shot start and ray
// positions below are measured from.
class HomingSpark : public WeaponScene {
 protected:
  HomingSpark() { PlaceCreature(512, 384); }

  // Eats a copy of the kind and returns its weapon record.
  WeaponDataPtr Hold(const ItemDataPtr& kind) {
    player->EatItem(kind->Copy());
    // Expects the eaten item first in channel 1's items; at(0) throws if the channel holds
    // nothing.
    return player->Channel(1)->Items->Snapshot().at(0)->WeaponData;
  }

  // One shot of the held weapon, returned.
  BulletPtr Fire(const WeaponDataPtr& weapon) {
    // Fires straight from the weapon record with the creature's sprite as emitter, without the
    // fire button; the new shot is taken as the last bullet in the list.
    weapon->CreateBullet(player.get(), *weapon, player->Sprite);
    return Bullets().back();
  }

  // The entity a shot turns toward, read from the first object of its FACEOBJECT effect, or null
  // when the shot has no such effect.
  static vexel::EntityPtr FacedBy(const BulletPtr& shot) {
    const vexel::FxPtr face = shot->Sprite->Fx_Get("FACEOBJECT");
    return face ? std::static_pointer_cast<vexel::tENTITY>(face->o.at(0)) : nullptr;
  }

  // The rays on the layer, in layer order.
  static std::vector<vexel::VexelTilePtr> Rays(int layer) {
    std::vector<vexel::VexelTilePtr> rays;
    for (const vexel::EntityPtr& entity : vexel::GetLayer(layer)->_EntityList.Snapshot()) {
      // Only VexelTile entities count as rays; any other entity on the layer is skipped.
      if (auto ray = std::dynamic_pointer_cast<vexel::VexelTile>(entity)) rays.push_back(ray);
    }
    return rays;
  }

  // A grown TINY standing still at (x, y).
  EnemyDataPtr Tiny(int x, int y) {
    // A grown bubble of enemy type 0; its MOVE effect is cleared and its position set again, so it
    // stays exactly at (x, y) while shots and rays aim at it.
    EnemyDataPtr tiny = GrownBubble(TEnemy::EnemyTypes.at(0), x, y, 0);
    tiny->Sprite->Fx_Clear("MOVE");
    tiny->Sprite->Position(static_cast<float>(x), static_cast<float>(y));
    return tiny;
  }
};

TEST_F(HomingSpark, TheHiddenTargetsSitAtTheCornersAndEdgeMiddles) {
  // The eight expected points: the four corners and four edge middles of a 1024 by 768 field,
  // listed top row, middle row, bottom row.
  const float points[8][2] = {{0, 0},      {512, 0}, {1024, 0},  {0, 384},
                              {1024, 384}, {0, 768}, {512, 768}, {1024, 768}};
  for (int i = 0; i < 8; ++i) {
    const vexel::EntityPtr& target = TTavikData::TavikTargets[i];
    ASSERT_TRUE(target);
    EXPECT_FLOAT_EQ(target->_X, points[i][0]) << i;
    EXPECT_FLOAT_EQ(target->_Y, points[i][1]) << i;
    EXPECT_EQ(target->_Visible, 0) << i;
    EXPECT_EQ(target->Removed(), 0) << i;
  }
  // The targets are expected to exist while no homing record exists yet.
  EXPECT_EQ(TTavikData::TavikDataList.Size(), 0);
}

TEST_F(HomingSpark, AHomingShotStartsAheadWrapsAndLastsFourSeconds) {
  const BulletPtr shot = Fire(Hold(TTavikWeapon::Item));
  const vexel::TSprite& sprite = *shot->Sprite;
  EXPECT_EQ(sprite.ImageFrames.at(0)->Name, "TAVIKBULLET");
  EXPECT_FLOAT_EQ(sprite._X, 512);
  // 349 is 35 above the creature's y of 384: the shot starts ahead of the creature.
  EXPECT_FLOAT_EQ(sprite._Y, 349);
  const vexel::FxPtr move = sprite.Fx_Get("MOVE");
  ASSERT_TRUE(move);
  EXPECT_EQ(move->relative, 2);
  EXPECT_NEAR(move->a, 0, 1e-3);
  EXPECT_NEAR(move->b, -300, 1e-3);
  const vexel::FxPtr wrap = sprite.Fx_Get("WRAPZONE");
  ASSERT_TRUE(wrap);
  EXPECT_EQ(std::vector<float>({wrap->a, wrap->b, wrap->c, wrap->d}),
            std::vector<float>({-7, -7, 1038, 782}));
  ASSERT_TRUE(sprite.Fx_Get("FACEOBJECT"));
  EXPECT_EQ(shot->Duration, 4000);
  EXPECT_EQ(shot->Damage, 2);
  EXPECT_EQ(shot->Points, 20);

  // Clearing the move and face effects leaves only the wrap effect acting on the next step.
  shot->Sprite->Fx_Clear("MOVE");
  shot->Sprite->Fx_Clear("FACEOBJECT");
  shot->Sprite->Position(1032, 300);
  Step();
  EXPECT_FLOAT_EQ(sprite._X, -6) << "it comes back on the other side";
}

TEST_F(HomingSpark, WithoutAVisibleEnemyTenShotsFaceOneHiddenTargetAndTheEleventhDrawsAgain) {
  const WeaponDataPtr weapon = Hold(TTavikWeapon::Item);
  std::vector<vexel::EntityPtr> faced;
  for (int i = 0; i < 10; ++i) faced.push_back(FacedBy(Fire(weapon)));
  const TavikDataPtr record = TTavikData::Find(TTavikWeapon::Item->UID);
  ASSERT_TRUE(record);
  const vexel::EntityPtr first = TTavikData::TavikTargets[record->Target];
  for (const vexel::EntityPtr& target : faced) EXPECT_EQ(target, first);
  EXPECT_EQ(record->Counter, 0);
  const vexel::EntityPtr eleventh = FacedBy(Fire(weapon));
  // The eleventh shot is expected to find the counter at 0, draw a new target and set the counter
  // to 9, so that target serves this shot and nine more.
  EXPECT_EQ(record->Counter, 9) << "a new target serves ten shots";
  EXPECT_EQ(eleventh, TTavikData::TavikTargets[record->Target]);
  EXPECT_EQ(TTavikData::TavikDataList.Size(), 1) << "one record for every homing item";
}

// A homing shot draws its hidden target (when one is due) before its turn
// rate, whatever order the compiler evaluates arguments in: each seeded
// shot faces the target and turns at the rate that the same seed gives
// drawn in that order. A second shot keeps the target and draws its rate
// only.
TEST_F(HomingSpark, SeededHomingShotsDrawTheHiddenTargetBeforeTheTurnRate) {
  const WeaponDataPtr weapon = Hold(TTavikWeapon::Item);
  const TavikDataPtr record = TTavikData::Get(TTavikWeapon::Item);
  int orderMatters = 0;
  // For each seed the expected values are drawn twice, target then rate and rate then target, and
  // the seeds where the two orders differ are counted; then the seed is set again and the shots
  // are fired.
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    record->Counter = 0;
    vexel::platform::SeedRandom(seed);
    const int target = RandRange(0, 7);
    const int rate = RandRange(3, 5);
    const int secondRate = RandRange(3, 5);
    vexel::platform::SeedRandom(seed);
    const int swappedRate = RandRange(3, 5);
    const int swappedTarget = RandRange(0, 7);
    orderMatters += swappedTarget != target || swappedRate != rate;

    vexel::platform::SeedRandom(seed);
    const BulletPtr first = Fire(weapon);
    EXPECT_EQ(FacedBy(first), TTavikData::TavikTargets[static_cast<std::size_t>(target)]);
    // The turn rate is expected to be a tenth of the drawn value, so draws of 3 to 5 give 0.3 to
    // 0.5.
    EXPECT_FLOAT_EQ(first->Sprite->Fx_Get("FACEOBJECT")->a, 0.1f * static_cast<float>(rate));
    const BulletPtr second = Fire(weapon);
    // The counter was left non-zero by the first shot, so the second keeps that target and draws
    // only a rate, the next number after the seeded target and rate.
    EXPECT_EQ(FacedBy(second), FacedBy(first));
    EXPECT_FLOAT_EQ(second->Sprite->Fx_Get("FACEOBJECT")->a, 0.1f * static_cast<float>(secondRate));
  }
  // More than 20 of the 40 seeds must tell the two orders apart; otherwise the checks above could
  // pass whichever order the shot used.
  EXPECT_GT(orderMatters, 20) << "the seeds tell the two orders apart";
}

TEST_F(HomingSpark, HomingShotsFaceTheVisibleEnemiesInTurn) {
  const EnemyDataPtr a = Tiny(100, 100);
  const EnemyDataPtr hidden = Tiny(200, 100);
  const EnemyDataPtr b = Tiny(300, 100);
  const EnemyDataPtr c = Tiny(400, 100);
  hidden->Sprite->_Visible = 0;
  const WeaponDataPtr weapon = Hold(TTavikWeapon::Item);
  std::vector<vexel::EntityPtr> faced;
  for (int i = 0; i < 4; ++i) faced.push_back(FacedBy(Fire(weapon)));
  // The hidden enemy is skipped, and after the last visible one the choice goes back to the first:
  // a, b, c, then a.
  EXPECT_EQ(faced, (std::vector<vexel::EntityPtr>{a->Sprite, b->Sprite, c->Sprite, a->Sprite}));
}

TEST_F(HomingSpark, AHomingItemThatRunsOutDropsItsRecordAndOneThatNeverFiredIsHarmless) {
  const WeaponDataPtr weapon = Hold(TTavikWeapon::Item);
  const ItemDataPtr held = player->Channel(1)->Items->Snapshot().at(0);
  EXPECT_EQ(held->FunctionEnd(*player, held), 0) << "no record yet";
  Fire(weapon);
  ASSERT_TRUE(TTavikData::Find(held->UID));
  // 8001 ms and one more step are expected to end the homing item, leaving only the SIMPLE gun in
  // channel 1 and no record under the item's UID.
  PlayFor(8001);
  Step();
  EXPECT_EQ(Held(1), std::vector<std::string>{"SIMPLE"});
  EXPECT_FALSE(TTavikData::Find(held->UID));
}

TEST_F(HomingSpark, AHomingHitLeavesAFadingCopyAndAnExpiredShotShrinksAway) {
  const WeaponDataPtr weapon = Hold(TTavikWeapon::Item);
  const BulletPtr hit = Fire(weapon);
  // A hit is expected to remove the shot at once, while RemoveBullet on an expired shot leaves it
  // with SCALETO and AUTOREMOVE effects, so it shrinks before it goes.
  EXPECT_FALSE(weapon->ImpactBullet(player.get(), *hit));
  EXPECT_EQ(hit->Sprite->Removed(), 1);
  const BulletPtr expired = Fire(weapon);
  weapon->RemoveBullet(player.get(), *expired);
  EXPECT_TRUE(expired->Sprite->Fx_Get("SCALETO"));
  EXPECT_TRUE(expired->Sprite->Fx_Get("AUTOREMOVE"));
}

TEST_F(HomingSpark, ASparkWithNoEnemyAboutEndsInFourHarmlessRays) {
  FireButton = 1;
  player->EatItem(TSparkWeapon::Item->Copy());
  Step();
  FireButton = 0;
  ASSERT_EQ(Bullets().size(), 1u);
  const vexel::TSprite& spark = *Bullets()[0]->Sprite;
  EXPECT_TRUE(spark.Fx_Get("ROTATE"));
  // No rays while the spark flies; after 2001 ms four rays are expected on layer 2.
  EXPECT_TRUE(Rays(2).empty());
  PlayFor(2001);
  const std::vector<vexel::VexelTilePtr> rays = Rays(2);
  ASSERT_EQ(rays.size(), 4u);
  // Each ray was put first, so the first ray is last in the layer.
  EXPECT_FLOAT_EQ(rays[3]->_TH, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(rays[i]->_TH, 50);
    EXPECT_LE(rays[i]->_TH, 100);
  }
  for (const vexel::VexelTilePtr& ray : rays) {
    EXPECT_EQ(ray->_Visible, 1);
    EXPECT_EQ(ray->_Blend, 4);
  }
  EXPECT_EQ(Showing(2, "SPARKEXPLOSION").size(), 1u);
  // 501 ms later every ray is expected to be removed.
  PlayFor(501);
  for (const vexel::VexelTilePtr& ray : rays) EXPECT_EQ(ray->Removed(), 1);
}

TEST_F(HomingSpark, TheFirstRayKillsAWeakEnemyOrWoundsAndSendsBackAStrongOne) {
  const struct {
    int life;
    bool dies;
  } cases[] = {{10, true}, {100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.life);
    TEnemy::RemoveAll();
    const EnemyDataPtr struck = Tiny(700, 200);
    const EnemyDataPtr other = Tiny(800, 600);
    struck->Life = c.life;
    const int hits = struck->HitCount;
    const int score = player->Score->Value();
    TSparkWeapon::FX_SparkRay(player.get(), *player->Sprite);
    EXPECT_EQ(player->Score->Value() - score, 100);
    EXPECT_EQ(struck->HitCount, hits + 1);
    EXPECT_EQ(struck->Sprite->_RGB, (vexel::RGBColor{255, 128, 0}));
    if (c.dies) {
      // One TINY left: the other enemy at (800, 600) survives while the struck one dies.
      EXPECT_EQ(Count(TEnemy::EnemyTypes.at(0)), 1);
    } else {
      EXPECT_EQ(struck->Life, 89);
      // The struck strong enemy is expected last in the enemy list.
      EXPECT_EQ(TEnemy::EnemyList().Snapshot().back(), struck);
    }
    EXPECT_EQ(Showing(2, "SPARKIMPACT").size(), 1u);
    const std::vector<vexel::VexelTilePtr> rays = Rays(2);
    ASSERT_GE(rays.size(), 4u);
    // From the emitter at (512, 384) to the enemy at (700, 200) is 188 across and 184 up; the
    // square root of 188² + 184² = 69200 is about 263, and the ray's centre sits halfway, near
    // (606, 292).
    EXPECT_FLOAT_EQ(rays[3]->_TH, 263) << "the first ray reaches the enemy";
    EXPECT_NEAR(rays[3]->_X, 512 + 188 * 0.5f, 1);
    EXPECT_NEAR(rays[3]->_Y, 384 - 184 * 0.5f, 1);
    // 600 ms lets this case's rays and impact go, so the next case counts only its own.
    PlayFor(600);
  }
}

TEST_F(HomingSpark, AfterTheLayersAreClearedHomingShotsStillSeekAndRaysStillShow) {
  // Every layer entity is removed first; the hidden targets are expected to stay neither removed
  // nor visible through that.
  vexel::tLAYER::RemoveAllEntity();
  const vexel::SpritePtr emitter = vexel::TSprite::New()->AttachToLayer(2);
  emitter->Position(512, 384);
  player->EatItem(TTavikWeapon::Item->Copy());
  const WeaponDataPtr weapon = player->Channel(1)->Items->Snapshot().at(0)->WeaponData;
  weapon->CreateBullet(player.get(), *weapon, emitter);
  const BulletPtr shot = Bullets().back();
  // 32 frames of 16 ms, 512 ms, in which the shot must still be facing a target.
  for (int i = 0; i < 32; ++i) driver_.Frame(16);
  EXPECT_TRUE(shot->Sprite->Fx_Get("FACEOBJECT")) << "it still has a target 500 ms on";
  for (const vexel::EntityPtr& target : TTavikData::TavikTargets) {
    EXPECT_EQ(target->Removed(), 0);
    EXPECT_EQ(target->_Visible, 0);
  }

  TSparkWeapon::FX_SparkRay(player.get(), *emitter);
  const std::vector<vexel::VexelTilePtr> rays = Rays(2);
  ASSERT_EQ(rays.size(), 4u);
  for (const vexel::VexelTilePtr& ray : rays) EXPECT_EQ(ray->_Visible, 1);
}

}  // namespace
}  // namespace tavik::testing
