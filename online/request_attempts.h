// The service's retry pattern and the time each attempt may take. Blocks
// the calling thread; any thread may call.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/platform/data/https_client.h"

namespace tavik::online {

class AttemptLimits;

// Makes attempts a = 1, 2, 3 until one returns true; after each failed
// attempt, the third included, sleeps 10 x a ms on the platform clock, on
// the main thread no further than the deadline of `limits` when given.
// True when an attempt succeeded.
bool TryThreeTimes(const std::function<bool()>& attempt, const AttemptLimits* limits = nullptr);

// Marks the calling thread as the one that draws the game. The first call
// counts; InitOnlineScoreModule makes it.
void MarkMainThread();

// When the main thread has to show its next frame: budget_ms of real time
// after the last frame it showed, so a wait shares the budget with the
// work that froze the screen before it. Counted from now when no frame was
// shown within the budget (before the first frame, outside a frame loop).
std::chrono::steady_clock::time_point MainThreadDeadline(int budget_ms);

// The limits of the attempts of one request, made as the request starts.
// The screen freezes while the main thread waits, so there every attempt
// and the sleeps between them share one deadline (MainThreadDeadline of
// `main_thread_ms`) and get only what is left of it; on other threads
// each attempt gets the full limits.
class AttemptLimits {
 public:
  AttemptLimits(const vexel::platform::HttpsLimits& limits, int main_thread_ms);

  // The limits for the next attempt; nullopt once the deadline has passed.
  std::optional<vexel::platform::HttpsLimits> Next() const;
  // Sleeps ms on the platform clock, but not past the deadline.
  void Sleep(int ms) const;

 private:
  // Milliseconds left before the deadline; ms itself without one.
  long Left(long ms) const;

  vexel::platform::HttpsLimits limits_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
};

}  // namespace tavik::online
