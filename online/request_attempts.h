// The service's retry pattern and the time each attempt may take. Blocks
// the calling thread; any thread may call.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/platform/https_client.h"

namespace tavik::online {

// Makes attempts a = 1, 2, 3 until one returns true; after each failed
// attempt, the third included, sleeps 10 x a ms on the platform clock.
// True when an attempt succeeded.
bool TryThreeTimes(const std::function<bool()>& attempt);

// Marks the calling thread as the one that draws the game. The first call
// counts; InitOnlineScoreModule makes it.
void MarkMainThread();

// The limits of the attempts of one request, made as the request starts.
// The screen freezes while the main thread waits, so there every attempt
// shares one deadline, `main_thread_ms` of real time from the start, and
// gets only what is left of it; on other threads each attempt gets the
// full limits.
class AttemptLimits {
 public:
  AttemptLimits(const vexel::platform::HttpsLimits& limits, int main_thread_ms);

  // The limits for the next attempt; nullopt once the deadline has passed.
  std::optional<vexel::platform::HttpsLimits> Next() const;

 private:
  vexel::platform::HttpsLimits limits_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
};

}  // namespace tavik::online
