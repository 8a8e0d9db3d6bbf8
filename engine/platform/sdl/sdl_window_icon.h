// The window icon over SDL2. The active window is the one most recently
// shown or given the focus: a window the program has just opened counts as
// active, as it would on a desktop that activates new windows. Main thread
// only.
#pragma once

#include <SDL.h>

namespace vexel::platform::sdl {

// Starts following which window is active and makes SetWindowIcon
// (window_icon.h) put pictures on it. Call after InstallSdl, before the
// first window opens; calling it again has no further effect.
void InstallSdlWindowIcon();

// The active window, or null when none of the program's windows is open.
SDL_Window* ActiveWindow();

// Makes a window the program has just opened the active one before it is
// shown (a display keeps its window hidden until its first frame).
void FollowWindow(SDL_Window* window);

}  // namespace vexel::platform::sdl
