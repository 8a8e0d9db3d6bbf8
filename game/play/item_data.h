// TItemData: an item kind, or a dropped item (a copy of its kind with an
// icon sprite on the playfield). Weapon items carry the firing record their
// bullets call back into.
// Depends on engine/sprite, game/play/list_link, game/play/weapon_data.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/sprite.h"
#include "game/play/list_link.h"
#include "game/play/weapon_data.h"

namespace tavik {

class TItemData : public vexel::Object {
 public:
  TItemData();

  // The kind's identity; copies keep it.
  std::string UID;
  // Its place in a player channel's item list.
  ListLink Link;
  // The icon while it lies on the playfield.
  vexel::SpritePtr Sprite;
  WeaponDataPtr WeaponData;

  // Off the playfield: out of the dropped-item list, the icon shrinking
  // away over 100 ms.
  void Remove();
};

using ItemDataPtr = std::shared_ptr<TItemData>;

}  // namespace tavik
