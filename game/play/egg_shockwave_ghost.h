// The egg, shock-wave and ghost kinds. Their items can drop and be held;
// what they do is not in the game yet: the eggs and ghosts never trigger,
// and the shock wave is an item without a weapon record that is taken at
// once and does nothing.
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

class TShockwaveWeapon {
 public:
  static constexpr int CHANNEL = 4;
  static inline const ItemDataPtr Item = std::make_shared<TItemData>();
  static void New();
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
