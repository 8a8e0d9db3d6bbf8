// The real desktop's size for the launcher's centring, read from SDL.
// Main thread only, with SDL's video started (the toolkit starts it).
#pragma once

namespace vexel::platform::sdl {

// Records the first screen's desktop size with SetDesktopSize; when SDL
// cannot tell it, the frame size stays in its place.
void RecordDesktopSize();

}  // namespace vexel::platform::sdl
