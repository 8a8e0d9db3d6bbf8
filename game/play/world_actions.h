// The start and end actions of the game's worlds and levels: the creature's
// entry at a world's start, the world and level banners, the motivation
// banner at a world's end, the bonus round's and the boss level's starts.
// The world table stores them in the worlds' and levels' fields; the state
// machine calls them. Each returns how long its show takes, in ms.
// Depends on engine/text and its effects, game/shell (texts, game font),
// game/play/game_world. Main thread only.
#pragma once

namespace tavik {

// The creature waits below the screen, the ring in the middle.
int StartWorld();
int EndLevel();
// The ring leaves upwards and the world's motivation words fly in.
int EndWorld();
// delay: ms before the show begins.
int StartLevel(int delay);
int StartBonusRound(int delay);
int StartBossLevel(int delay);

}  // namespace tavik
