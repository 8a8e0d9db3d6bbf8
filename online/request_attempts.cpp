/*
 * Runs the service's retry loop and bounds the time that the attempts and sleeps of one request
 * may take, with a tighter bound on the main thread. MarkMainThread records that thread once. Each
 * AttemptLimits is built as a request starts and reads that mark to decide whether the request
 * gets a deadline, which MainThreadDeadline anchors on the last frame shown. TryThreeTimes sleeps
 * through the limits' Sleep, and each attempt asks Next for what is left.
 */
#include "online/request_attempts.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/frame_shown.h"

namespace tavik::online {
namespace {

using Clock = std::chrono::steady_clock;

// A default id means no thread has been marked yet. No running thread has that id, so OnMainThread
// is false until MarkMainThread runs.
std::atomic<std::thread::id> main_thread{};

bool OnMainThread() { return std::this_thread::get_id() == main_thread.load(); }

}  // namespace

bool TryThreeTimes(const std::function<bool()>& attempt, const AttemptLimits* limits) {
  for (int a = 1; a <= 3; ++a) {
    if (attempt()) return true;
    if (limits) {
      // After the three failures it sleeps 10, 20 and 30 ms, 60 ms in all when every attempt
      // fails.
      limits->Sleep(10 * a);
    } else {
      vexel::platform::Delay(10 * a);
    }
  }
  return false;
}

void MarkMainThread() {
  std::thread::id unmarked{};
  // The swap happens only while the id is still the default, so the first caller wins and later
  // calls change nothing.
  main_thread.compare_exchange_strong(unmarked, std::this_thread::get_id());
}

Clock::time_point MainThreadDeadline(int budget_ms) {
  const auto now = Clock::now();
  const auto budget = std::chrono::milliseconds(budget_ms);
  const auto shown = vexel::platform::LastFrameShown();
  // With a budget of 6000 ms and a frame shown 2000 ms ago, the deadline is 4000 ms away. A frame
  // time after now, or one older than the budget, falls back to now plus the budget.
  if (shown && *shown <= now && now - *shown < budget) return *shown + budget;
  return now + budget;
}

AttemptLimits::AttemptLimits(const vexel::platform::HttpsLimits& limits, int main_thread_ms)
    : limits_(limits) {
  if (OnMainThread()) deadline_ = MainThreadDeadline(main_thread_ms);
}

long AttemptLimits::Left(long ms) const {
  if (!deadline_) return ms;
  // The result is truncated to whole milliseconds and turns negative once the deadline has passed,
  // which Next and Sleep read as nothing left.
  const long left = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ - Clock::now()).count());
  return std::min(ms, left);
}

std::optional<vexel::platform::HttpsLimits> AttemptLimits::Next() const {
  const long left = Left(limits_.total_timeout_ms);
  // The transfer library reads a limit of 0 as none at all.
  if (left <= 0) return std::nullopt;
  vexel::platform::HttpsLimits limits = limits_;
  // With 3000 ms to connect, 10000 ms in all and 2500 ms left, both limits become 2500.
  limits.connect_timeout_ms = std::min(limits.connect_timeout_ms, left);
  limits.total_timeout_ms = left;
  return limits;
}

void AttemptLimits::Sleep(int ms) const {
  const long left = Left(ms);
  if (left > 0) vexel::platform::Delay(static_cast<int>(left));
}

}  // namespace tavik::online
