/*
 * Turns an SDL keycode into the game's key code. Letters, digits, F1 to F12 and keypad 1 to 9 each
 * map by their offset from the first key of their run. The remaining keys are matched one by one,
 * and anything else gives 0.
 */
#include "engine/platform/sdl/key_map.h"

#include "engine/platform/input.h"

namespace vexel::platform::sdl {

int VirtualKeyFromSdl(SDL_Keycode key) {
  // The offset arithmetic only holds while each run is contiguous in both SDL's and the game's
  // codes: SDLK_c is SDLK_a + 2 and maps to kKeyA + 2.
  if (key >= SDLK_a && key <= SDLK_z) return kKeyA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return kKey0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  // Keypad keys count from the code after kKeyNumpad0, so SDLK_KP_5 gives kKeyNumpad0 + 1 + 4.
  // Keypad 0 is matched on its own below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kKeyNumpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    // Left and right modifiers collapse to one code each, as do both Enter keys.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT: return kKeyAlt;
    case SDLK_PAUSE: return kKeyPause;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_PAGEUP: return kKeyPageUp;
    case SDLK_PAGEDOWN: return kKeyPageDown;
    case SDLK_END: return kKeyEnd;
    case SDLK_HOME: return kKeyHome;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_INSERT: return kKeyInsert;
    case SDLK_DELETE: return kKeyDelete;
    case SDLK_KP_0: return kKeyNumpad0;
    default: return 0;
  }
}

}  // namespace vexel::platform::sdl
