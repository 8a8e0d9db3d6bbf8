/*
 * Fills a kind's item, weapon record and master bullet from one table row and ties them together.
 * Every action pointer is reset to its do-nothing default, so any action a kind needs is set after
 * this call.
 */
#include "game/play/weapon_kind.h"

#include "game/play/skin_values.h"

namespace tavik {

void FillWeaponKind(const WeaponKindRow& row, const ItemDataPtr& item, const WeaponDataPtr& weapon,
                    const BulletPtr& bullet) {
  item->Label = row.label;
  item->Channel = row.channel;
  item->Duration = row.duration;
  item->Points = 0;
  item->ImageSheet = row.onWeaponSheet ? WeaponSheet : nullptr;
  item->EatSoundSlot = row.eatSound;
  item->FunctionStart = &TItemData::DummyCall;
  item->FunctionEnd = &TItemData::DummyCall;
  item->RemoveAll = &TItemData::DummyCall;
  item->WeaponData = weapon;
  // Without a record only the item is filled; with one, bullet must also be non-null.
  if (!weapon) return;

  weapon->ShootInterval = row.shootInterval;
  weapon->RemainBullets = row.remainBullets;
  weapon->NextShootTime = 0;
  weapon->ShootTrigger = row.trigger ? row.trigger : &TWeaponData::AutoShoot;
  weapon->CreateBullet = &TWeaponData::DummyCall4;
  weapon->ImpactBullet = &TWeaponData::DummyCall1;
  weapon->RemoveBullet = &TWeaponData::DummyCall2;
  weapon->MasterBullet = bullet;

  bullet->Damage = row.damage;
  bullet->Points = row.points;
  bullet->CollisionRadius = row.collisionRadius;
  bullet->HitMode = row.hitMode;
  bullet->Duration = row.bulletDuration;
  bullet->Life = 0;
  // The item owns the record and the record owns the bullet, so the link back is weak to avoid a
  // cycle of ownership.
  bullet->Item.Weak(item);
}

}  // namespace tavik
