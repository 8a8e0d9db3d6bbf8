/*
 * Places one menu bubble of the given kind, or of a random one of four sizes when none is given,
 * and hands it to TEnemy::CreateBubble.
 */
#include "game/shell/menu_bubbles.h"

#include "engine/platform/numbers.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/shell/rand_range.h"

namespace tavik {

int SpawnMenuBubble(float x, float y, const EnemyDataPtr& kind, int delay) {
  EnemyDataPtr chosen = kind;
  if (!chosen) {
    const EnemyDataPtr sizes[] = {EnemyBig, EnemyMedium, EnemySmall, EnemyTiny};
    chosen = sizes[RandRange(1, 4) - 1];
  }
  // RandRange(-45, 45) - 90 spans -135 to -45; a draw of 10 gives -80.
  const int heading = RandRange(-45, 45) - 90;
  TEnemy::CreateBubble(vexel::Trunc(x), vexel::Trunc(y), chosen, heading, delay, 1.0f);
  return 0;
}

}  // namespace tavik
