// AppInactive: whether the game is in the background, polled once a frame
// by the menus' and the game's frame loops. Depends on engine/platform
// (input) and engine/window_helpers. Main thread only.
#pragma once

namespace tavik {

// 1 when the platform reports the program as suspended or the game's
// window is not the active one, else 0.
int AppInactive();

}  // namespace tavik
