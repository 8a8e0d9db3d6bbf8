// The idle watch of the main menu and its options page: the player counts as
// idle after thirty seconds without pointer movement, a click or a pending
// menu command. Both menus share one deadline, and it lasts across menu
// passes. Depends on engine/global_timer, engine/entity. Main thread only.
#pragma once

#include "engine/scene/entity.h"

namespace tavik {

struct PointerPosition {
  float x = 0;
  float y = 0;
};

// The pointer position that the idle test last recorded.
inline PointerPosition LastPointer;
// The engine time after which the open menu counts the player as idle.
inline int IdleDeadline = 0;

// How long the menus wait for the player, in ms.
inline constexpr int kIdleTime = 30000;

// Renews LastPointer and IdleDeadline when the cursor moved, hits is not 0
// or a command is pending. A null cursor counts as unmoved.
void WatchActivity(const vexel::tENTITY* cursor, int hits, bool commandPending);

// True once IdleDeadline lies before the engine time.
bool IdleTimeUp();

}  // namespace tavik
