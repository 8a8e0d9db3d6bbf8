/*
 * Implements the weapon record's default actions, Copy and the rate-limited Shoot.
 */
#include "game/play/weapon_data.h"

#include "engine/scene/global_timer.h"
#include "game/play/bullet.h"

namespace tavik {

std::shared_ptr<vexel::TAudio> TWeaponData::DummyCall1(TPlayer*, TBullet&) { return nullptr; }

int TWeaponData::DummyCall2(TPlayer*, TBullet&) { return 0; }

int TWeaponData::DontShoot(TPlayer*, TWeaponData&) { return 0; }

int TWeaponData::AutoShoot(TPlayer*, TWeaponData&) { return 1; }

int TWeaponData::DummyCall4(TPlayer*, TWeaponData&, const vexel::EntityPtr&) { return 0; }

WeaponDataPtr TWeaponData::Copy() const {
  auto copy = std::make_shared<TWeaponData>();
  copy->ShootInterval = ShootInterval;
  copy->RemainBullets = RemainBullets;
  copy->ShootTrigger = ShootTrigger;
  copy->CreateBullet = CreateBullet;
  copy->ImpactBullet = ImpactBullet;
  copy->RemoveBullet = RemoveBullet;
  if (MasterBullet) {
    copy->MasterBullet = MasterBullet->Copy();
    // The copied bullet points weakly at the same item, not at a copy of it.
    copy->MasterBullet->Item.Weak(MasterBullet->Item.Get());
  }
  return copy;
}

int TWeaponData::Shoot(TPlayer* player, const vexel::EntityPtr& emitter) {
  const int now = vexel::TGlobalTimer::CurrentTime;
  // With interval 200, a shot at 1000 sets NextShootTime to 1200. Another call at 1000 passes the
  // second test. One at 1100 fails both, and one at 1201 passes the first.
  if (!(now > NextShootTime || NextShootTime == now + ShootInterval)) return 0;
  NextShootTime = now + ShootInterval;
  CreateBullet(player, *this, emitter);
  // Starting from 0 the count goes to -1 and is never 0 again; starting from 3, the third shot
  // stops the weapon.
  RemainBullets -= 1;
  if (RemainBullets == 0) ShootTrigger = &DontShoot;
  return 1;
}

}  // namespace tavik
