// TBullet: a weapon's master bullet (a kind, without a sprite) or a live
// shot, a Copy of it that owns a sprite and lives in a player channel's
// bullet list. Each frame a live shot expires, bounces off the screen edges
// or hits the first enemy it touches; its item's weapon record supplies the
// impact sound and the removal show.
// Depends on game/play/sprite_data, game/play/item_data, game/play/enemy,
// game/play/player, game/play/game_world (the bubble-hit sound). Main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "game/play/item_data.h"
#include "game/play/sprite_data.h"

namespace tavik {

class TBullet;
using BulletPtr = std::shared_ptr<TBullet>;

// A bullet's weapon item. A master bullet holds it weakly: the item holds
// the master bullet through its weapon record, and a strong link back
// would keep every dropped weapon item alive. A live shot holds it
// strongly: it outlives an item replaced in its channel and still calls
// that weapon's removal.
class BulletItem {
 public:
  void Weak(const ItemDataPtr& item) {
    strong_ = nullptr;
    weak_ = item;
  }
  void Strong(const ItemDataPtr& item) {
    strong_ = item;
    weak_ = item;
  }
  // Null when there is none or a weakly held item is gone.
  ItemDataPtr Get() const { return strong_ ? strong_ : weak_.lock(); }
  bool Held() const { return static_cast<bool>(strong_); }

 private:
  ItemDataPtr strong_;
  std::weak_ptr<TItemData> weak_;
};

class TBullet : public TSpriteData {
 public:
  // Hit-mode bits.
  static constexpr int PIERCE = 1;
  static constexpr int BOUNCE = 2;
  static constexpr int NODAMAGE = 4;
  static constexpr int PUSH = 8;
  static constexpr int SPLITFAST = 16;

  int HitMode = 0;
  // The weapon item it belongs to (a master bullet) or that fired it.
  BulletItem Item;

  // Its item's identity; empty without an item.
  std::string UID() const;
  // The weapon's impact sound; null when the weapon has none.
  std::shared_ptr<vexel::TAudio> ImpactBullet(TPlayer& player);
  // The weapon's removal, then the sprite goes unless the weapon gave it a
  // fade-out. No effect on a sprite already gone or fading out. The bullet
  // leaves its list at its next Update. Returns 0.
  int RemoveBullet(TPlayer& player);
  // A live copy without a sprite, holding its item strongly; its lifetime
  // starts now.
  BulletPtr Copy() const;
  // The once-a-frame step: out of its list once its sprite is gone,
  // removed once its Duration has passed, bounced at the edges, and tested
  // against the enemies.
  void Update(TPlayer& player);
  // Hits the first enemy in list order that it touches, at most one a
  // frame: 1 when it hit one.
  int CheckCollision(TPlayer& player);
  // 1 when it touches the enemy, which then takes the hit (points, damage,
  // kill or hit effect, push).
  int CheckCollisionWith(TEnemyData& target, TPlayer& player);

  static float GetDistance(int a, int b);
  // Reflects the sprite's "MOVE" velocity at the screen edges, keeping it r
  // inside them. 1 when it reflected, 0 otherwise or without a "MOVE".
  static int CheckWallBounce(vexel::TSprite& sprite, int r);

 private:
  BulletPtr Self();
};

}  // namespace tavik
