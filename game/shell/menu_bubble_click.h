// The click on a menu bubble: the first live bubble under the cursor bursts
// and splits as in play, and a new random bubble enters from below the
// screen while fewer than ten are live. Depends on game/play/enemy,
// game/shell/menu_bubbles, game/shell/cheat_codes. Main thread only.
#pragma once

#include "game/shell/cheat_codes.h"

namespace tavik {

// Bursts at most one bubble under the click's point (within its collision
// radius plus 5 pixels), feeding its label to cheats when cheats is not
// null. Returns 1 when a bubble burst, else 0.
int ClickMenuBubble(int x, int y, TCheatCodes* cheats);

}  // namespace tavik
