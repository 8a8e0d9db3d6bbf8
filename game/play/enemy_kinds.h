// The nine enemy kinds of the game: four bubble sizes, the toxic bubble, the
// end boss, its bullet, its toxic bubble and the warping toxic bubble, made
// and registered once at start-up in that order (indices 0 to 8).
// Depends on game/play/enemy, game/play/bubble_behaviour, game/play/boss.
// Main thread only.
#pragma once

#include "game/play/enemy_data.h"

namespace tavik {

inline EnemyDataPtr EnemyTiny;
inline EnemyDataPtr EnemySmall;
inline EnemyDataPtr EnemyMedium;
inline EnemyDataPtr EnemyBig;
inline EnemyDataPtr EnemyToxic;
inline EnemyDataPtr EnemyDadoz;
inline EnemyDataPtr EnemyDadozBullet;
inline EnemyDataPtr EnemyDadozToxic;
inline EnemyDataPtr EnemyToxic2;

// Makes the nine kinds with their callbacks and registers them with
// TEnemy::AddEnemyType. Called once.
void DefineEnemyKinds();

}  // namespace tavik
