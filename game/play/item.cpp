#include "game/play/item.h"

namespace tavik {

void TItem::RemoveAllItems() {
  for (const auto& item : ItemList.Snapshot()) {
    if (!item->Sprite) continue;
    item->Sprite->Fx_Pause("SMOOTHBLINK");
    item->Sprite->Fx_AlphaFade(0, 800, 0);
    item->Sprite->Fx_AutoRemove(800);
  }
  ItemList.Clear();
}

}  // namespace tavik
