// SDL key symbols to the Windows virtual-key codes the game uses.
#pragma once

#include <SDL.h>

namespace vexel::platform::sdl {

// 0 for keys the game has no code for.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace vexel::platform::sdl
