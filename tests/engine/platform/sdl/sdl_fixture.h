// Real SDL displays for tests that need a window (run under xvfb-run). When
// no video device or no OpenGL context can be had, the test says so and is
// skipped.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"

namespace vexel::platform {

class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetServices();
    sdl::InstallSdl();
    sdl::InstallSdlDisplay();
    AutoMidHandle(false);
    SetDefaultImageFlags(kFilteredImage | kMipmappedImage);
    ResetDrawingState();
  }
  void TearDown() override {
    CloseDisplay(display_);
    display_.reset();
    ResetDrawingState();
  }

  // Opens a display or explains why none can be had; check with HasFailure
  // or IsSkipped right after.
  bool Open(GraphicsDriver driver, int depth) {
    SelectDriver(driver);
    try {
      display_ = OpenDisplay(1024, 768, depth, 60, 0);
      return true;
    } catch (const Error& error) {
      skip_reason_ = error.what();
      return false;
    }
  }

  DisplayPtr display_;
  std::string skip_reason_;
};

#define OPEN_OR_SKIP(driver, depth)                                          \
  do {                                                                       \
    if (!Open(driver, depth)) GTEST_SKIP() << "no display: " << skip_reason_; \
  } while (0)

}  // namespace vexel::platform
