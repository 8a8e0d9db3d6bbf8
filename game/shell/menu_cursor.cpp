/*
 * Builds a menu's cursor sprite on layer 10, hidden until the delay, with the engine keeping it
 * snapped to the mouse.
 */
#include "game/shell/menu_cursor.h"

#include <string>
#include <vector>

#include "game/shell/program_values.h"

namespace tavik {

vexel::SpritePtr MakeMenuCursor(int delay) {
  auto cursor = vexel::TSprite::New();
  cursor->SetImageSheet(LogoSheet);
  cursor->SetFrames(std::vector<std::string>{"CURSOR"});
  cursor->Hide();
  cursor->AttachToLayer(10);
  cursor->Fx_SnapMouse(0, 0, -1, 0);
  cursor->Fx_AutoShow(delay);
  return cursor;
}

}  // namespace tavik
