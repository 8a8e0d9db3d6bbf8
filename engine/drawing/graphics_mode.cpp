/*
 * Turns the back-end and window-mode choices, given in any case, into the values read when the
 * display next opens.
 */
#include "engine/drawing/graphics_mode.h"

#include "engine/platform/text.h"

namespace vexel {

void SetDriver(const std::string& name) {
  GraphicsDriverName = Upper(name) == "DIRECTX" ? "DIRECTX" : "OPENGL";
}

void SetWindowed(const std::string& mode) { WindowedMode = Upper(mode) == "WINDOWED" ? 1 : 0; }

}  // namespace vexel
