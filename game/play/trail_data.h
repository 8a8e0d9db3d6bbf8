// TTrailData: the marks that a trail item kind leaves behind the walking
// creature. The record remembers the last mark made, so that the trail
// knows how far the creature has gone since; at first that is a free
// entity where the creature stood. A mark fades out and removes itself
// within 350 ms; the record keeps the last one for its position, also once
// it is gone, and lives on from game to game.
// Depends on engine/entity, engine/ordered_list, game/play/item_data,
// game/play/list_link, the player sheet. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/entity.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "game/play/item_data.h"
#include "game/play/list_link.h"

namespace tavik {

class TPlayer;
class TTrailData;
using TrailDataPtr = std::shared_ptr<TTrailData>;

class TTrailData : public vexel::Object {
 public:
  // Mark kinds.
  static constexpr int WALK = 1;
  static constexpr int THROWN = 2;

  static vexel::OrderedList<TTrailData>& TrailDataList();

  // The record of the item's kind; when there is none, a new one whose
  // LastTrail is a free entity at the entity's position (null without an
  // entity).
  static TrailDataPtr Get(const ItemDataPtr& item, const vexel::EntityPtr& entity);
  // The record of that item UID; null when there is none.
  static TrailDataPtr Find(const std::string& uid);

  ListLink Link;
  std::string UID;
  vexel::EntityPtr LastTrail;

  // Takes the record out of its list (the caller holds it).
  void Remove();
  // One mark of the kind at the creature, beneath it, of the size (1 the
  // normal trail, 2 the berserk one); it becomes LastTrail. A walking mark
  // grows as it fades, or shrinks away near the ring. No mark while the
  // creature is hidden.
  void Create(int kind, TPlayer& player, int size);
};

}  // namespace tavik
