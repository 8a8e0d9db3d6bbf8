#include "game/shell/online_save.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "online/request_attempts.h"
#include "online/service_settings.h"

namespace tavik {

void TOnlineSave::Publish(int result) {
  SaveResult.store(result, std::memory_order_relaxed);
  SaveDone.store(1, std::memory_order_release);
}

// The worker runs in real time, whatever clock the game's frames follow, so
// the wait is measured and slept on the real clock too.
int TOnlineSave::Wait(int limit_ms) const {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
  for (;;) {
    if (SaveDone.load(std::memory_order_acquire) == 1) {
      return SaveResult.load(std::memory_order_relaxed);
    }
    if (Clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

int TOnlineSave::WaitLimit() {
  const auto deadline = online::MainThreadDeadline(online::GetScoreServiceSettings().main_thread_deadline_ms);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::max(0, static_cast<int>(left.count()));
}

}  // namespace tavik
