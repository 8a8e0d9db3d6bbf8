/*
 * Window helpers built on the platform layer. GetActiveWindowInfo sets only the right and bottom
 * edges of both rectangles, to the display's size, and takes the status from whether the app is
 * suspended. IsWindowActive reads just that status.
 */
#include "engine/drawing/window_helpers.h"

#include "engine/platform/display/display.h"
#include "engine/platform/input.h"
#include "engine/platform/png.h"
#include "engine/platform/process.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/window_icon.h"

namespace vexel {

void GetActiveWindowInfo(TWindowInfo& info) {
  // cbSize survives the reset, and every other field returns to 0.
  const std::int32_t size = info.cbSize;
  info = TWindowInfo{};
  info.cbSize = size;
  const platform::Display* display = platform::CurrentDisplay();
  if (display == nullptr) return;
  info.wr = info.cr = display->Width();
  info.wb = info.cb = display->Height();
  // 0 while the app is suspended, 1 otherwise.
  info.dwWindowStatus = platform::AppSuspended() ? 0 : 1;
}

int IsWindowActive() {
  TWindowInfo info;
  info.cbSize = 60;
  GetActiveWindowInfo(info);
  return info.dwWindowStatus != 0 ? 1 : 0;
}

void SetWindowIcon() {
  if (const platform::PixmapPtr icon = platform::LoadPixmap(kWindowIconFile)) {
    platform::SetWindowIcon(*icon);
  }
}

void EnableMinimizeBox() {}

void EnsureSingleInstance(const std::string& name) {
  if (platform::ClaimSingleInstance(name) == platform::InstanceClaim::kHeldElsewhere) {
    // Only a guard held by another copy ends the process, and any other claim result lets the game
    // go on.
    platform::ExitProcess(0);
  }
}

}  // namespace vexel
