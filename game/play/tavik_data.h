// TTavikData: the homing gun's target record. Every held homing item is a
// copy of the one pick-up item, so all of them share one record, found by
// the item's UID: it counts the shots left on the current hidden target.
// The eight hidden targets sit at the field's corners and edge midpoints;
// a homing shot faces one of them when no enemy is visible. Clearing the
// layers (every intro and menu does) removes them, so they are made again,
// at the same places, whenever they are found removed.
// Depends on engine/entity, engine/ordered_list, game/play/list_link,
// game/play/item_data, game/play/enemy. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/entity.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "game/play/item_data.h"
#include "game/play/list_link.h"

namespace tavik {

class TTavikData;
using TavikDataPtr = std::shared_ptr<TTavikData>;

class TTavikData : public vexel::Object, public std::enable_shared_from_this<TTavikData> {
 public:
  // The homing item's UID.
  std::string UID;
  // Its place in TavikDataList.
  ListLink Link;
  // Shots left on the current hidden target.
  int Counter = 0;
  // That target's index in TavikTargets.
  int Target = 0;

  static inline vexel::OrderedList<TTavikData> TavikDataList;
  static inline std::array<vexel::EntityPtr, 8> TavikTargets;

  // An empty record list and the eight hidden targets, on the current
  // layer.
  static void Initialize();
  // The item's record, made and appended on first use (a missing item
  // counts as one with an empty UID).
  static TavikDataPtr Get(const ItemDataPtr& item);
  // The record with that UID, or null.
  static TavikDataPtr Find(const std::string& uid);
  // What a new homing shot is to face: the first visible live enemy, which
  // then goes to the end of the live list, so that shots take the visible
  // enemies in turn; with none, a hidden target, which serves ten shots
  // before another is drawn.
  vexel::EntityPtr GetTarget();
  // Out of TavikDataList.
  void RemoveData();

 private:
  // The targets again when any of them has been removed.
  static void EnsureTargets();
  static void MakeTargets();
};

}  // namespace tavik
