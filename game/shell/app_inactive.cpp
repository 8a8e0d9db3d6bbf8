/*
 * Reports 1 while the platform says the app is suspended or the window is inactive, and 0
 * otherwise.
 */
#include "game/shell/app_inactive.h"

#include "engine/platform/input.h"
#include "engine/drawing/window_helpers.h"

namespace tavik {

int AppInactive() {
  return vexel::platform::AppSuspended() || vexel::IsWindowActive() == 0 ? 1 : 0;
}

}  // namespace tavik
