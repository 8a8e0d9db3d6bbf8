/*
 * One function-local static size starts at the struct's defaults; setting it replaces both sides,
 * or nothing when either side is not positive.
 */
#include "engine/platform/desktop.h"

namespace vexel::platform {
namespace {

DesktopSize& Size() {
  static DesktopSize size;
  return size;
}

}  // namespace

DesktopSize GetDesktopSize() { return Size(); }

void SetDesktopSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  Size() = DesktopSize{width, height};
}

}  // namespace vexel::platform
