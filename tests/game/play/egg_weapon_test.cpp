// The egg weapon: the reservoir that pick-ups fill, the three classes of
// egg laid as the creature walks, no laying during a knock-back, the orbit
// each egg takes behind the last, and the item leaving its channel with
// its last egg while the reservoir waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/egg_data.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

class EggWeapon : public WeaponScene {
 protected:
  EggWeapon() {
    // Egg records are global, so they are cleared before the test and again after it.
    TEggData::EggDataList.Clear();
    PlaceCreature(400, 384);
  }
  ~EggWeapon() override { TEggData::EggDataList.Clear(); }

  // The record is looked up by the egg item's UID; it is null before any pick-up.
  EggDataPtr Record() const { return TEggData::Find(TEggWeapon::Item->UID); }

  // Puts the creature at (x, 384) and runs a frame; the egg laid, if any.
  BulletPtr WalkTo(float x) {
    const std::size_t before = Bullets(3).size();
    PlaceCreature(x, 384);
    Step();
    const std::vector<BulletPtr> eggs = Bullets(3);
    // The newest channel-3 bullet is returned only when the count grew during this frame.
    return eggs.size() > before ? eggs.back() : nullptr;
  }
};

TEST_F(EggWeapon, AFullReservoirLaysBigEggsFirstAndSmallOnesLast) {
  player->EatItem(TEggWeapon::Item->Copy());
  ASSERT_EQ(Held(3), std::vector<std::string>{"EGG"});
  ASSERT_TRUE(Record());
  EXPECT_EQ(Record()->Count, 10);
  // The count is raised to 30. Three big eggs take 4 each (30 to 18), four medium take 2 each (18
  // to 10) and ten small take 1 each (10 to 0), giving 17 eggs.
  Record()->Count = 30;
  struct Egg {
    int life, damage, points;
    float radius;
    int left;
  };
  std::vector<Egg> laid;
  float x = 400;
  // At most 40 frames, so an empty or stuck reservoir ends the loop.
  for (int i = 0; i < 40 && Record()->Count > 0; ++i) {
    // The creature swaps between 400 and 500 each frame, so it is always far enough away to lay.
    x = x == 400 ? 500 : 400;
    if (const BulletPtr egg = WalkTo(x)) {
      laid.push_back(
          {egg->Duration, egg->Damage, egg->Points, egg->CollisionRadius, Record()->Count});
      EXPECT_EQ(egg->HitMode, TBullet::PUSH);
      EXPECT_TRUE(egg->Sprite->Fx_Get("ORBIT"));
    }
  }
  ASSERT_EQ(laid.size(), 17u);
  const std::vector<int> left = {26, 22, 18, 16, 14, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  for (std::size_t i = 0; i < laid.size(); ++i) {
    SCOPED_TRACE(i);
    const Egg want = i < 3   ? Egg{15000, 11, 100, 11.2f, 0}
                     : i < 7 ? Egg{20000, 8, 80, 9.1f, 0}
                             : Egg{25000, 5, 50, 7, 0};
    EXPECT_EQ(laid[i].life, want.life);
    EXPECT_EQ(laid[i].damage, want.damage);
    EXPECT_EQ(laid[i].points, want.points);
    EXPECT_NEAR(laid[i].radius, want.radius, 1e-4);
    EXPECT_EQ(laid[i].left, left[i]);
  }
  EXPECT_FALSE(WalkTo(x == 400 ? 500 : 400)) << "an empty reservoir lays nothing";
}

TEST_F(EggWeapon, TheFirstEggWaitsForTheCreatureToWalkAwayAndNotWhileItIsThrownBack) {
  player->EatItem(TEggWeapon::Item->Copy());
  // 60 units from the laying point is too few; 61 is enough.
  EXPECT_FALSE(WalkTo(460)) << "60 units is not far enough";
  // AnimPaused set 800 ms ahead marks a knock-back, during which the laying point moves with the
  // creature instead of an egg being laid.
  player->AnimPaused = Now() + 800;
  EXPECT_FALSE(WalkTo(600));
  EXPECT_FLOAT_EQ(Record()->X, 600) << "the laying point follows the knock-back";
  player->AnimPaused = 0;
  // The laying point is now at 600, so 650 is only 50 away and 661 is the first position that
  // lays.
  EXPECT_FALSE(WalkTo(650));
  const BulletPtr egg = WalkTo(661);
  ASSERT_TRUE(egg);
  EXPECT_EQ(egg->Duration, 25000);
  EXPECT_NEAR(egg->Sprite->_X, 661, 3) << "laid 10 behind the creature on its little orbit";
  EXPECT_EQ(Record()->Count, 9);
  Step(1);
  // The release sound is counted after the following frame.
  EXPECT_EQ(SoundPlays(EggReleaseSound), 1);
}

TEST_F(EggWeapon, EachEggCirclesFortyFiveDegreesBehindTheLast) {
  player->EatItem(TEggWeapon::Item->Copy());
  // Duration is set to DURATION3 before both eggs are created directly.
  Record()->Duration = TEggWeapon::DURATION3;
  const WeaponDataPtr weapon = player->Channel(3)->Items->Snapshot().at(0)->WeaponData;
  weapon->CreateBullet(player.get(), *weapon, player->Sprite);
  const float first = TEggData::LastEggOrbit->b;
  weapon->CreateBullet(player.get(), *weapon, player->Sprite);
  // Each new egg's orbit starts 45 degrees behind the last one, and it becomes the shared
  // LastEggOrbit.
  EXPECT_FLOAT_EQ(TEggData::LastEggOrbit->b, first - 45);
  EXPECT_EQ(Bullets(3).back()->Sprite->Fx_Get("ORBIT"), TEggData::LastEggOrbit);
}

TEST_F(EggWeapon, TheItemLeavesWithItsLastEggAndTheReservoirWaits) {
  player->EatItem(TEggWeapon::Item->Copy());
  const BulletPtr first = WalkTo(500);
  const BulletPtr second = WalkTo(400);
  ASSERT_TRUE(first && second);
  const WeaponDataPtr weapon = player->Channel(3)->Items->Snapshot().at(0)->WeaponData;
  // The impact returns false and removes the first egg at once, but the item stays held while the
  // second egg is still out.
  EXPECT_FALSE(weapon->ImpactBullet(player.get(), *first));
  EXPECT_EQ(first->Sprite->Removed(), 1);
  EXPECT_EQ(Held(3), std::vector<std::string>{"EGG"}) << "one egg is still about";
  // A cloud of some kind appears on one of layers 3 to 5.
  EXPECT_FALSE(Showing(3, "EGGMINICLOUD").empty() && Showing(3, "EGGDOTCLOUD").empty() &&
               Showing(4, "EGGMINICLOUD").empty() && Showing(4, "EGGDOTCLOUD").empty() &&
               Showing(5, "EGGMINICLOUD").empty() && Showing(5, "EGGDOTCLOUD").empty());
  // Removing the last egg fades it out, shows seven spotlights on layer 2 and takes the item out
  // of its channel.
  weapon->RemoveBullet(player.get(), *second);
  EXPECT_TRUE(second->Sprite->Fx_Get("AUTOREMOVE")) << "it fades out";
  EXPECT_EQ(Showing(2, "EGGSPOTLIGHT").size(), 7u);
  EXPECT_TRUE(Held(3).empty());
  ASSERT_TRUE(Record());
  // The record outlives the item: 10 minus the two eggs laid leaves 8.
  EXPECT_EQ(Record()->Count, 8);

  player->EatItem(TEggWeapon::Item->Copy());
  // The pick-up adds its 10 to the 8 that were left.
  EXPECT_EQ(Record()->Count, 18) << "the next pick-up adds to what was left";
}

TEST_F(EggWeapon, RecordsThatWereNeverMadeAreLeftAlone) {
  const ItemDataPtr item = TEggWeapon::Item->Copy();
  // A copy that was never eaten has no record, so every call returns 0 and creates none.
  EXPECT_EQ(TEggWeapon::RemoveEggs(*player, item), 0);
  EXPECT_EQ(TEggWeapon::RemoveAll(*player, item), 0);
  EXPECT_EQ(TEggWeapon::AutoFireDistance(player.get(), *item->WeaponData), 0);
  EXPECT_EQ(TEggData::EggDataList.Size(), 0);
}

}  // namespace
}  // namespace tavik::testing
