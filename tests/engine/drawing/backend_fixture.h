// The game display opened through Vexel2D::Graphics on either back end: the
// software device on the headless platform (exact pixels, no window), or
// OpenGL in a real SDL window (run under xvfb-run; skipped with the reason
// when no context can be made). Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/drawing/graphics_mode.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"

namespace vexel::testing {

enum class Backend { kSoftware, kOpenGl };

inline const char* BackendName(Backend backend) {
  return backend == Backend::kSoftware ? "SoftwareDevice" : "OpenGl";
}

inline void PrintTo(Backend backend, std::ostream* out) { *out << BackendName(backend); }

// Opens a 1024x768 window on the back end; false with the reason when
// there is none to be had.
// What the engine keeps between draws and an earlier test may have left:
// the blend it believes in force (so a fresh display gets its own) and the
// texture position of the last tile drawn.
inline void ForgetEngineDrawingState() {
  ActiveBlend = 0;
  Vexel2D::SetTexturePos(0, 0);
}

inline bool OpenBackend(Backend backend, std::string& reason) {
  if (CurrentDisplay != nullptr) platform::CloseDisplay(CurrentDisplay);
  CurrentDisplay = nullptr;
  if (backend == Backend::kSoftware) {
    platform::headless::InstallHeadless();
    platform::headless::InstallHeadlessDisplay();
    SetDriver("DirectX");
  } else {
    platform::ResetServices();
    try {
      platform::sdl::InstallSdl();
    } catch (const Error& error) {
      reason = error.what();
      return false;
    }
    platform::sdl::InstallSdlDisplay();
    SetDriver("OpenGL");
  }
  SetWindowed("WINDOWED");
  platform::ResetDrawingState();
  ForgetEngineDrawingState();
  try {
    Vexel2D::Graphics(1024, 768, 32, 60, 0);
  } catch (const Error& error) {
    reason = error.what();
    return false;
  }
  platform::AutoMidHandle(false);
  platform::ClearScreen();
  return true;
}

inline void CloseBackend() {
  if (CurrentDisplay != nullptr) platform::CloseDisplay(CurrentDisplay);
  CurrentDisplay = nullptr;
  platform::ResetDrawingState();
  SetDriver("DirectX");
  SetWindowed("FULLSCREEN");
}

// Largest difference of one channel between two 0xRRGGBB values.
inline int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d =
        std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
    if (d > worst) worst = d;
  }
  return worst;
}

}  // namespace vexel::testing
