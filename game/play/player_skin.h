// TPlayerSkin: the creature's current form. The enemies read from it the
// collision radius, the contact damage and the hit rules of a touch.
// Depends on engine/audio. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/platform/object.h"

namespace tavik {

class TPlayerSkin : public vexel::Object {
 public:
  // Upper-case name.
  std::string Label;
  // For touching enemies and items; 0: the creature touches nothing.
  float CollisionRadius = 0;
  // What the creature's touch costs an enemy.
  int Damage = 0;
  // Played when an enemy touches the creature.
  std::shared_ptr<vexel::TAudio> HitSound;
  // 1 invulnerable, 2 knock-back, 4 the touch does not hurt the enemy, 16
  // passed to the enemy's Kill when the touch kills it.
  int HitMode = 0;
};

using PlayerSkinPtr = std::shared_ptr<TPlayerSkin>;

}  // namespace tavik
