// TEnemyData: an enemy kind (a record without a sprite: bubbles, toxic
// bubbles, the end boss and its bullets) or a live enemy, which is a Copy of
// its kind that owns a sprite on layer 3. What a kind does is data: its
// SetUp, Update, HitFX and Die callbacks. Live enemies are held by
// TEnemy::EnemyList.
// Depends on engine/audio, engine/image_sheet, engine/sprite,
// game/play/sprite_data, game/play/player. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/images/image_sheet.h"
#include "game/play/sprite_data.h"

namespace tavik {

class TPlayer;

class TEnemyData : public TSpriteData {
 public:
  // Starting effects of a new live enemy; factor scales its grow-in time.
  using SetUpFunction = int (*)(TEnemyData& enemy, int delay, float factor);
  // Behaviour run every frame while the game is not frozen.
  using UpdateFunction = int (*)(TEnemyData& enemy);

  TEnemyData();

  // The kind's identity; copies keep it.
  std::string UID;
  // The sprite's frame is Label + "BUBBLE".
  std::string Label;
  vexel::ImageSheetPtr ImageSheet;
  // Heading in degrees.
  int Angle = 0;
  // Bit 1: a touching player does not run Hit.
  int HitMode = 0;
  // Units per second along Angle.
  int Speed = 0;
  // Played when a bullet hits it and the weapon brings no sound of its own.
  std::shared_ptr<vexel::TAudio> HitSound;
  SetUpFunction SetUp = &DummyCall0;
  UpdateFunction Update = &DummyCall1;
  // The shove of the last push a bullet gave it (while it may still run).
  vexel::FxPtr PushMove;

  // Removes the sprite from its layer, then the record from its list.
  void Remove() override;
  // Moves it to the head or the tail of the live enemy list.
  EnemyDataPtr GoFront();
  EnemyDataPtr GoLast();
  // The once-a-frame step: expiry, loss of the sprite, contact with the
  // players, then (unless the game is frozen and if visible) Update.
  void UpdateMe();
  // Contact with the first player it touches: the touch hurts both sides.
  // 1 when it touched one. Untouchable while it scales (grows in or dies).
  int CheckCollision();
  // 1 when it touches the player (who must be steering, alive and wearing
  // a skin that collides).
  int CheckCollisionWith(TPlayer& player) const;
  // A live record of this kind, without a sprite; its lifetime starts now.
  EnemyDataPtr Copy() const;
  // Both Radius and CollisionRadius.
  void SetCollisionRadius(float r);
  // Speed = f truncated; a running "MOVE" effect takes the new velocity
  // along Angle.
  void SetSpeed(float f);

  // The object's own text form, made at construction and never copied:
  // where UID tells kinds apart, this tells one live enemy from another.
  const std::string& ToString() const { return text_; }

  static int DummyCall0(TEnemyData& enemy, int delay, float factor);
  static int DummyCall1(TEnemyData& enemy);
  // Alpha down to low over duration ms, then back up to high. The last
  // argument is not used. Returns 0.
  static int FX_EnemyBlink(vexel::TSprite& sprite, float low, float high, int duration,
                           int reserved);

 private:
  EnemyDataPtr Self();

  std::string text_;
};

}  // namespace tavik
