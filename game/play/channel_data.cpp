/*
 * Implements TChannelData over its two ordered lists. Items and bullets keep their own place in
 * their Link, so they leave through themselves rather than through the channel. Pausing stops item
 * expiry, and on Resume the timers are pushed later by the paused span.
 */
#include "game/play/channel_data.h"

#include "engine/scene/global_timer.h"
#include "game/play/player.h"

namespace tavik {

void TChannelData::Update(TPlayer& player) {
  // Held here: a step may let a shared list change hands.
  const std::shared_ptr<BulletList> bullets = Bullets;
  bullets->ForEach([&](const BulletPtr& bullet) { bullet->Update(player); });
  // Bullets are stepped even while the channel is paused; only item expiry waits.
  if (Paused != 0) return;
  const std::shared_ptr<ItemList> items = Items;
  items->ForEach([&](const ItemDataPtr& item) {
    if (item->TimeOver() == 0) return;
    // A skin change asked for by this item completes before the item leaves and runs its end
    // action.
    if (player.ItemRequestSkin == item) player.ChangeSkin();
    RemoveItem(*item);
    item->FunctionEnd(player, item);
  });
}

void TChannelData::AddItem(const ItemDataPtr& item) { item->Link.Join(Items, item); }

void TChannelData::RemoveItem(TItemData& item) { item.Link.Leave(); }

void TChannelData::RemoveAllItems(TPlayer& player) {
  const std::shared_ptr<ItemList> items = Items;
  items->ForEach([&](const ItemDataPtr& item) {
    item->RemoveAll(player, item);
    RemoveItem(*item);
  });
}

void TChannelData::RemoveAllBullets(TPlayer& player) {
  const std::shared_ptr<BulletList> bullets = Bullets;
  bullets->ForEach([&](const BulletPtr& bullet) { bullet->RemoveBullet(player); });
}

void TChannelData::Pause() {
  if (Paused != 0) return;
  Paused = 1;
  PausedTimer = vexel::TGlobalTimer::CurrentTime;
}

void TChannelData::Resume() {
  if (Paused == 0) return;
  Paused = 0;
  // Paused at 10000 and resumed at 12500, every item's ItemTimer moves 2500 later, so each item
  // expires 2500 ms later than it otherwise would.
  const int span = vexel::TGlobalTimer::CurrentTime - PausedTimer;
  Items->ForEach([&](const ItemDataPtr& item) { item->ItemTimer += span; });
}

void TChannelData::AddBullet(const BulletPtr& bullet, int first) {
  bullet->Link.Join(Bullets, bullet, first != 0);
}

std::vector<BulletPtr> TChannelData::BulletsType(const TItemData& item) const {
  std::vector<BulletPtr> found;
  Bullets->ForEach([&](const BulletPtr& bullet) {
    // Bullets match on their item's UID, so bullets from any item sharing that UID are returned. A
    // bullet whose item is gone has an empty UID.
    if (bullet->UID() == item.UID) found.push_back(bullet);
  });
  return found;
}

}  // namespace tavik
