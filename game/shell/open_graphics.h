// Opening the game display, at start-up and when the player changes the
// screen mode. Depends on engine/vexel2d. Main thread only.
#pragma once

namespace tavik {

// Opens (or reopens) the display through the engine in the current window
// mode and back end; every sheet's textures come back. Raises the engine's
// error when no display can be made. Returns 0.
int OpenGraphics(int width, int height, int depth, int hertz, int flags);

}  // namespace tavik
