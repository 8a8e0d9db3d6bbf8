/*
 * Counts the frames shown and, only when the environment variable was set at construction, prints
 * the count each time at least a second has passed since the last print.
 */
#include "engine/platform/sdl/frame_rate_log.h"

#include <cstdio>
#include <cstdlib>

namespace vexel::platform::sdl {

FrameRateLog::FrameRateLog()
    : enabled_(std::getenv("TAVIK_LOG_FPS") != nullptr),
      second_start_(std::chrono::steady_clock::now()) {}

void FrameRateLog::Shown() {
  if (!enabled_) return;
  ++frames_;
  const auto now = std::chrono::steady_clock::now();
  if (now - second_start_ < std::chrono::seconds(1)) return;
  std::fprintf(stderr, "frames shown: %d\n", frames_);
  frames_ = 0;
  second_start_ = now;
}

}  // namespace vexel::platform::sdl
