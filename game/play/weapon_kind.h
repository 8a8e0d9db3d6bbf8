// TWeaponKind: what every weapon, shield and trail kind owns from the
// start: its pick-up item, its weapon record and its master bullet, made
// before the kind is defined and kept for the whole process. A kind's New
// fills the three from its table row (FillWeaponKind) and links them: the
// item's WeaponData is the record, whose MasterBullet is the bullet, whose
// Item is the item (held weakly). Everything the game holds is a copy.
// Depends on game/play/bullet, game/play/item_data, game/play/weapon_data,
// game/play/weapon_sounds. Main thread only.
#pragma once

#include <memory>

#include "game/play/bullet.h"
#include "game/play/item_data.h"
#include "game/play/weapon_data.h"
#include "game/play/weapon_sounds.h"

namespace tavik {

// One kind's row of the weapon table.
struct WeaponKindRow {
  const char* label;
  int channel;
  // How long the eaten item lasts, ms.
  int duration;
  // Null: the record's default (fire whenever the interval allows).
  TWeaponData::TriggerFunction trigger;
  int shootInterval;
  int remainBullets;
  // The master bullet's values.
  int damage;
  int points;
  float collisionRadius;
  int hitMode;
  int bulletDuration;
  // The item's icon is on the weapon sheet (the trails have none).
  bool onWeaponSheet;
  // The pick-up sound's program-wide value; null: none.
  const SoundSlot* eatSound;
};

// Sets the item, and when given the record and the bullet, to the row,
// every action back to its default, and links them.
void FillWeaponKind(const WeaponKindRow& row, const ItemDataPtr& item, const WeaponDataPtr& weapon,
                    const BulletPtr& bullet);

template <class Kind>
class TWeaponKind {
 public:
  static inline const ItemDataPtr Item = std::make_shared<TItemData>();
  static inline const WeaponDataPtr Weapon = std::make_shared<TWeaponData>();
  static inline const BulletPtr Bullet = std::make_shared<TBullet>();

 protected:
  static void Fill(const WeaponKindRow& row) { FillWeaponKind(row, Item, Weapon, Bullet); }
};

}  // namespace tavik
