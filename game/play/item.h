// TItem: the list of items dropped on the playfield. What eating an item
// does belongs to the player.
// Depends on engine/audio, engine/ordered_list, game/play/item_data. Main thread only.
#pragma once

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/ordered_list.h"
#include "engine/images/sprite.h"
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
  // 0 while the dropped items run, else the engine time of Pause.
  static inline int PauseTime = 0;

  // The pick-up test of every dropped item, in list order; an item dropped
  // during the walk is tested too.
  static void UpdateAll();
  // Freezes the dropped items' effects of that kind (or "ALL"), once:
  // nothing while already paused.
  static void Pause(std::string_view kind);
  // Thaws them; the items' timers move on by the paused span. Nothing
  // while not paused.
  static void Resume(std::string_view kind);

  // Every dropped item's icon stops blinking, fades out over 800 ms and
  // removes itself; the list is emptied at once.
  static void RemoveAllItems();

  // 1 when an item dropped at the sprite's position, 0 when not. kind null
  // leaves the choice to the bonus roulette, which three calls in ten
  // skip. The drop is a copy of the kind with a pulsing, drifting icon on
  // layer 3 (none for a kind without a sheet) that blinks in its last
  // second, shrinks in its last 100 ms and removes itself after
  // ItemLifeTime.
  static int CreateItem(TPlayer& player, const vexel::TSprite& at, const ItemDataPtr& kind);
};

}  // namespace tavik
