/*
 * Keeps one trail record per trail item UID in a list built on first use. Each record remembers
 * its last mark, so the trail weapons can measure how far the creature has moved since. Get makes
 * the first record with a free entity as its starting point. Create drops a fading mark on the
 * creature's layer and stores it as LastTrail.
 */
#include "game/play/trail_data.h"

#include <string>
#include <vector>

#include "engine/images/sprite.h"
#include "game/play/layer_of.h"
#include "game/play/player.h"
#include "game/play/skin_values.h"

namespace tavik {

vexel::OrderedList<TTrailData>& TTrailData::TrailDataList() {
  static vexel::OrderedList<TTrailData> list;
  return list;
}

TrailDataPtr TTrailData::Get(const ItemDataPtr& item, const vexel::EntityPtr& entity) {
  // item must be non-null. An existing record is returned even without an entity, which is how
  // EndTrail finds one to remove.
  if (TrailDataPtr found = Find(item->UID)) return found;
  if (!entity) return nullptr;
  auto record = std::make_shared<TTrailData>();
  record->UID = item->UID;
  record->Link.Join(TrailDataList(), record);
  record->LastTrail = vexel::tENTITY::New();
  record->LastTrail->Position(entity->_X, entity->_Y);
  return record;
}

TrailDataPtr TTrailData::Find(const std::string& uid) {
  TrailDataPtr found;
  TrailDataList().ForEach([&](const TrailDataPtr& record) {
    // The lambda returns true to go on and false once it has the match.
    if (record->UID != uid) return true;
    found = record;
    return false;
  });
  return found;
}

void TTrailData::Remove() { Link.Leave(); }

void TTrailData::Create(int kind, TPlayer& player, int size) {
  const vexel::TSprite& creature = *player.Sprite;
  // While the creature is hidden, LastTrail stays put, so the distance keeps growing until it
  // shows again.
  if (creature._Visible == 0) return;
  const vexel::SpritePtr mark = vexel::TSprite::New()->AttachToLayer(LayerOf(creature));
  mark->SetImageSheet(PlayerSheet);
  mark->Position(creature._X, creature._Y);
  mark->Alpha(0.7f);
  // Size 2 gives a 1.6 x 0.96 mark.
  mark->Scale(0.8f * static_cast<float>(size), 0.96f);
  mark->ImageRotation(creature.Rot);
  mark->Fx_AlphaFade(0, 350, 0);
  mark->Fx_AutoRemove(350);
  if (kind == WALK) {
    mark->SetFrames(std::vector<std::string>{"TRAIL1"});
    // Near the ring the creature hardly moves: its marks shrink away.
    if (creature.GetDistance(*player.Ring) < 200) size = static_cast<int>(size * 0.6);
    const auto grown = static_cast<float>(size);
    mark->Fx_ScaleTo(grown, 1.2f * grown, 1, 1, 350, 0);
  } else if (kind == THROWN) {
    mark->SetFrames(std::vector<std::string>{"TRAIL2"});
  }
  // LastTrail keeps this mark for its position even after the mark has removed itself.
  LastTrail = mark;
}

}  // namespace tavik
