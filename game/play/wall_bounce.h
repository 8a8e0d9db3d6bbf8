// ReflectAtWalls: what the creature's knock-back and the bouncing bullets
// share: a sprite moved by a "MOVE" effect is kept r inside the 1024 x 768
// field, and the velocity component that carried it out changes sign.
// Depends on engine/sprite. Main thread only.
#pragma once

#include "engine/images/sprite.h"

namespace tavik {

// The first "MOVE" effect when it was reflected; null when the sprite has
// none or stayed inside.
vexel::FxPtr ReflectAtWalls(vexel::TSprite& sprite, int r);

}  // namespace tavik
