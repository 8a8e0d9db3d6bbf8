// SDL mouse buttons to the game's button numbers (1 left, 2 right,
// 3 middle), for the game window and the launcher windows alike.
// Depends on SDL2. Any thread.
#pragma once

#include <SDL.h>

namespace vexel::platform::sdl {

// 0 for buttons the game has no number for.
int ButtonFromSdl(Uint8 button);

}  // namespace vexel::platform::sdl
