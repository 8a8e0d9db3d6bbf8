/*
 * Millisecs offsets the system's tick count by one million; Delay hands each non-negative wait to
 * the system's sleep.
 */
#include "engine/platform/clock.h"

#include "engine/platform/system.h"

namespace vexel::platform {

std::int32_t Millisecs() {
  return static_cast<std::int32_t>(GetSystem().Ticks() + 1000000);
}

void Delay(int ms) {
  if (ms < 0) return;
  GetSystem().Sleep(ms);
}

}  // namespace vexel::platform
