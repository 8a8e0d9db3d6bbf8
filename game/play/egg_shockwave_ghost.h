// The egg, shock-wave and ghost kinds. The shock wave is an item without a
// weapon record, taken at once; the eggs and ghosts do not trigger yet.
// Depends on game/play/weapon_kind. Main thread only.
#pragma once

#include <memory>

#include "game/play/item_data.h"
#include "game/play/weapon_kind.h"

namespace tavik {

class TPlayer;

class TEggWeapon : public TWeaponKind<TEggWeapon> {
 public:
  static constexpr int CHANNEL = 3;
  static void New();
  // Never fires yet.
  static int AutoFireDistance(TPlayer* player, TWeaponData& weapon);
};

// Taken at once: a single blow that shakes the screen, hurts every enemy
// (those within 150 units badly) and throws a ring of clouds.
class TShockwaveWeapon {
 public:
  static constexpr int CHANNEL = 4;
  static inline const ItemDataPtr Item = std::make_shared<TItemData>();
  static void New();
  // The item's start action: the whole weapon. Returns 0.
  static int CreateShockwave(TPlayer& player, const ItemDataPtr& item);
  // Twenty big clouds on a ring of 150 around the creature, most with a
  // mini cloud nearer in, all flying outward. Returns 0.
  static int CreateClouds(TPlayer& player);
};

class TGhostWeapon : public TWeaponKind<TGhostWeapon> {
 public:
  static constexpr int CHANNEL = 5;
  static void New();
  // Never fires yet.
  static int CheckPlayerShoot(TPlayer* player, TWeaponData& weapon);
  // How many ghosts of the item are out: none yet.
  static int Count(const ItemDataPtr& item);
};

}  // namespace tavik
