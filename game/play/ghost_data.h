// TGhostData: the ghost weapon's record. Every held ghost item is a copy of
// the one pick-up item, so all share one record, found by the item's UID:
// the creature's sprite the ghosts follow and the ghosts themselves, a
// list that channel 5 takes as its own bullet list, so that the channel
// runs the ghosts' lives. That list must outlive every link into it, which
// the shared pointer sees to.
// Depends on engine/entity, engine/ordered_list, game/play/bullet,
// game/play/list_link. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "game/play/bullet.h"
#include "game/play/list_link.h"

namespace tavik {

class TGhostData;
using GhostDataPtr = std::shared_ptr<TGhostData>;

class TGhostData : public vexel::Object, public std::enable_shared_from_this<TGhostData> {
 public:
  ListLink Link;
  // The ghost item's UID.
  std::string UID;
  // The creature's sprite: the head of the chain.
  vexel::EntityPtr Emitter;
  std::shared_ptr<vexel::OrderedList<TBullet>> Ghosts =
      std::make_shared<vexel::OrderedList<TBullet>>();

  static inline vexel::OrderedList<TGhostData> GhostDataList;

  // The item's record; made on first use with the emitter when one is
  // given, null otherwise.
  static GhostDataPtr Get(const ItemDataPtr& item, const vexel::EntityPtr& emitter);
  static GhostDataPtr Find(const std::string& uid);
  // The ghost leaves the chain: 0 while ghosts remain (chained anew), 1
  // once none does and the record has left GhostDataList. A null ghost
  // takes the record out at once (1).
  int Remove(TBullet* ghost);
  // The oldest ghosts vanish until fewer than maximum remain; then the new
  // ones join the chain.
  void AddGhosts(const std::vector<BulletPtr>& bullets, int maximum);
  // The last ghost's sprite, or the emitter without a ghost.
  vexel::EntityPtr LastGhost() const;
  // Each ghost faces and follows the one before it, the first the emitter.
  void LinkGhosts();
};

}  // namespace tavik
