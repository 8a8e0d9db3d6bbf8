// Helpers for the game's window: whether it is active, its icon, its
// minimize box, and the guard against a second running copy of the game.
// Depends on engine/platform (display, input, PNG, window icon, single
// instance, process). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/object.h"

namespace vexel {

// The picture SetWindowIcon puts on the window, read from the program's
// folder (the working folder).
inline constexpr const char* kWindowIconFile = "tavik_icon.png";

// What the platform tells of the active window. Rectangles are in frame
// pixels; dwWindowStatus is 1 while the game's window has the focus.
class TWindowInfo : public Object {
 public:
  std::int32_t cbSize = 0;
  std::int32_t wl = 0, wt = 0, wr = 0, wb = 0;
  std::int32_t cl = 0, ct = 0, cr = 0, cb = 0;
  std::int32_t dwStyle = 0, dwExStyle = 0, dwWindowStatus = 0;
  std::int32_t cxWindowBorders = 0, cyWindowBorders = 0;
  std::uint16_t atomWindowType = 0, wCreatorVersion = 0;
};

// Fills the record for the game's window; all 0 but cbSize while no
// display is open.
void GetActiveWindowInfo(TWindowInfo& info);

// 1 while the game's display is open and its window has the focus, else 0.
int IsWindowActive();
// Puts kWindowIconFile on the active window; nothing happens when the file
// is missing or unreadable, or no window can take it.
void SetWindowIcon();
// Windows here always carry their minimize button: nothing to do.
void EnableMinimizeBox();
// Ends the process at once, with status 0 and no output, when another
// running copy holds the guard of that name; the guard is then held for
// the life of this process and not inherited by programs it starts. When
// the guard cannot be taken for any other reason, the game carries on.
void EnsureSingleInstance(const std::string& name);

}  // namespace vexel
