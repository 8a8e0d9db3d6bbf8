// The fire-button trigger and the plain guns: the default gun SIMPLE, the
// rapid gun RAPID, the two- and four-way guns and the bouncing gun BLUE.
// Each shot is a copy of the gun's master bullet on the emitter's layer,
// 35 units ahead of it, flying on in a straight line and kept in channel 1;
// the gun's shot sound plays once per volley.
// Depends on game/play/weapon_kind, game/play/player, game/play/game_loop
// (the sampled fire button), the weapon sheet and sounds. Main thread only.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/images/sprite.h"
#include "game/play/weapon_kind.h"

namespace tavik {

class TPlayer;

// The game loop's fire button as sampled this frame: non-zero while the
// left mouse button is down.
int FireButtonDown(TPlayer* player, TWeaponData& weapon);

// A new sprite of the weapon sheet showing the frame, first on the layer
// (0: the current one).
vexel::SpritePtr WeaponSprite(int layer, const char* frame);

// A blue flash of the frame at (x, y) on the layer with five sparks of it
// flying apart (put in front when asked): the end of a bouncing shot and
// of a ghost.
void BlueBurst(int layer, const char* frame, float x, float y, bool sparksInFront);

class TSimpleWeapon : public TWeaponKind<TSimpleWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
};

class TRapidWeapon : public TWeaponKind<TRapidWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  // A flash where the shot hit; the shot's sprite goes. Null: the enemy's
  // own hit sound plays.
  static std::shared_ptr<vexel::TAudio> Impact(TPlayer* player, TBullet& bullet);
};

class T2WayWeapon : public TWeaponKind<T2WayWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  // Two shots, 5 degrees either side of the emitter's heading.
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  // One shot from 35 units ahead of the emitter, flying along the angle.
  static BulletPtr CreateBullet(const vexel::EntityPtr& emitter, TWeaponData& weapon, int angle);
};

class T4WayWeapon : public TWeaponKind<T4WayWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  // Four shots, 6 and 15 degrees either side of the emitter's heading.
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  static BulletPtr CreateBullet(const vexel::EntityPtr& emitter, TWeaponData& weapon, int angle);
};

// Its shots pierce and bounce off enemies and off the field's borders.
class TBouncingWeapon : public TWeaponKind<TBouncingWeapon> {
 public:
  static constexpr int CHANNEL = 1;
  static void New();
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  // A flash two layers above the creature; the bounce sound.
  static std::shared_ptr<vexel::TAudio> Impact(TPlayer* player, TBullet& bullet);
  // At the end of its time the shot bursts into a blue flash and five
  // sparks. Returns 0.
  static int Remove(TPlayer* player, TBullet& bullet);
};

}  // namespace tavik
