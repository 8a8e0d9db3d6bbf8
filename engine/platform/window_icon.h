// The game window's icon. The platform that owns real windows installs the
// step that puts a picture on the active window (sdl/sdl_window_icon.h);
// until one is installed, and headless, there is no window to decorate.
// Main thread only.
#pragma once

#include <functional>

#include "engine/platform/pixmap.h"

namespace vexel::platform {

// Puts the picture on the active window; false when there is none or the
// window cannot take it.
using WindowIconSetter = std::function<bool(const Pixmap& icon)>;

// Replaces the installed step; an empty one removes it.
void InstallWindowIconSetter(WindowIconSetter setter);

// The icon of the active window from now on. False when no step is
// installed or it failed; nothing else changes then.
bool SetWindowIcon(const Pixmap& icon);

}  // namespace vexel::platform
