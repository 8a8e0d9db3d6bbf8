#include "game/play/item_data.h"

#include "game/play/item.h"
#include "game/play/uid.h"

namespace tavik {

TItemData::TItemData() : UID(NewUID()) {}

void TItemData::Remove() {
  TItem::ItemList.Remove(this);
  if (!Sprite) return;
  Sprite->Fx_Clear("ALL");
  Sprite->Fx_ScaleTo(0, 0, 0, 0, 100, 0);
  Sprite->Fx_AutoRemove(100);
}

}  // namespace tavik
