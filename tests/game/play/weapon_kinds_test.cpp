// The fourteen weapon and trail kinds as the start-up defines them: their
// items, records and master bullets, linked; the rules by which the two
// skins take their items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

using WeaponKinds = WeaponScene;

// One row per kind: what the test expects of its item, its weapon record and that record's master
// bullet. Each braced row in Table fills these fields in declaration order, so a new field must be
// added at the same place in every row.
struct KindRow {
  ItemDataPtr item;
  std::string label;
  int channel;
  int duration;
  TWeaponData::TriggerFunction trigger;  // null: no weapon record
  int interval;
  int shots;
  // The radius is a whole number here and is converted to float before it is compared with the
  // bullet's CollisionRadius.
  int damage, points, radius, hitMode, bulletDuration;
  // False expects a null ImageSheet, which only the two trail rows use.
  bool onWeaponSheet;
  // Compared by address with the item's EatSoundSlot; nullptr means the kind has no eat sound
  // slot.
  const SoundSlot* eatSound;
};

// Built fresh on each call. Its fourteen rows are in the same order as the first fourteen kinds in
// WeaponScene::AllKinds.
std::vector<KindRow> Table() {
  // The largest 32-bit int, expected as the duration of the kinds whose rows do not give a finite
  // time, e.g. SIMPLE, EGG, GHOST, both trails and both shields.
  constexpr int kForever = 2147483647;
  return {
      {TSimpleWeapon::Item, "SIMPLE", 1, kForever, &FireButtonDown, 170, 0, 1, 10, 7, 0, 1500, true,
       &ItemEatSound},
      {TYellowShieldWeapon::Item, "YELLOWSHIELD", 6, kForever, &TWeaponData::AutoShoot, 0, 1, 0, 5,
       10, 9, 20000, true, &YellowShieldEatSound},
      {TRapidWeapon::Item, "RAPID", 1, 8000, &FireButtonDown, 80, 0, 1, 10, 7, 0, 1500, true,
       &ItemEatSound},
      {TTavikWeapon::Item, "TAVIK", 1, 8000, &FireButtonDown, 150, 0, 2, 20, 7, 0, 4000, true,
       &ItemEatSound},
      {T2WayWeapon::Item, "2WAY", 1, 8000, &FireButtonDown, 120, 0, 1, 10, 7, 0, 1500, true,
       &ItemEatSound},
      {T4WayWeapon::Item, "4WAY", 1, 7000, &FireButtonDown, 150, 0, 1, 10, 7, 0, 1500, true,
       &ItemEatSound},
      {TEggWeapon::Item, "EGG", 3, kForever, &TEggWeapon::AutoFireDistance, 0, 0, 0, 0, 7, 8, 0,
       true, &EggEatSound},
      {TShockwaveWeapon::Item, "SHOCKWAVE", 4, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, true, nullptr},
      {TGhostWeapon::Item, "GHOST", 5, kForever, &TGhostWeapon::CheckPlayerShoot, 0, 0, 0, 0, 0, 0,
       25000, true, nullptr},
      {TBouncingWeapon::Item, "BLUE", 1, 9000, &FireButtonDown, 150, 0, 1, 10, 7, 3, 2000, true,
       &ItemEatSound},
      {TSparkWeapon::Item, "SPARK", 1, 10000, &FireButtonDown, 500, 0, 11, 100, 0, 0, 2000, true,
       &ItemEatSound},
      {TTavikTrail::Item, "TAVIKTRAIL", 0, kForever, &TTavikTrail::AutoFireDistance, 0, 0, 0, 0, 0,
       0, 0, false, nullptr},
      {TBerserkTrail::Item, "BERSERKTRAIL", 0, kForever, &TBerserkTrail::AutoFireDistance, 0, 0, 0,
       0, 0, 0, 0, false, nullptr},
      {TDarkShieldWeapon::Item, "DARKSHIELD", 6, kForever, &TWeaponData::AutoShoot, 0, 1, 5, 0, 10,
       17, 6000, true, &DarkShieldEatSound},
  };
}

// For each row this checks the item's own fields, then either that the item has no weapon record
// or that the record and its master bullet hold the row's values and point back to the item.
TEST_F(WeaponKinds, EachKindHoldsItsRowAndItsThreeObjectsAreLinked) {
  for (const KindRow& row : Table()) {
    SCOPED_TRACE(row.label);
    const TItemData& item = *row.item;
    EXPECT_EQ(item.Label, row.label);
    EXPECT_EQ(item.Channel, row.channel);
    EXPECT_EQ(item.Duration, row.duration);
    EXPECT_EQ(item.Points, 0);
    EXPECT_EQ(item.ImageSheet, row.onWeaponSheet ? WeaponSheet : nullptr);
    EXPECT_EQ(item.EatSoundSlot, row.eatSound);
    // SHOCKWAVE is the only row with a null trigger, so it is the only kind expected to have no
    // WeaponData; continue skips the record and bullet checks for it.
    if (!row.trigger) {
      EXPECT_FALSE(item.WeaponData);
      continue;
    }
    // ASSERT ends the test here instead of dereferencing a missing record; SCOPED_TRACE has
    // already named the kind in the failure.
    ASSERT_TRUE(item.WeaponData);
    const TWeaponData& weapon = *item.WeaponData;
    EXPECT_EQ(weapon.ShootTrigger, row.trigger);
    EXPECT_EQ(weapon.ShootInterval, row.interval);
    EXPECT_EQ(weapon.RemainBullets, row.shots);
    // Same guard for the bullet: it must exist before its fields are read.
    ASSERT_TRUE(weapon.MasterBullet);
    const TBullet& bullet = *weapon.MasterBullet;
    EXPECT_EQ(bullet.Damage, row.damage);
    EXPECT_EQ(bullet.Points, row.points);
    EXPECT_EQ(bullet.CollisionRadius, static_cast<float>(row.radius));
    EXPECT_EQ(bullet.HitMode, row.hitMode);
    EXPECT_EQ(bullet.Duration, row.bulletDuration);
    EXPECT_EQ(bullet.Life, 0);
    // The master bullet's Item link must name the row's own item object, by pointer identity,
    // while Held() reports false for it.
    EXPECT_EQ(bullet.Item.Get(), row.item);
    EXPECT_FALSE(bullet.Item.Held());
  }
}

// Compares the function pointers each kind installs in its weapon record and its item.
// DARKSHIELD's impact is the shared DummyCall1, and GHOST and both trails share DummyCall4 as
// CreateBullet, which the loop below checks.
TEST_F(WeaponKinds, TheKindsCarryTheirShotFunctions) {
  EXPECT_EQ(TSimpleWeapon::Weapon->CreateBullet, &TSimpleWeapon::Create);
  EXPECT_EQ(TRapidWeapon::Weapon->ImpactBullet, &TRapidWeapon::Impact);
  EXPECT_EQ(T2WayWeapon::Weapon->CreateBullet, &T2WayWeapon::Create);
  EXPECT_EQ(T4WayWeapon::Weapon->CreateBullet, &T4WayWeapon::Create);
  EXPECT_EQ(TBouncingWeapon::Weapon->ImpactBullet, &TBouncingWeapon::Impact);
  EXPECT_EQ(TBouncingWeapon::Weapon->RemoveBullet, &TBouncingWeapon::Remove);
  EXPECT_EQ(TTavikWeapon::Weapon->CreateBullet, &TTavikWeapon::Create);
  EXPECT_EQ(TTavikWeapon::Weapon->ImpactBullet, &TTavikWeapon::Impact);
  EXPECT_EQ(TTavikWeapon::Weapon->RemoveBullet, &TTavikWeapon::Remove);
  EXPECT_EQ(TTavikWeapon::Item->FunctionEnd, &TTavikWeapon::RemoveData);
  EXPECT_EQ(TSparkWeapon::Weapon->CreateBullet, &TSparkWeapon::CreateSparkBullet);
  EXPECT_EQ(TSparkWeapon::Weapon->RemoveBullet, &TSparkWeapon::RemoveSparkBullet);
  EXPECT_EQ(TShockwaveWeapon::Item->FunctionStart, &TShockwaveWeapon::CreateShockwave);
  EXPECT_EQ(TEggWeapon::Weapon->CreateBullet, &TEggWeapon::Create);
  EXPECT_EQ(TEggWeapon::Weapon->ImpactBullet, &TEggWeapon::ImpactEggBullet);
  EXPECT_EQ(TEggWeapon::Weapon->RemoveBullet, &TEggWeapon::RemoveEggBullet);
  EXPECT_EQ(TEggWeapon::Item->FunctionStart, &TEggWeapon::AddEggs);
  EXPECT_EQ(TEggWeapon::Item->FunctionEnd, &TEggWeapon::RemoveEggs);
  EXPECT_EQ(TEggWeapon::Item->RemoveAll, &TEggWeapon::RemoveAll);
  EXPECT_EQ(TGhostWeapon::Weapon->RemoveBullet, &TGhostWeapon::Remove);
  EXPECT_EQ(TGhostWeapon::Item->FunctionStart, &TGhostWeapon::CreateGhost);
  EXPECT_EQ(TGhostWeapon::Item->FunctionEnd, &TGhostWeapon::RemoveAllGhosts);
  EXPECT_EQ(TYellowShieldWeapon::Weapon->CreateBullet, &TYellowShieldWeapon::Create);
  EXPECT_EQ(TYellowShieldWeapon::Weapon->ImpactBullet, &TYellowShieldWeapon::Impact);
  EXPECT_EQ(TYellowShieldWeapon::Weapon->RemoveBullet, &TYellowShieldWeapon::Remove);
  EXPECT_EQ(TYellowShieldWeapon::Item->RemoveAll, &TYellowShieldWeapon::RemoveAll);
  EXPECT_EQ(TDarkShieldWeapon::Weapon->CreateBullet, &TDarkShieldWeapon::Create);
  EXPECT_EQ(TDarkShieldWeapon::Weapon->ImpactBullet, &TWeaponData::DummyCall1);
  EXPECT_EQ(TDarkShieldWeapon::Weapon->RemoveBullet, &TDarkShieldWeapon::Remove);
  EXPECT_EQ(TDarkShieldWeapon::Item->RemoveAll, &TDarkShieldWeapon::RemoveAll);
  EXPECT_EQ(TTavikTrail::Weapon->ShootTrigger, &TTavikTrail::AutoFireDistance);
  EXPECT_EQ(TTavikTrail::Item->FunctionEnd, &TTavikTrail::Remove);
  EXPECT_EQ(TBerserkTrail::Weapon->ShootTrigger, &TBerserkTrail::AutoFireDistance);
  EXPECT_EQ(TBerserkTrail::Item->FunctionEnd, &TBerserkTrail::Remove);
  for (const auto& weapon : {TGhostWeapon::Weapon, TTavikTrail::Weapon, TBerserkTrail::Weapon}) {
    EXPECT_EQ(weapon->CreateBullet, &TWeaponData::DummyCall4);
  }
  // With a null player, both triggers must return 0, so nothing fires. In the fresh scene, Count
  // finds no ghosts for the ghost item.
  TPlayer* nobody = nullptr;
  EXPECT_EQ(TEggWeapon::AutoFireDistance(nobody, *TEggWeapon::Weapon), 0);
  EXPECT_EQ(TGhostWeapon::CheckPlayerShoot(nobody, *TGhostWeapon::Weapon), 0);
  EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::Item), 0);
}

// Maps items to their labels and writes "(null)" for an empty pointer, so a missing kind shows up
// in the failure message instead of being dereferenced.
std::vector<std::string> Labels(const std::vector<ItemDataPtr>& items) {
  std::vector<std::string> labels;
  for (const ItemDataPtr& item : items) labels.push_back(item ? item->Label : "(null)");
  return labels;
}

// The vector comparisons check order as well as contents. TAVIK holds every weapon except
// DARKSHIELD, which it removes, and it has no paused or override items. BERSERK pauses the plain
// guns and GHOST, removes YELLOWSHIELD and TAVIKTRAIL, and has one override pair.
TEST_F(WeaponKinds, TheSkinsTakeTheItemsByTheirRules) {
  using Names = std::vector<std::string>;
  const PlayerSkinPtr tavik = TPlayerSkin::Find("TAVIK");
  const PlayerSkinPtr berserk = TPlayerSkin::Find("BERSERK");
  // Besides the weapons, the active list holds the non-weapon items defined by DefineItemKinds,
  // from BERSERK to RANDOM.
  EXPECT_EQ(Labels(tavik->ActiveItems),
            (Names{"SIMPLE", "YELLOWSHIELD", "RAPID", "TAVIK", "2WAY", "4WAY", "EGG", "SHOCKWAVE",
                     "GHOST", "BLUE", "SPARK", "BERSERK", "YELLOWSTAR", "PURPLESTAR", "GREENSTAR",
                     "DIAMOND", "HEART", "TIME", "FREEZE", "RANDOM"}));
  EXPECT_EQ(Labels(tavik->RemoveItems), (Names{"DARKSHIELD"}));
  EXPECT_TRUE(tavik->PauseItems.empty());
  EXPECT_TRUE(tavik->OverrideItems.empty());
  EXPECT_EQ(Labels(berserk->ActiveItems),
            (Names{"EGG", "SHOCKWAVE", "DARKSHIELD", "YELLOWSTAR", "PURPLESTAR", "GREENSTAR",
                     "DIAMOND", "HEART", "TIME", "FREEZE", "RANDOM"}));
  EXPECT_EQ(Labels(berserk->PauseItems),
            (Names{"SIMPLE", "RAPID", "TAVIK", "2WAY", "4WAY", "GHOST", "BLUE", "SPARK"}));
  EXPECT_EQ(Labels(berserk->RemoveItems), (Names{"YELLOWSHIELD", "TAVIKTRAIL"}));
  // The size is asserted before indexing, so a missing pair fails the test cleanly instead of
  // reading out of range. The pair's first entry must be BERSERKTRAIL and its second TAVIKTRAIL.
  ASSERT_EQ(berserk->OverrideItems.size(), 1u);
  EXPECT_EQ(berserk->OverrideItems[0][0], TBerserkTrail::Item);
  EXPECT_EQ(berserk->OverrideItems[0][1], TTavikTrail::Item);
}

}  // namespace
}  // namespace tavik::testing
