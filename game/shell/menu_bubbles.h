// The decorative bubbles that drift behind the main and options menus: live
// bubbles of the game's own kinds, which wrap around the screen and burst
// when clicked as in play. The menus find them in TEnemy's list and clear
// them with TEnemy::RemoveAll. Depends on game/play/enemy,
// game/play/enemy_kinds, game/shell/rand_range. Main thread only.
#pragma once

#include "game/play/enemy_data.h"

namespace tavik {

// A bubble of the kind (a random one of the four bubble sizes when null) at
// (x, y) on layer 3, heading -90 degrees give or take up to 45, shown after
// delay ms. The kinds must be defined. Returns 0.
int SpawnMenuBubble(float x, float y, const EnemyDataPtr& kind, int delay);

}  // namespace tavik
