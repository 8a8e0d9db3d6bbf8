#include "game/play/item.h"
#include "game/shell/rand_range.h"

namespace tavik {

int TItem::CreateItem(TPlayer&, const vexel::TSprite&, const TItemData* kind) {
  // Three calls in ten drop nothing.
  if (kind == nullptr && RandRange(1, 10) > 7) return 0;
  // The bonus roulette and the item kinds are not in the game yet, so there
  // is nothing to drop.
  return 0;
}

}  // namespace tavik
