// The bonus roulette: which item a burst bubble drops. An 18-step cycle
// with random choices inside the steps; the berserk skin swaps the shields,
// the shock wave and the berserk item itself for other items. Its state
// carries over from game to game for the life of the process.
// Depends on game/play/item_data, the weapon and item kinds,
// game/play/player_skin. Main thread only.
#pragma once

#include "game/play/item_data.h"

namespace tavik {

class TPlayer;

// The kind of the last drop; null before the first.
inline ItemDataPtr LastBonusItem;
// The roulette's next step, 0 to 17.
inline int BonusStep = 0;
// Flips at every step 16: 1 gives the berserk item, 0 the spark gun.
inline int BonusToggle = 0;

// The kind of this step, and the roulette moves on by one. Raises
// "error : bonus mode out of range!" for a step outside 0 to 17.
ItemDataPtr NextBonusItem(const TPlayer& player);

}  // namespace tavik
