#include "game/play/weapon_data.h"

namespace tavik {

std::shared_ptr<vexel::TAudio> TWeaponData::DummyCall1(TPlayer*, TBullet&) { return nullptr; }

int TWeaponData::DummyCall2(TPlayer*, TBullet&) { return 0; }

}  // namespace tavik
