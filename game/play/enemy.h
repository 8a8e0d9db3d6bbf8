// TEnemy: the registry of enemy kinds, the list of live enemies and the
// spawning of bubbles: at a level's start from its spawn rows, one by one for
// the menus and the boss, and as toxic bubbles when the level time runs out.
// Type-level only.
// Depends on game/play/enemy_data, game/play/level_data, game/play/game_world
// (mode bits), the engine's sprites and layers. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/ordered_list.h"
#include "game/play/enemy_data.h"

namespace tavik {

class TLevelData;

class TEnemy {
 public:
  // The kinds in registration order; a level's spawn rows store indices.
  static inline std::vector<EnemyDataPtr> EnemyTypes;
  // The live enemies; list order is update order.
  static vexel::OrderedList<TEnemyData>& EnemyList();
  // 0 while the enemies run, else the time of Pause.
  static inline int PauseTime = 0;

  static int AddEnemyType(const EnemyDataPtr& kind);
  // The kind's index by identity; 0 (the first kind) when not registered.
  static int Find(const EnemyDataPtr& kind);
  // Appends a live enemy to EnemyList.
  static int AddEnemy(const EnemyDataPtr& enemy);
  // Null when there is none.
  static EnemyDataPtr First();
  static EnemyDataPtr Last();
  // A live enemy of the kind at (x, y) on layer 3, heading angle (-1: at
  // random 1 to 360), hidden until delay ms have passed, growing in over
  // factor x its kind's time, wrapping at 1.2 radii outside the screen.
  static EnemyDataPtr CreateBubble(int x, int y, const EnemyDataPtr& kind, int angle, int delay,
                                   float factor);
  // The level's spawn rows, each heading turned by -20 to 20 degrees.
  static int SpawnBubbles(const TLevelData& level, int delay);
  // Every bubble becomes toxic bubbles (4 for BIG down to 1 for TINY) with
  // a burst where it was; enemies of other kinds leave the list and drift
  // on. Returns the number of live enemies afterwards.
  static int SpawnToxicBubbles();
  static int UpdateAll();
  // kind: an effect kind or "ALL".
  static int Pause(std::string_view kind);
  static int Resume(std::string_view kind);
  static int RemoveAll();
};

}  // namespace tavik
