/*
 * Runs the shared list of dropped items: each frame's pick-up test, a pause and resume of their
 * effects that keeps the items' timers from counting the frozen span, and a fading clear.
 */
#include "game/play/item.h"

#include "engine/scene/global_timer.h"

namespace tavik {

void TItem::UpdateAll() {
  ItemList.ForEach([](const ItemDataPtr& item) { item->Update(); });
}

void TItem::Pause(std::string_view kind) {
  if (PauseTime != 0) return;
  PauseTime = vexel::TGlobalTimer::CurrentTime;
  for (const auto& item : ItemList.Snapshot()) {
    if (item->Sprite) item->Sprite->Fx_Pause(kind);
  }
}

void TItem::Resume(std::string_view kind) {
  if (PauseTime == 0) return;
  // Paused at 5000 and resumed at 8000: each item's ItemTimer moves on by 3000.
  const int paused = vexel::TGlobalTimer::CurrentTime - PauseTime;
  PauseTime = 0;
  for (const auto& item : ItemList.Snapshot()) {
    if (item->Sprite) item->Sprite->Fx_Resume(kind);
    item->ItemTimer += paused;
  }
}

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
