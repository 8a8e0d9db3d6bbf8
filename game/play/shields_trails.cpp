/*
 * Registers the two shields and two trails with Fill, then hooks each kind's functions into its
 * Item and Weapon records. The trails fire by distance walked, and their end function runs when
 * the item ends.
 */
#include "game/play/shields_trails.h"

namespace tavik {

void TYellowShieldWeapon::New() {
  Fill({"YELLOWSHIELD", CHANNEL, TItemData::kForever, nullptr, 0, 1, 0, 5, 10,
        TBullet::PIERCE | TBullet::PUSH, 20000, true, &YellowShieldEatSound});
  Item->RemoveAll = &RemoveAll;
  Weapon->CreateBullet = &Create;
  // Only the yellow shield sets an impact function; the dark one leaves ImpactBullet as Fill set
  // it.
  Weapon->ImpactBullet = &Impact;
  Weapon->RemoveBullet = &Remove;
}

void TDarkShieldWeapon::New() {
  Fill({"DARKSHIELD", CHANNEL, TItemData::kForever, nullptr, 0, 1, 5, 0, 10,
        TBullet::PIERCE | TBullet::SPLITFAST, 6000, true, &DarkShieldEatSound});
  Item->RemoveAll = &RemoveAll;
  Weapon->CreateBullet = &Create;
  Weapon->RemoveBullet = &Remove;
}

void TTavikTrail::New() {
  Fill({"TAVIKTRAIL", CHANNEL, TItemData::kForever, &AutoFireDistance, 0, 0, 0, 0, 0, 0, 0, false,
        nullptr});
  Item->FunctionEnd = &Remove;
}

void TBerserkTrail::New() {
  Fill({"BERSERKTRAIL", CHANNEL, TItemData::kForever, &AutoFireDistance, 0, 0, 0, 0, 0, 0, 0, false,
        nullptr});
  Item->FunctionEnd = &Remove;
}

}  // namespace tavik
