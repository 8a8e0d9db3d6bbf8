// The homing gun TAVIK and the spark gun SPARK, both on channel 1 and
// fired by the fire button. Homing shots seek the visible enemies in turn,
// or a hidden point at the field's edge (TTavikData), and wrap around the
// borders. Sparks wander off on a curve and, at the end of their time,
// burst into four lightning rays, the first of which strikes an enemy.
// Depends on game/play/weapon_kind, game/play/plain_guns,
// game/play/tavik_data, engine/vexel_tile, the weapon sheet and sounds.
// Main thread only.
#pragma once

#include <memory>

#include "engine/scene/entity.h"
#include "engine/images/sprite.h"
#include "engine/images/vexel_tile.h"
#include "game/play/weapon_kind.h"

namespace tavik {

class TPlayer;

class TTavikWeapon : public TWeaponKind<TTavikWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  // A pulsing shot 35 units ahead of the emitter, steered by its heading,
  // that turns toward its target from 400 ms on.
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  // A stretched, fading copy where it hit; the shot's sprite goes. Null:
  // the enemy's own hit sound plays.
  static std::shared_ptr<vexel::TAudio> Impact(TPlayer* player, TBullet& bullet);
  // The shot shrinks away over 200 ms. Returns 0.
  static int Remove(TPlayer* player, TBullet& bullet);
  // The homing item's end: its target record goes, so the next homing
  // item starts afresh. Nothing when the item never fired. Returns 0.
  static int RemoveData(TPlayer& player, const ItemDataPtr& item);
};

// What every spark ray copies: a tile strip of "SPARKTHUNDER", additive.
// Clearing the layers removes it, and a ray copied from a removed one
// would not show, so FX_SparkRay makes it again when it finds it removed.
inline vexel::VexelTilePtr SparkRayTemplate;
// A new template from the weapon sheet.
void MakeSparkRayTemplate();

class TSparkWeapon : public TWeaponKind<TSparkWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  // A spark 35 units ahead of the emitter that curves its own way.
  static int CreateSparkBullet(TPlayer* player, TWeaponData& weapon,
                               const vexel::EntityPtr& emitter);
  // At the end of its time: a flash, the four rays and the explosion
  // sound. Returns 0.
  static int RemoveSparkBullet(TPlayer* player, TBullet& bullet);
  // Four rays from the origin at random angles; the first strikes the
  // first visible live enemy (its damage and points are the spark's), the
  // others are short and harmless. Returns 0.
  static int FX_SparkRay(TPlayer* player, const vexel::TSprite& origin);
};

}  // namespace tavik
