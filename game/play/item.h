// TItem: the list of items dropped on the playfield. What eating an item
// does belongs to the player.
// Depends on engine/audio, engine/ordered_list, game/play/item_data. Main thread only.
#pragma once

#include "engine/audio.h"
#include "engine/ordered_list.h"
#include "engine/sprite.h"
#include "game/play/item_data.h"

namespace tavik {

class TPlayer;

class TItem {
 public:
  // The dropped items, in drop order.
  static inline vexel::OrderedList<TItemData> ItemList;
  // How long a dropped item lies on the playfield, in ms; the main cycle
  // sets it.
  static inline int ItemLifeTime = 0;
  // Played when an item drops; null: a silent drop.
  static inline std::shared_ptr<vexel::TAudio> AppearSound;

  // Every dropped item's icon stops blinking, fades out over 800 ms and
  // removes itself; the list is emptied at once.
  static void RemoveAllItems();

  // 1 when an item dropped at the sprite's position, 0 when not. kind null
  // leaves the choice to the bonus roulette.
  static int CreateItem(TPlayer& player, const vexel::TSprite& at, const TItemData* kind);
};

}  // namespace tavik
