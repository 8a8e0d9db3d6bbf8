/*
 * Keeps one process-wide icon step in a function-local static; setting the icon succeeds only when
 * a step is installed and it reports success.
 */
#include "engine/platform/window_icon.h"

namespace vexel::platform {

namespace {

WindowIconSetter& Setter() {
  static WindowIconSetter setter;
  return setter;
}

}  // namespace

void InstallWindowIconSetter(WindowIconSetter setter) { Setter() = std::move(setter); }

bool SetWindowIcon(const Pixmap& icon) { return Setter() && Setter()(icon); }

}  // namespace vexel::platform
