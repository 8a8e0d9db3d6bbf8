/*
 * Keeps the menus' shared idle deadline: movement, a click or a pending command pushes it thirty
 * seconds past the engine's time.
 */
#include "game/shell/menu_idle.h"

#include "engine/scene/global_timer.h"

namespace tavik {

void WatchActivity(const vexel::tENTITY* cursor, int hits, bool commandPending) {
  const float x = cursor ? cursor->_X : LastPointer.x;
  const float y = cursor ? cursor->_Y : LastPointer.y;
  // Stillness leaves the deadline alone.
  if (x == LastPointer.x && y == LastPointer.y && hits == 0 && !commandPending) return;
  LastPointer = {x, y};
  IdleDeadline = vexel::TGlobalTimer::CurrentTime + kIdleTime;
}

bool IdleTimeUp() { return IdleDeadline < vexel::TGlobalTimer::CurrentTime; }

}  // namespace tavik
