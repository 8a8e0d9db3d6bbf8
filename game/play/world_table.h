// The game's six worlds and their 31 levels: five worlds of five levels and
// a bonus round each, then the boss world. DefineWorlds makes them once at
// start-up, in play order, after the enemy kinds; the worlds' initialisers
// load each world's media when it starts and its clear action drops them.
// Depends on game/play/world_data, game/play/enemy_kinds,
// game/play/world_actions, engine/audio. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"

namespace tavik {

// Loaded by the initialisers of worlds 1 to 5.
inline std::shared_ptr<vexel::TAudio> BonusMusic;
// Loaded by every world's initialiser.
inline std::shared_ptr<vexel::TAudio> GameOverSound;
// Loaded by the boss world's initialiser.
inline std::shared_ptr<vexel::TAudio> GameFinishedSound;
inline std::shared_ptr<vexel::TAudio> DadozShootSound;
inline std::shared_ptr<vexel::TAudio> DadozHitSound;
inline std::shared_ptr<vexel::TAudio> DadozDieSound;
inline std::shared_ptr<vexel::TAudio> HoleOpenSound;
inline std::shared_ptr<vexel::TAudio> HoleCloseSound;
inline std::shared_ptr<vexel::TAudio> EvilToxicSound;

// Appends the six worlds to the game's world list. The enemy kinds must be
// defined first.
void DefineWorlds();

// The initialisers raise the audio manager's, the loader's and the sheet
// loader's errors for a missing file. Each returns 0.
int InitializeWorld1();
int InitializeWorld2();
int InitializeWorld3();
int InitializeWorld4();
int InitializeWorld5();
int InitializeBossWorld();
// Drop what the initialisers loaded into the globals above. Each returns 0.
int ClearWorldSounds();
int ClearBossWorld();

}  // namespace tavik
