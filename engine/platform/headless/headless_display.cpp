#include "engine/platform/headless/headless_display.h"

namespace vexel::platform::headless {

HeadlessDisplay::HeadlessDisplay(const DisplayRequest& request)
    : Display(request), renderer_(request.width, request.height) {}

void HeadlessDisplay::Close() {
  closed_ = true;
  renderer_.Device().Invalidate();
}

void HeadlessDisplay::Present(int) {
  if (closed_) return;
  // Finish the frame, as a real display must before it shows it.
  renderer_.Device().Frame();
  ++presents_;
}

void InstallHeadlessDisplay() {
  InstallDisplayFactory(
      [](const DisplayRequest& request) { return std::make_shared<HeadlessDisplay>(request); });
}

}  // namespace vexel::platform::headless
