#include "engine/platform/thread.h"

#include <thread>

namespace vexel::platform {

void StartThread(std::function<void(void*)> entry, void* argument) {
  std::thread([entry = std::move(entry), argument] {
    try {
      entry(argument);
    } catch (...) {
      // Dropped on purpose: see the header.
    }
  }).detach();
}

}  // namespace vexel::platform
