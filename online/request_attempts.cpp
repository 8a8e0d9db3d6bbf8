#include "online/request_attempts.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/platform/clock.h"

namespace tavik::online {
namespace {

std::atomic<std::thread::id> main_thread{};

bool OnMainThread() { return std::this_thread::get_id() == main_thread.load(); }

}  // namespace

bool TryThreeTimes(const std::function<bool()>& attempt) {
  for (int a = 1; a <= 3; ++a) {
    if (attempt()) return true;
    vexel::platform::Delay(10 * a);
  }
  return false;
}

void MarkMainThread() {
  std::thread::id unmarked{};
  main_thread.compare_exchange_strong(unmarked, std::this_thread::get_id());
}

AttemptLimits::AttemptLimits(const vexel::platform::HttpsLimits& limits, int main_thread_ms)
    : limits_(limits) {
  if (OnMainThread()) {
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(main_thread_ms);
  }
}

std::optional<vexel::platform::HttpsLimits> AttemptLimits::Next() const {
  if (!deadline_) return limits_;
  const long left = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          *deadline_ - std::chrono::steady_clock::now())
                                          .count());
  // The transfer library reads a limit of 0 as none at all.
  if (left <= 0) return std::nullopt;
  vexel::platform::HttpsLimits limits = limits_;
  limits.connect_timeout_ms = std::min(limits.connect_timeout_ms, left);
  limits.total_timeout_ms = std::min(limits.total_timeout_ms, left);
  return limits;
}

}  // namespace tavik::online
