/*
 * Opens the display by passing every argument straight to the engine's Graphics.
 */
#include "game/shell/open_graphics.h"

#include "engine/drawing/vexel2d.h"

namespace tavik {

int OpenGraphics(int width, int height, int depth, int hertz, int flags) {
  vexel::Vexel2D::Graphics(width, height, depth, hertz, flags);
  return 0;
}

}  // namespace tavik
