// TSpriteData: the common record of everything that flies and collides in a
// level: weapon bullets (TBullet) and enemies (TEnemyData). A kind is a
// record without a sprite holding the settings; a live object is a copy of
// its kind that owns a sprite on a layer.
// Depends on engine/sprite, engine/global_timer, game/play/list_link.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/object.h"
#include "engine/images/sprite.h"
#include "game/play/list_link.h"

namespace tavik {

class TPlayer;
class TSpriteData;
class TEnemyData;
using EnemyDataPtr = std::shared_ptr<TEnemyData>;
using EnemyArray = std::vector<EnemyDataPtr>;

class TSpriteData : public vexel::Object, public std::enable_shared_from_this<TSpriteData> {
 public:
  // A hit effect; x, y is the hitter's drawn position.
  using HitFXFunction = int (*)(TSpriteData& self, float x, float y);
  // A death action; returns the enemies it spawns. player may be null.
  using DieFunction = EnemyArray (*)(TSpriteData& self, TPlayer* player, int flag);

  TSpriteData();

  // Null in kinds and master bullets.
  vexel::SpritePtr Sprite;
  // An enemy's Damage is taken from a bullet's Life and from the player's
  // energy; a bullet's from an enemy's Life.
  int Damage = 0;
  // A bullet's points per hit, an enemy's points per kill.
  int Points = 0;
  int Life = 0;
  // 0: never collides.
  float CollisionRadius = 0;
  float Radius = 0;
  // Non-lethal hits taken so far.
  int HitCount = 0;
  // The scale after the n-th hit.
  std::vector<float> Reduction;
  // The kinds a dying enemy splits into.
  EnemyArray Splits;
  ListLink Link;
  // Lifetime in ms; kUnlimited never runs out.
  int Duration = 0;
  int DurationTimer = 0;
  HitFXFunction HitFX = &DummyHitFX;
  DieFunction Die = &DummyDie;

  static constexpr int kUnlimited = 2147483647;

  virtual ~TSpriteData() = default;

  // Takes the settings of src: Damage, Points, Life, both radii, HitCount,
  // Reduction, Splits, HitFX, Die and Duration; not Sprite, Link or
  // DurationTimer.
  virtual void CopySpriteData(const TSpriteData& src);
  // Takes the record out of its list; the sprite is untouched.
  virtual void Remove();
  // A non-lethal hit (flag 0): counts it and runs HitFX. When that leaves
  // the sprite detached or fading out, a later Kill spawns nothing.
  // Returns 0; a non-zero flag does nothing.
  virtual int Hit(float x, float y, int flag);
  // Out of its list, then Die; the sprite goes at once unless Die gave it a
  // fade-out. Returns what Die spawned. player may be null.
  virtual EnemyArray Kill(TPlayer* player, int flag);

  static int DummyHitFX(TSpriteData& self, float x, float y);
  static EnemyArray DummyDie(TSpriteData& self, TPlayer* player, int flag);

 protected:
  // True without a sprite or when the sprite is in no layer.
  bool SpriteDetached() const;
  bool SpriteCarries(const char* kind) const;
};

}  // namespace tavik
