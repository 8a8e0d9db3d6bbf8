// When the main thread last showed a frame, in real time: the moment the
// screen has stood still since. The flip marks it; code that blocks the
// main thread reads it to keep the whole still span within a budget. Any
// thread may read it.
#pragma once

#include <chrono>
#include <optional>

namespace vexel::platform {

// Records now as the moment the last frame was shown.
void MarkFrameShown();

// The real time of the last frame shown; nullopt before the first.
std::optional<std::chrono::steady_clock::time_point> LastFrameShown();

}  // namespace vexel::platform
