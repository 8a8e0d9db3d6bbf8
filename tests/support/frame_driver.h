// FrameDriver: runs the engine's frame road on the headless platform for
// tests. Making one resets the platform's services, installs a headless
// system whose clock reads 0 ticks, fills the engine's trigonometry tables,
// resets the drawing state, starts the engine clock, and rebuilds the scene (an empty ThingList and
// ten fresh layers, layer 1 current). Main thread only.
#pragma once

#include <memory>

#include "engine/platform/headless/headless_system.h"

namespace vexel::testing {

class FrameDriver {
 public:
  FrameDriver();

  platform::headless::HeadlessSystem& System() { return *system_; }

  // Advances the virtual clock by ms, then runs one frame: the system is
  // polled (as a screen's update does), tLAYER::UpdateAll, tLAYER::DrawAll,
  // and the flip hooks.
  void Frame(int ms = 16);
  // Runs the given number of frames of ms each.
  void Frames(int count, int ms = 16);

 private:
  std::shared_ptr<platform::headless::HeadlessSystem> system_;
};

}  // namespace vexel::testing
