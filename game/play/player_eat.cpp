// Taking an item: a held item joins its channel, its start action runs and
// it leaves the playfield.
#include <algorithm>

#include "engine/scene/global_timer.h"
#include "game/play/player.h"

namespace tavik {

void TPlayer::EatItem(const ItemDataPtr& item) {
  if (item->Duration != 0) {
    const int now = vexel::TGlobalTimer::CurrentTime;
    item->ItemTimer = now;
    const auto& paused = Skin->PauseItems;
    if (std::any_of(paused.begin(), paused.end(),
                    [&](const ItemDataPtr& kind) { return kind->UID == item->UID; })) {
      item->PauseTimer = now;
    }
    const ChannelPtr& channel = Channel(item->Channel);
    // Dropped without their actions; their bullets stay in the channel.
    if (item->Channel != 0) channel->Items->Clear();
    channel->AddItem(item);
  }
  item->FunctionStart(*this, item);
  item->Remove();
  if (item->Sprite) {
    item->PlayEatSound();
    Score->AddScore(item->Points);
  }
}

}  // namespace tavik
