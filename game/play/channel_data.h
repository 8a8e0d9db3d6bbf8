// TChannelData: one of the player's ten item channels: the items it holds
// (timed power-ups, weapons, trails, shields) and the live bullets its
// weapons fired. Both lists are held by shared pointer, so that two
// channels can share one list. Items and bullets may join or leave any
// channel while one is being walked.
// Depends on engine/ordered_list, game/play/bullet, game/play/item_data.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "game/play/bullet.h"
#include "game/play/item_data.h"

namespace tavik {

class TPlayer;

class TChannelData : public vexel::Object {
 public:
  using BulletList = vexel::OrderedList<TBullet>;
  using ItemList = vexel::OrderedList<TItemData>;

  // 1 while the channel is paused.
  int Paused = 0;
  // Engine time it was paused.
  int PausedTimer = 0;
  std::shared_ptr<BulletList> Bullets = std::make_shared<BulletList>();
  std::shared_ptr<ItemList> Items = std::make_shared<ItemList>();

  // The frame's step: every bullet moves and hits, also while paused; then,
  // unless paused, every item whose time is over leaves with its end action
  // (a pending skin change that item asked for completes first).
  void Update(TPlayer& player);
  // Appends the item and remembers its place in the item's Link.
  void AddItem(const ItemDataPtr& item);
  // Takes the item out of the list its Link names; nothing when it has
  // already left it.
  static void RemoveItem(TItemData& item);
  // Every item's removal action, then it leaves.
  void RemoveAllItems(TPlayer& player);
  // Every bullet's removal (its weapon's, then the sprite's).
  void RemoveAllBullets(TPlayer& player);
  void Pause();
  // The items' timers move on by the paused span.
  void Resume();
  // Puts the bullet first (first non-zero) or last and remembers its place
  // in the bullet's Link.
  void AddBullet(const BulletPtr& bullet, int first);
  // The channel's bullets fired by items of the item's kind.
  std::vector<BulletPtr> BulletsType(const TItemData& item) const;
};

using ChannelPtr = std::shared_ptr<TChannelData>;

}  // namespace tavik
