/*
 * Gives the ghost item its weapon record, whose shot check and ghost count both answer 0.
 */
#include "game/play/egg_shockwave_ghost.h"

namespace tavik {

void TGhostWeapon::New() {
  Fill({"GHOST", CHANNEL, TItemData::kForever, &CheckPlayerShoot, 0, 0, 0, 0, 0, 0, 25000, true,
        nullptr});
}

int TGhostWeapon::CheckPlayerShoot(TPlayer*, TWeaponData&) { return 0; }

int TGhostWeapon::Count(const ItemDataPtr&) { return 0; }

}  // namespace tavik
