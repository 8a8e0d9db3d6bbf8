// A scene for drawing tests of sheets and sprites: the frame road on the
// headless platform (virtual clock, ten fresh layers, no sheets left from
// another test) and, when asked, the game's display opened through
// Vexel2D::Graphics on one back end. "DIRECTX" draws on the headless memory
// display; "OPENGL" opens a real window, so it needs an X server (xvfb-run)
// and is skipped with the reason when no context can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/display/image.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "tests/support/frame_driver.h"

namespace vexel::testing {

inline std::uint32_t Rgb(const platform::Pixmap& frame, int x, int y) {
  return frame.ReadPixel(x, y) & 0xffffffu;
}

// A picture whose every pixel tells where it lies: red = x, green = y,
// blue 200, opaque.
inline platform::PixmapPtr Coordinates(int width, int height) {
  auto pixmap = platform::CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixmap->WritePixel(x, y, 0xff0000c8u | (x & 255u) << 16 | (y & 255u) << 8);
    }
  }
  return pixmap;
}

// A picture made by the function of (x, y) in 0xAARRGGBB.
inline platform::PixmapPtr Painted(int width, int height,
                                   const std::function<std::uint32_t(int, int)>& paint) {
  auto pixmap = platform::CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap->WritePixel(x, y, paint(x, y));
  }
  return pixmap;
}

class SheetScene : public ::testing::Test {
 protected:
  SheetScene() {
    for (const ImageSheetPtr& sheet : ImageSheetList().Snapshot()) sheet->Remove();
  }
  ~SheetScene() override {
    if (CurrentDisplay != nullptr) platform::CloseDisplay(CurrentDisplay);
    CurrentDisplay = nullptr;
    platform::ResetDrawingState();
  }

  // Opens the display on the back end; false with the reason when it
  // cannot be had.
  bool Open(const std::string& driver) {
    if (driver == "OPENGL") {
      platform::sdl::InstallSdlDisplay();
    } else {
      platform::headless::InstallHeadlessDisplay();
    }
    GraphicsDriverName = driver;
    WindowedMode = 1;
    // The blend cache outlives displays; a fresh display starts solid.
    ActiveBlend = 0;
    try {
      Vexel2D::Graphics(1024, 768, 0, 60, 0);
    } catch (const Error& error) {
      why_ = error.what();
      return false;
    }
    // The pixels must come from the back end asked for.
    const bool opengl = platform::CurrentGl() != nullptr;
    if (opengl != (driver == "OPENGL")) {
      why_ = "the display opened on the other back end";
      return false;
    }
    return true;
  }

  // The layers drawn once onto a black frame; the frame as it stands.
  static platform::PixmapPtr DrawScene() {
    platform::ClearScreen();
    tLAYER::DrawAll();
    return platform::GrabFrame();
  }

  FrameDriver road_;
  std::string why_;
};

#define OPEN_OR_SKIP(driver)                                                      \
  do {                                                                            \
    if (!Open(driver)) GTEST_SKIP() << "no " << (driver) << " display: " << why_; \
  } while (0)

}  // namespace vexel::testing
