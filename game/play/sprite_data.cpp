/*
 * Implements the shared bullet and enemy record. Construction stamps the engine time, and
 * CopySpriteData carries the settings across. Hit and Kill both act through the HitFX and Die
 * function pointers, which a hit may swap.
 */
#include "game/play/sprite_data.h"

#include "engine/scene/global_timer.h"

namespace tavik {

// A copy's lifetime counts from when the copy is made, not from its kind.
TSpriteData::TSpriteData() : DurationTimer(vexel::TGlobalTimer::CurrentTime) {}

void TSpriteData::CopySpriteData(const TSpriteData& src) {
  Damage = src.Damage;
  Points = src.Points;
  Life = src.Life;
  CollisionRadius = src.CollisionRadius;
  Radius = src.Radius;
  HitCount = src.HitCount;
  Reduction = src.Reduction;
  Splits = src.Splits;
  HitFX = src.HitFX;
  Die = src.Die;
  Duration = src.Duration;
}

void TSpriteData::Remove() { Link.Leave(); }

int TSpriteData::Hit(float x, float y, int flag) {
  if (flag != 0) return 0;
  ++HitCount;
  HitFX(*this, x, y);
  // Only this record's Die is swapped; the kind it was copied from keeps its own.
  if (SpriteDetached() || SpriteCarries("AUTOREMOVE")) Die = &DummyDie;
  return 0;
}

EnemyArray TSpriteData::Kill(TPlayer* player, int flag) {
  // The list may hold the only reference.
  const auto keep = shared_from_this();
  Link.Leave();
  // Die runs once the record has already left its list.
  EnemyArray result = Die(*this, player, flag);
  // A sprite with an "AUTOREMOVE" effect ends itself later; removing it now would cut its fade-out
  // short.
  if (Sprite && !SpriteCarries("AUTOREMOVE")) Sprite->Remove();
  return result;
}

int TSpriteData::DummyHitFX(TSpriteData&, float, float) { return 0; }

EnemyArray TSpriteData::DummyDie(TSpriteData&, TPlayer*, int) { return {}; }

bool TSpriteData::SpriteDetached() const { return !Sprite || Sprite->Removed() != 0; }

bool TSpriteData::SpriteCarries(const char* kind) const {
  return Sprite && Sprite->Fx_Get(kind) != nullptr;
}

}  // namespace tavik
