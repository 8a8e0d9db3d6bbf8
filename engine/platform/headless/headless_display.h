// The headless display for tests: whatever back end is selected, it draws
// with the software device into a frame in memory, so tests read exact
// pixels with no window at all. Windowed and full screen differ only in
// what the display reports. Presenting counts flips and never waits.
// Main thread only.
#pragma once

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"

namespace vexel::platform::headless {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(const DisplayRequest& request);

  Renderer& GetRenderer() override { return renderer_; }
  void Close() override;
  void Present(int sync) override;

  int Presents() const { return presents_; }
  bool IsClosed() const { return closed_; }

 private:
  DeviceRenderer renderer_;
  int presents_ = 0;
  bool closed_ = false;
};

// Makes OpenDisplay open headless displays from now on.
void InstallHeadlessDisplay();

}  // namespace vexel::platform::headless
