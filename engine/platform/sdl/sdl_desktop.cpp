/*
 * Passes the first screen's desktop size to SetDesktopSize, and does nothing when SDL cannot read
 * it.
 */
#include "engine/platform/sdl/sdl_desktop.h"

#include <SDL.h>

#include "engine/platform/desktop.h"

namespace vexel::platform::sdl {

void RecordDesktopSize() {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) SetDesktopSize(desktop.w, desktop.h);
}

}  // namespace vexel::platform::sdl
