// A modal notice on the desktop, for the few messages the game shows
// outside its own display. Falls back to standard error without a desktop.
#pragma once

namespace vexel::platform::sdl {

// Safe to call from the fatal-signal handler as a last act of the process.
void ShowNotice(const char* title, const char* message);

}  // namespace vexel::platform::sdl
