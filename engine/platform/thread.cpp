#include "engine/platform/thread.h"

#include <atomic>
#include <thread>

namespace vexel::platform {

namespace {
std::atomic<int> running{0};
}  // namespace

void StartThread(std::function<void(void*)> entry, void* argument) {
  ++running;
  std::thread([entry = std::move(entry), argument] {
    try {
      entry(argument);
    } catch (...) {
      // Dropped on purpose: see the header.
    }
    --running;
  }).detach();
}

int RunningThreads() { return running; }

}  // namespace vexel::platform
