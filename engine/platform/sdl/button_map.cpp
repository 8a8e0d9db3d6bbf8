/*
 * Maps SDL's left, right and middle buttons to 1, 2 and 3, and any other button to 0.
 */
#include "engine/platform/sdl/button_map.h"

namespace vexel::platform::sdl {

int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

}  // namespace vexel::platform::sdl
