// The two shields and the two trails. A shield item fires once, at once:
// three shields circle the creature, hurting or pushing what they touch,
// until their time is over, and a new item of the kind replaces them. The
// yellow shield belongs to the normal skin, the dark one to the berserk
// skin. A trail item leaves fading marks behind the walking creature; the
// normal trail is eaten at every game's start, the berserk trail takes its
// place while the berserk skin is worn.
// Depends on game/play/weapon_kind, game/play/shield_data,
// game/play/trail_data, game/play/player, the weapon and player sheets and
// the weapon sounds. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "game/play/weapon_kind.h"

namespace tavik {

class TPlayer;

class TYellowShieldWeapon : public TWeaponKind<TYellowShieldWeapon> {
 public:
  static constexpr int CHANNEL = 6;
  static void New();
  // Replaces the kind's shields by three new ones, 64 units out, circling
  // at 250 degrees a second. Returns 0.
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  // The look of a new shield, growing in over 2000 ms.
  static void Set(TBullet& bullet, const vexel::EntityPtr& emitter);
  // A flash and four sparks where the shield touched; the repulsion sound.
  static std::shared_ptr<vexel::TAudio> Impact(TPlayer* player, TBullet& bullet);
  // A shield's time is over: it vanishes and the others close ranks; the
  // last one takes the item out of its channel. Returns 0.
  static int Remove(TPlayer* player, TBullet& bullet);
  // Every shield of the kind vanishes and the item leaves its channel.
  // Returns 0.
  static int RemoveAll(TPlayer& player, const ItemDataPtr& item);
  // The shield shrinks and fades out within 500 ms and removes itself.
  static void RemoveFX(TBullet& bullet);
};

class TDarkShieldWeapon : public TWeaponKind<TDarkShieldWeapon> {
 public:
  static constexpr int CHANNEL = 6;
  static void New();
  // As the yellow shield's, 128 units out, at 150 degrees a second.
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  static void Set(TBullet& bullet, const vexel::EntityPtr& emitter);
  static int Remove(TPlayer* player, TBullet& bullet);
  static int RemoveAll(TPlayer& player, const ItemDataPtr& item);
  static void RemoveFX(TBullet& bullet);
};

class TTavikTrail : public TWeaponKind<TTavikTrail> {
 public:
  static constexpr int CHANNEL = 0;
  static void New();
  // A mark every 10 units the creature walks, every 30 while it is thrown
  // back. Never fires: returns 0.
  static int AutoFireDistance(TPlayer* player, TWeaponData& weapon);
  // The kind's record leaves its list. Returns 0.
  static int Remove(TPlayer& player, const ItemDataPtr& item);
};

class TBerserkTrail : public TWeaponKind<TBerserkTrail> {
 public:
  static constexpr int CHANNEL = 0;
  static void New();
  // As the normal trail's, with black marks of twice the width.
  static int AutoFireDistance(TPlayer* player, TWeaponData& weapon);
  static int Remove(TPlayer& player, const ItemDataPtr& item);
};

}  // namespace tavik
