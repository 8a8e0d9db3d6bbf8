// The service's retry pattern. Blocks the calling thread; any thread may call.
#pragma once

#include <functional>

namespace tavik::online {

// Makes attempts a = 1, 2, 3 until one returns true; after each failed
// attempt, the third included, sleeps 10 x a ms on the platform clock.
// True when an attempt succeeded.
bool TryThreeTimes(const std::function<bool()>& attempt);

}  // namespace tavik::online
