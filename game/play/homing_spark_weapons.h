// The homing gun TAVIK and the spark gun SPARK. Their items can drop and be
// held and their triggers follow the fire button, but their shots are not
// in the game yet: they fire nothing.
// Depends on game/play/weapon_kind, game/play/plain_guns. Main thread only.
#pragma once

#include "game/play/weapon_kind.h"

namespace tavik {

class TTavikWeapon : public TWeaponKind<TTavikWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
};

class TSparkWeapon : public TWeaponKind<TSparkWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
};

}  // namespace tavik
