// TWeaponData: the firing record of a weapon item. The bullets call back
// into it when they hit, bounce or are removed.
// Depends on engine/audio. Main thread only.
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/platform/object.h"

namespace tavik {

class TPlayer;
class TBullet;

class TWeaponData : public vexel::Object {
 public:
  // The sound of a hit or bounce; null leaves it to the enemy's own sound.
  using ImpactFunction = std::shared_ptr<vexel::TAudio> (*)(TPlayer* player, TBullet& bullet);
  // Runs before a removed bullet's sprite goes; it may give the sprite a
  // fade-out ("AUTOREMOVE") instead.
  using RemoveFunction = int (*)(TPlayer* player, TBullet& bullet);

  ImpactFunction ImpactBullet = &DummyCall1;
  RemoveFunction RemoveBullet = &DummyCall2;

  static std::shared_ptr<vexel::TAudio> DummyCall1(TPlayer* player, TBullet& bullet);
  static int DummyCall2(TPlayer* player, TBullet& bullet);
};

using WeaponDataPtr = std::shared_ptr<TWeaponData>;

}  // namespace tavik
