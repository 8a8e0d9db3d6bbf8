// TWeaponData: the firing record of a weapon item. The player's step asks
// its trigger whether to fire and then Shoot, which makes the shot through
// CreateBullet at most once per ShootInterval; the bullets call back into
// it when they hit, bounce or are removed. A held weapon is a Copy of its
// kind's record, with a copy of the kind's master bullet.
// Depends on engine/audio, engine/entity. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/platform/object.h"

namespace tavik {

class TPlayer;
class TBullet;
class TWeaponData;
using WeaponDataPtr = std::shared_ptr<TWeaponData>;

class TWeaponData : public vexel::Object {
 public:
  // Non-zero when the weapon wants to fire now.
  using TriggerFunction = int (*)(TPlayer* player, TWeaponData& weapon);
  // Makes the shot from the emitter (the creature's sprite for its own
  // guns, a ghost for the ghosts').
  using CreateFunction = int (*)(TPlayer* player, TWeaponData& weapon,
                                 const vexel::EntityPtr& emitter);
  // The sound of a hit or bounce; null leaves it to the enemy's own sound.
  using ImpactFunction = std::shared_ptr<vexel::TAudio> (*)(TPlayer* player, TBullet& bullet);
  // Runs before a removed bullet's sprite goes; it may give the sprite a
  // fade-out ("AUTOREMOVE") instead.
  using RemoveFunction = int (*)(TPlayer* player, TBullet& bullet);

  // Least time between two shots, ms.
  int ShootInterval = 0;
  // Shots left; 0 never runs out (it counts down through negative values).
  int RemainBullets = 0;
  // What every shot copies.
  std::shared_ptr<TBullet> MasterBullet;
  // Engine time of the last shot plus ShootInterval.
  int NextShootTime = 0;
  TriggerFunction ShootTrigger = &AutoShoot;
  CreateFunction CreateBullet = &DummyCall4;
  ImpactFunction ImpactBullet = &DummyCall1;
  RemoveFunction RemoveBullet = &DummyCall2;

  static std::shared_ptr<vexel::TAudio> DummyCall1(TPlayer* player, TBullet& bullet);
  static int DummyCall2(TPlayer* player, TBullet& bullet);
  // The trigger of a weapon whose shots are used up: never.
  static int DontShoot(TPlayer* player, TWeaponData& weapon);
  // The default trigger: whenever the interval allows.
  static int AutoShoot(TPlayer* player, TWeaponData& weapon);
  // The default shot: none.
  static int DummyCall4(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);

  // Same interval, shots and functions, a copy of the master bullet (still
  // linked weakly to the item it belongs to), NextShootTime 0.
  WeaponDataPtr Copy() const;
  // Fires once the interval has passed, or again within the frame of the
  // last shot (so that several emitters of one weapon all fire together):
  // the shot is made and counted, and a weapon whose shots are used up
  // stops triggering. 1 when it fired, 0 when not.
  int Shoot(TPlayer* player, const vexel::EntityPtr& emitter);
};

}  // namespace tavik
