// The two displays that close a game (the game over after the creature's
// death, the finished game after the last world). They show the score and
// a few lines that drop in from above, ripple while they stand and fade;
// each returns how long the state machine waits before the score entry.
// Depends on engine/text and its effects, the game font, the texts, the
// world table's end sounds and the players. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace tavik {

// The game-over lines and sound; returns 9500.
int ShowGameOver();
// The finished game's lines and sound; returns 15000.
int ShowGameFinished();
// Shows the elements one under the other, centred on the screen; an
// element holds one line, or several separated by carriage returns, and an
// empty element leaves one line free. They stand hold ms longer than the
// 4000 of the show, which begins after delay ms. Returns delay + 5000 +
// hold, when the last of them has removed itself.
int ShowMessageLines(const std::vector<std::string>& lines, int hold, int delay);

}  // namespace tavik
