// The cursor sprite of a menu that is open: frame "CURSOR" of the logo
// sheet on layer 10, snapped to the mouse for as long as it lives.
// Depends on engine/sprite, game/shell/program_values. Main thread only.
#pragma once

#include "engine/images/sprite.h"

namespace tavik {

// A new cursor, hidden until delay ms from now. Raises the sprite's
// SetFrames error when the logo sheet lacks "CURSOR".
vexel::SpritePtr MakeMenuCursor(int delay);

}  // namespace tavik
