/*
 * Emits the due timer ticks for the system's current tick count first, then every event the system
 * pumps, in order.
 */
#include "engine/platform/poll.h"

#include <vector>

#include "engine/platform/system.h"
#include "engine/platform/timer.h"

namespace vexel::platform {

void PollSystem() {
  System& system = GetSystem();
  EmitDueTicks(system.Ticks());
  std::vector<Event> pending;
  system.PumpEvents(pending);
  for (const Event& event : pending) EmitEvent(event);
}

}  // namespace vexel::platform
