// The two shields and the two trails. Their items can drop or be eaten and
// be held; what they do is not in the game yet. A shield fires once, at
// once, and then never again; a trail never triggers.
// Depends on game/play/weapon_kind. Main thread only.
#pragma once

#include "game/play/weapon_kind.h"

namespace tavik {

class TPlayer;

class TYellowShieldWeapon : public TWeaponKind<TYellowShieldWeapon> {
 public:
  static constexpr int CHANNEL = 6;
  static void New();
};

class TDarkShieldWeapon : public TWeaponKind<TDarkShieldWeapon> {
 public:
  static constexpr int CHANNEL = 6;
  static void New();
};

class TTavikTrail : public TWeaponKind<TTavikTrail> {
 public:
  static constexpr int CHANNEL = 0;
  static void New();
  // Never fires yet.
  static int AutoFireDistance(TPlayer* player, TWeaponData& weapon);
};

class TBerserkTrail : public TWeaponKind<TBerserkTrail> {
 public:
  static constexpr int CHANNEL = 0;
  static void New();
  // Never fires yet.
  static int AutoFireDistance(TPlayer* player, TWeaponData& weapon);
};

}  // namespace tavik
