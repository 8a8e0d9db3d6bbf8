// The values every menu shares: the font of the fields, the cursor of the
// menu that is open, the user's mute switch and the click sound of fields.
// The start-up sets MenuFont and ButtonSound; each menu's Open makes the
// cursor and its Closed drops it. Depends on engine/font_image,
// engine/sprite, engine/audio. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/text/font_image.h"
#include "engine/images/sprite.h"

namespace tavik {

// The font of every menu field (the game font).
inline vexel::FontPtr MenuFont;
// The open menu's cursor; null while no menu is open. The fields' hit test
// and the star trail follow its position.
inline vexel::SpritePtr MenuCursor;
// 1 while the user has switched the sound off, else 0.
inline int Muted = 0;
// Played when a field is clicked; null plays nothing.
inline std::shared_ptr<vexel::TAudio> ButtonSound;

}  // namespace tavik
