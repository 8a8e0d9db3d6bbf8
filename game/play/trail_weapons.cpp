// The trails' triggers and end actions: the marks are TTrailData's.
#include "engine/scene/rgb_color.h"
#include "game/play/player.h"
#include "game/play/shields_trails.h"
#include "game/play/trail_data.h"

namespace tavik {
namespace {

// How far the creature goes between two marks: walking, thrown back.
constexpr float kWalkStep = 10;
constexpr float kThrownStep = 30;

// The mark that is due, of the size; the mark made, or null.
TTrailData* LeaveMark(TPlayer& player, TWeaponData& weapon, int size) {
  const ItemDataPtr item = weapon.MasterBullet ? weapon.MasterBullet->Item.Get() : nullptr;
  if (!item) return nullptr;
  const TrailDataPtr trail = TTrailData::Get(item, player.Sprite);
  const float gone = player.Sprite->GetDistance(*trail->LastTrail);
  if (player.AnimPaused != 0) {
    if (gone <= kThrownStep) return nullptr;
    trail->Create(TTrailData::THROWN, player, size);
  } else {
    if (gone <= kWalkStep) return nullptr;
    trail->Create(TTrailData::WALK, player, size);
  }
  return trail.get();
}

int EndTrail(const ItemDataPtr& item) {
  if (const TrailDataPtr trail = TTrailData::Get(item, nullptr)) trail->Remove();
  return 0;
}

}  // namespace

int TTavikTrail::AutoFireDistance(TPlayer* player, TWeaponData& weapon) {
  LeaveMark(*player, weapon, 1);
  return 0;
}

int TTavikTrail::Remove(TPlayer&, const ItemDataPtr& item) { return EndTrail(item); }

int TBerserkTrail::AutoFireDistance(TPlayer* player, TWeaponData& weapon) {
  if (TTrailData* trail = LeaveMark(*player, weapon, 2)) trail->LastTrail->RGB({0, 0, 0});
  return 0;
}

int TBerserkTrail::Remove(TPlayer&, const ItemDataPtr& item) { return EndTrail(item); }

}  // namespace tavik
