#include "game/play/egg_shockwave_ghost.h"

namespace tavik {

void TEggWeapon::New() {
  Fill({"EGG", CHANNEL, TItemData::kForever, &AutoFireDistance, 0, 0, 0, 0, 7, TBullet::PUSH, 0,
        true, &EggEatSound});
}

int TEggWeapon::AutoFireDistance(TPlayer*, TWeaponData&) { return 0; }

void TGhostWeapon::New() {
  Fill({"GHOST", CHANNEL, TItemData::kForever, &CheckPlayerShoot, 0, 0, 0, 0, 0, 0, 25000, true,
        nullptr});
}

int TGhostWeapon::CheckPlayerShoot(TPlayer*, TWeaponData&) { return 0; }

int TGhostWeapon::Count(const ItemDataPtr&) { return 0; }

}  // namespace tavik
