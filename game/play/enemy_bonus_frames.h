// The frames of the enemies' and bonuses' sheet (enemy_bonus.png): the
// bubbles, the toxic bubbles, the boss and its smoke, the item icons.
// Depends on engine/image_sheet. Main thread only.
#pragma once

#include "engine/images/image_sheet.h"

namespace tavik {

// Cuts every frame into the sheet by name.
void CutEnemyBonusFrames(vexel::TImageSheet& sheet);

}  // namespace tavik
