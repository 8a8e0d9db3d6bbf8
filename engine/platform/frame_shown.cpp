/*
 * Keeps the time of the last shown frame as a raw steady-clock tick count in one atomic, so any
 * thread can read it without a lock; a stored 0 stands for no frame yet.
 */
#include "engine/platform/frame_shown.h"

#include <atomic>

#include "engine/platform/service_reset.h"

namespace vexel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Ticks of the steady clock; 0 until the first frame.
std::atomic<Clock::rep> last_shown{0};

}  // namespace

void MarkFrameShown() { last_shown.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

std::optional<Clock::time_point> LastFrameShown() {
  const Clock::rep ticks = last_shown.load(std::memory_order_relaxed);
  // A stored 0 means no frame since start or since the last reset.
  if (ticks == 0) return std::nullopt;
  return Clock::time_point(Clock::duration(ticks));
}

}  // namespace vexel::platform

namespace vexel::platform::detail {
void ResetFrameShown() { last_shown.store(0, std::memory_order_relaxed); }
}  // namespace vexel::platform::detail
