// The size of the desktop the launcher's window is centred on. The
// platform's start-up records it once it knows the screen; until then the
// game's own frame size stands in. Main thread only.
#pragma once

namespace vexel::platform {

struct DesktopSize {
  int width = 1024;
  int height = 768;
};

DesktopSize GetDesktopSize();
// Sizes of 0 or below are ignored.
void SetDesktopSize(int width, int height);

}  // namespace vexel::platform
