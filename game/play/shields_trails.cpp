#include "game/play/shields_trails.h"

namespace tavik {

void TYellowShieldWeapon::New() {
  Fill({"YELLOWSHIELD", CHANNEL, TItemData::kForever, nullptr, 0, 1, 0, 5, 10,
        TBullet::PIERCE | TBullet::PUSH, 20000, true, &YellowShieldEatSound});
}

void TDarkShieldWeapon::New() {
  Fill({"DARKSHIELD", CHANNEL, TItemData::kForever, nullptr, 0, 1, 5, 0, 10,
        TBullet::PIERCE | TBullet::SPLITFAST, 6000, true, &DarkShieldEatSound});
}

void TTavikTrail::New() {
  Fill({"TAVIKTRAIL", CHANNEL, TItemData::kForever, &AutoFireDistance, 0, 0, 0, 0, 0, 0, 0, false,
        nullptr});
}

int TTavikTrail::AutoFireDistance(TPlayer*, TWeaponData&) { return 0; }

void TBerserkTrail::New() {
  Fill({"BERSERKTRAIL", CHANNEL, TItemData::kForever, &AutoFireDistance, 0, 0, 0, 0, 0, 0, 0, false,
        nullptr});
}

int TBerserkTrail::AutoFireDistance(TPlayer*, TWeaponData&) { return 0; }

}  // namespace tavik
