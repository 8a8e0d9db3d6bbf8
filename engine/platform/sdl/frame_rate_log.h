// Counts the frames the game window shows and, when TAVIK_LOG_FPS is set
// in the environment, writes their number on standard error once a
// second ("frames shown: 60"), for measuring the game as it is played.
// Main thread only.
#pragma once

#include <chrono>

namespace vexel::platform::sdl {

class FrameRateLog {
 public:
  FrameRateLog();
  void Shown();

 private:
  bool enabled_;
  int frames_ = 0;
  std::chrono::steady_clock::time_point second_start_;
};

}  // namespace vexel::platform::sdl
