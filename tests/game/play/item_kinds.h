// Item kinds made for the player tests: held items of a channel and a
// Duration, optionally carrying a weapon record that counts its shots, and
// counters of the actions the player runs on them. Test threads only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/play/bullet.h"
#include "game/play/item_data.h"
#include "game/play/weapon_data.h"

namespace tavik::testing {

// How often each action ran, by the item's Label.
struct ItemActions {
  std::map<std::string, int> starts, ends, removals, shots;
  void Clear() { *this = ItemActions{}; }
};

inline ItemActions itemActions;

inline int CountStart(TPlayer&, const ItemDataPtr& item) { return ++itemActions.starts[item->Label]; }
inline int CountEnd(TPlayer&, const ItemDataPtr& item) { return ++itemActions.ends[item->Label]; }
inline int CountRemoval(TPlayer&, const ItemDataPtr& item) {
  return ++itemActions.removals[item->Label];
}

// Counts the shot under its master bullet's item's Label.
inline int CountShot(TPlayer*, TWeaponData& weapon, const vexel::EntityPtr&) {
  const ItemDataPtr item = weapon.MasterBullet ? weapon.MasterBullet->Item.Get() : nullptr;
  return ++itemActions.shots[item ? item->Label : std::string("?")];
}

// A kind of that label, channel and Duration whose actions count; with
// interval >= 0 it carries a weapon record firing at that interval, its
// master bullet linked back to it.
inline ItemDataPtr CountingKind(const std::string& label, int channel, int duration,
                                int interval = -1) {
  auto kind = std::make_shared<TItemData>();
  kind->Label = label;
  kind->Channel = channel;
  kind->Duration = duration;
  kind->FunctionStart = &CountStart;
  kind->FunctionEnd = &CountEnd;
  kind->RemoveAll = &CountRemoval;
  if (interval >= 0) {
    kind->WeaponData = std::make_shared<TWeaponData>();
    kind->WeaponData->ShootInterval = interval;
    kind->WeaponData->CreateBullet = &CountShot;
    kind->WeaponData->MasterBullet = std::make_shared<TBullet>();
    kind->WeaponData->MasterBullet->Item.Weak(kind);
  }
  return kind;
}

}  // namespace tavik::testing
