// The game's choice of back end and window mode, read when the display is
// next opened (Vexel2D::Graphics), and the display that is open.
// Depends on engine/platform (display, text). Main thread only.
#pragma once

#include <string>

#include "engine/platform/display/display.h"

namespace vexel {

// "DIRECTX" (the software device) or "OPENGL".
inline std::string GraphicsDriverName = "DIRECTX";
// 1: a window; 0: full screen.
inline int WindowedMode = 0;
// Set once at engine start-up; nothing reads it on this platform.
inline std::string AudioDriverName = "DirectSound";
// The display Vexel2D::Graphics opened last, or null.
inline platform::DisplayPtr CurrentDisplay;

// The name in any case "DIRECTX" selects the software device; any other
// name selects OpenGL.
void SetDriver(const std::string& name);
// The mode in any case "WINDOWED" opens windows; any other text full
// screen.
void SetWindowed(const std::string& mode);

}  // namespace vexel
