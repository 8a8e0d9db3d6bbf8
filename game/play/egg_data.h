// TEggData: the egg weapon's reservoir record. Every held egg item is a
// copy of the one pick-up item, so all share one record, found by the
// item's UID: the eggs left to lay, the life of the next one, where the
// last was laid, and the eggs laid and still about. The record outlives
// its item: what is left in the reservoir waits for the next pick-up.
// Depends on engine/ordered_list, engine/thing_fx, game/play/bullet,
// game/play/list_link. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "engine/scene/thing_fx.h"
#include "game/play/bullet.h"
#include "game/play/list_link.h"

namespace tavik {

class TPlayer;
class TEggData;
using EggDataPtr = std::shared_ptr<TEggData>;

class TEggData : public vexel::Object, public std::enable_shared_from_this<TEggData> {
 public:
  ListLink Link;
  // The egg item's UID.
  std::string UID;
  // Life of the next egg, ms.
  int Duration = 0;
  // Eggs left in the reservoir.
  int Count = 0;
  // Where the last egg was laid (or the reservoir filled).
  float X = 0;
  float Y = 0;
  // The laid eggs still about.
  vexel::OrderedList<TBullet> Eggs;

  static inline vexel::OrderedList<TEggData> EggDataList;
  // The orbit of the egg laid last; each new egg circles 45 degrees behind
  // it.
  static inline vexel::FxPtr LastEggOrbit = std::make_shared<vexel::tTHING_FX>();

  // The item's record; made on first use at the player's position when a
  // player is given, null otherwise.
  static EggDataPtr Get(const ItemDataPtr& item, const TPlayer* player);
  static EggDataPtr Find(const std::string& uid);
  // Out of EggDataList.
  void Remove();
};

}  // namespace tavik
