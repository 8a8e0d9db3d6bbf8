// The skins' callbacks: what putting on, taking off and dying in the two
// skins show and play. Depends on game/play/player, game/play/skin_values.
// Main thread only.
#pragma once

#include <string>

#include "engine/images/sprite.h"

namespace tavik {

class TPlayer;

// Full size and opacity, every effect cleared. Returns 0.
int UseTavikSkin(TPlayer& player);
// The creature bursts into its four "DIE" pieces and the dying sound
// plays. Returns 500.
int DieTavikSkin(TPlayer& player);
// One piece of the frame flying from the sprite toward (dx, dy), growing,
// gone after time ms.
void FX_DiePiece(const std::string& frame, int time, const vexel::TSprite& sprite, int dx, int dy);
// The berserk creature grows in with its sound. Returns 0.
int UseBerserkSkin(TPlayer& player);
// The berserk creature pulses, shrinks and fades while the next skin's
// walk frames fade in over it; the end sound comes at the end. Returns
// 1500, the length of that show.
int RemoveBerserkSkin(TPlayer& player);

}  // namespace tavik
