// Starting SDL's video subsystem for windows people can see. Without an X
// or Wayland display SDL falls back to a driver that draws nowhere, and
// the game would run unseen. Main thread only.
#pragma once

namespace vexel::platform::sdl {

// Starts the video subsystem, deciding first, for every window of this
// start, whether window surfaces may be backed by OpenGL: only where a GPU
// may be. False, with SDL's error set, when it does not
// start at all. Throws vexel::Error " Graphics could not be opened: no
// display found." (the subsystem ended again) when the only driver that
// starts shows nothing ("offscreen" or "dummy") and SDL_VIDEODRIVER did not
// ask for it, as the tests do. A process that starts video again now and
// then misses its X connection once, so the start is tried a few times
// before it counts as having no display.
bool StartVisibleVideo();

}  // namespace vexel::platform::sdl
