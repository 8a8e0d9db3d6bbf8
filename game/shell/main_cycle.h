// The main cycle that follows the start-up: the intro, the set-up of the
// player and of the sounds and sheet the menus and games need, then menu
// passes (the main menu, and after START one game) until the player has
// been idle in the main menu; then what the cycle made is released, both
// score tables are reloaded and the cycle starts again. It never returns:
// the process ends from the launcher, the intro, a menu or a game.
// Depends on the intro, the menus, the game loop, the level clock, the
// player, the world machine, the enemy kinds, the score tables, the online
// client and the engine. Main thread only.
#pragma once

namespace tavik {

// The intro, played to its end.
void PlayIntro();
// The player's set-up, the item settings, the world machine's mode sounds,
// the button sound, EnemyBonusSheet with its frames, the enemies' sheet
// and hit sounds, the burst sounds; then the pointer hidden in a window.
// Raises the loader's and the audio manager's errors for a missing file.
void PrepareCycle();
// One menu pass: fresh main, escape and score-entry menus, the main menu
// run, and after START one game. Returns the main menu's result: 2 after a
// game, 1 when the player was idle.
int RunMenuPass();
// After an idle pass: the pointer shown in a window, both score tables
// reloaded here on the main thread, and what PrepareCycle made removed.
void ReleaseCycle();

// The cycle, for ever.
[[noreturn]] void RunMainCycle();

}  // namespace tavik
