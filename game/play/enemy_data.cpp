/*
 * Implements an enemy record's life. Construction gives it a fresh UID, and Copy turns a kind into
 * a live record. UpdateMe, run once a frame through TEnemy::UpdateAll, checks expiry and contact
 * before running the kind's Update. Placement in the list and removal go through Link and
 * TEnemy::EnemyList.
 */
#include "game/play/enemy_data.h"

#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/uid.h"

namespace tavik {

// text_ takes the fresh UID; Copy then overwrites UID with the kind's, so only text_ stays
// distinct for each object.
TEnemyData::TEnemyData() : UID(NewUID()), text_(UID) {}

void TEnemyData::Remove() {
  if (Sprite) Sprite->Remove();
  TSpriteData::Remove();
}

EnemyDataPtr TEnemyData::GoFront() {
  EnemyDataPtr self = Self();
  Link.Join(TEnemy::EnemyList(), self, true);
  return self;
}

EnemyDataPtr TEnemyData::GoLast() {
  EnemyDataPtr self = Self();
  Link.Join(TEnemy::EnemyList(), self, false);
  return self;
}

void TEnemyData::UpdateMe() {
  // Holds a reference so that Kill can drop the list's reference without destroying the record
  // during the call.
  const EnemyDataPtr keep = Self();
  // For example, 2000 ms since DurationTimer against a Duration of 1500 kills the enemy.
  if (vexel::TGlobalTimer::CurrentTime - DurationTimer > Duration) {
    Duration = 0;
    Kill(nullptr, 0);
    return;
  }
  if (SpriteDetached()) {
    Kill(nullptr, 0);
    return;
  }
  CheckCollision();
  // Frozen enemies still collide, but their Update does not run.
  if (TGameWorld::GameMode(TGameWorld::FROZEN)) return;
  if (Sprite->_Visible != 0) Update(*this);
}

int TEnemyData::CheckCollision() {
  // No collision radius, or a running SCALETO effect, means no contact.
  if (CollisionRadius == 0 || SpriteCarries("SCALETO")) return 0;
  const EnemyDataPtr keep = Self();
  int touched = 0;
  TPlayer::PlayerList().ForEach([&](const PlayerPtr& player) {
    if (CheckCollisionWith(*player) != 1) return true;
    const TPlayerSkin& skin = *player->Skin;
    // A skin that hurts acts like a bullet on the enemy.
    if ((skin.HitMode & 4) == 0) {
      // Hit is given the player's end position.
      if ((HitMode & 1) == 0) Hit(player->Sprite->_Xend, player->Sprite->_Yend, 0);
      Life -= skin.Damage;
      if (Life < 1) Kill(player.get(), skin.HitMode & 16);
    }
    player->Hit(*this);
    touched = 1;
    // Returning false stops ForEach after the first player touched.
    return false;
  });
  return touched;
}

int TEnemyData::CheckCollisionWith(TPlayer& player) const {
  // An ended game's creature is gone: it can neither be hurt nor die again.
  if (TGameWorld::GameMode(TGameWorld::ENDED) != 0) return 0;
  if (player.AnimPaused != 0) return 0;
  if (!player.Life || player.Life->Value < 1) return 0;
  if (!player.Skin || player.Skin->CollisionRadius == 0 || !player.Sprite || !Sprite) return 0;
  const int distance = vexel::Trunc(Sprite->GetDistance(*player.Sprite));
  // Radii of 30 and 20 touch at a truncated distance of 50 or less.
  return distance <= CollisionRadius + player.Skin->CollisionRadius ? 1 : 0;
}

EnemyDataPtr TEnemyData::Copy() const {
  auto copy = std::make_shared<TEnemyData>();
  copy->CopySpriteData(*this);
  copy->UID = UID;
  copy->Label = Label;
  copy->ImageSheet = ImageSheet;
  copy->Angle = Angle;
  copy->Speed = Speed;
  copy->HitMode = HitMode;
  copy->HitSound = HitSound;
  copy->SetUp = SetUp;
  copy->Update = Update;
  return copy;
}

void TEnemyData::SetCollisionRadius(float r) {
  Radius = r;
  CollisionRadius = r;
}

void TEnemyData::SetSpeed(float f) {
  Speed = vexel::Trunc(f);
  if (!Sprite) return;
  if (const vexel::FxPtr move = Sprite->Fx_Get("MOVE")) {
    // With Angle 90 and f 100, a is about 0 and b is 100.
    move->a = static_cast<float>(vexel::CosDeg(Angle) * f);
    move->b = static_cast<float>(vexel::SinDeg(Angle) * f);
  }
}

int TEnemyData::DummyCall0(TEnemyData&, int, float) { return 0; }

int TEnemyData::DummyCall1(TEnemyData&) { return 0; }

int TEnemyData::FX_EnemyBlink(vexel::TSprite& sprite, float low, float high, int duration, int) {
  sprite.Fx_AlphaFade(low, duration, 0);
  // The second fade waits duration ms, so it starts as the first ends.
  sprite.Fx_AlphaFade(high, duration, duration);
  return 0;
}

// The record must be owned by a shared_ptr for this cast to work.
EnemyDataPtr TEnemyData::Self() { return std::static_pointer_cast<TEnemyData>(shared_from_this()); }

}  // namespace tavik
