// What the process does when its X server goes away (a logout, a restarted
// Xwayland, a lost remote display). Xlib's own answer runs the exit
// handlers, and the static owners of windows then wait for ever on the dead
// connection; this ends the process at once instead. Main thread only.
#pragma once

namespace vexel::platform::sdl {

// From now on, the first time an X connection of the process breaks, one
// line naming the display goes to standard error and the process ends with
// status 1, without running exit handlers or static destructors: what was
// saved stays as it was saved, and the single-copy guard is freed with the
// process. Harmless to call again, and without X (a video driver of
// another kind) it changes nothing.
void EndOnLostDisplay();

}  // namespace vexel::platform::sdl
