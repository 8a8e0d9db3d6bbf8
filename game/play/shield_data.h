// TShieldData: the circling shields of one shield item kind. A hidden
// rotator sits on the creature and spins; each shield has a hidden angle
// holder (its place on the circle) and a hidden target point that sits on
// the rotator at the holder's angle plus the rotator's. The shield's sprite
// sits on its target point at its distance, so it circles the creature.
// Position k, counted in the order of creation, of Angles, Targets and
// Bullets belongs to one shield; Angles holds the newest first, the other
// two the oldest first.
//
// The scene objects step in creation order: a shield's sprite is older than
// its target point, so it follows the point one frame late.
// Depends on engine/entity, engine/ordered_list, game/play/bullet,
// game/play/item_data, game/play/list_link. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "game/play/bullet.h"
#include "game/play/item_data.h"
#include "game/play/list_link.h"

namespace tavik {

class TShieldData;
using ShieldDataPtr = std::shared_ptr<TShieldData>;

class TShieldData : public vexel::Object {
 public:
  // The records of the kinds whose shields are out.
  static vexel::OrderedList<TShieldData>& ShieldDataList();

  // The record of the item's kind. When there is none: with a centre, a new
  // one whose rotator sits on the centre and turns at speed degrees a
  // second; without one, null.
  static ShieldDataPtr Get(const ItemDataPtr& item, const vexel::EntityPtr& centre, int speed);
  // The record of that item UID; null when there is none.
  static ShieldDataPtr Find(const std::string& uid);

  std::string UID;
  ListLink Link;
  vexel::EntityPtr Rotator;
  std::deque<vexel::EntityPtr> Angles;
  std::deque<vexel::EntityPtr> Targets;
  std::deque<BulletPtr> Bullets;

  // Puts each shield on the circle at the distance, with a holder and a
  // target point of its own. The speed is the rotator's and is not used.
  void AddGroup(const std::vector<BulletPtr>& bullets, int distance, int speed);
  // Drops the oldest shield's holder, target point and place (its sprite is
  // the caller's). With last != 0, once no shield is left the record leaves
  // its list and its rotator goes: then 1, otherwise 0. The caller holds
  // the record.
  int Remove(int last);
  int Count() const;
  // Spreads the holders evenly round the circle within 100 ms, the newest
  // at 0 degrees.
  void OrderShields();
};

}  // namespace tavik
