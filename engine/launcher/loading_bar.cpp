// The launcher's loading bar: its frames, its timer and the hook that
// animates it and sizes it to the loader's progress.
#include <algorithm>

#include "engine/launcher/gui_menu.h"
#include "engine/resources/loader.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/hooks.h"
#include "engine/platform/numbers.h"

namespace vexel {

int TGUIMenu::SetLoadingBar(int x, int y, int width, int height,
                            const platform::PixmapPtr& pattern,
                            const platform::PixmapPtr& overlay, int step) {
  platform::PixmapPtr tile = pattern->Window(0, 0, pattern->Width(), height)->Copy();
  BarOffsetY = y;
  BarWidth = width;
  // A step of 0 or less would never come round; such a bar has no frames.
  const int frames = step > 0 ? tile->Width() / step : 0;
  LoadingPixmaps.clear();
  for (int i = 0; i < frames; ++i) {
    tile = ShiftPixmap(tile, step);
    platform::PixmapPtr frame = platform::CreatePixmap(width, height);
    for (int left = 0; left < width; left += tile->Width()) frame->Paste(*tile, left, 0);
    if (overlay) PastePixmapBlend(overlay, 0, 0, frame, true);
    LoadingPixmaps.push_back(frame);
  }
  BarPanel = platform::CreatePanel(x, y, 0, height, Panel, 0, "");
  if (!LoadingBackground && Background) LoadingBackground = Background->Copy();
  return 1;
}

int TGUIMenu::StartBar(float hertz) {
  if (BarTimer) return 0;
  platform::Event tick;
  tick.id = kLoadingBarEventId;
  tick.source = shared_from_this();
  BarTimer = platform::CreateTimer(hertz, &tick);
  // Without a timer no hook goes on either, so StopBar has nothing to undo.
  if (!BarTimer) return 0;
  platform::AddHook(platform::kEmitEventHook, &TGUIMenu::LoadingBarHook, this, 0);
  return 1;
}

int TGUIMenu::StopBar() {
  if (!BarTimer) return 0;
  platform::StopTimer(BarTimer);
  platform::RemoveHook(platform::kEmitEventHook, &TGUIMenu::LoadingBarHook, this);
  BarTimer.reset();
  return 1;
}

platform::Event* TGUIMenu::LoadingBarHook(int, platform::Event* event, void* context) {
  if (!event || !std::dynamic_pointer_cast<TGUIMenu>(event->source)) return event;
  auto* menu = static_cast<TGUIMenu*>(context);
  const int frames = static_cast<int>(menu->LoadingPixmaps.size());
  if (event->id == kLoadingBarEventId && frames > 0 && menu->BarPanel) {
    menu->BarFrame = (menu->BarFrame + 1) % frames;
    const platform::GadgetPtr& bar = menu->BarPanel;
    bar->SetShape(bar->X(), bar->Y(),
                  Trunc(menu->BarWidth * static_cast<double>(TLoader::GetProgress())),
                  bar->Height());
    bar->SetPixmap(menu->LoadingPixmaps[menu->BarFrame]->Copy());
  }
  return nullptr;
}

}  // namespace vexel
