/*
 * Opens a game display on the headless platform for a test's lifetime and writes pictures as PNG
 * files under the build tree's screenshots folder. SaveScreenshot grabs the current frame and
 * hands it to SavePicture, so a PictureDisplay must be alive first.
 */
#include "tests/support/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/drawing/vexel2d.h"
#include "engine/platform/png.h"

namespace vexel::testing {

std::string BuiltPackPath() { return std::string(TAVIK_BUILD_ROOT) + "/bin/Packed.vxp"; }

std::string SavePicture(const platform::Pixmap& picture, const std::string& name) {
  const std::string folder = std::string(TAVIK_BUILD_ROOT) + "/screenshots";
  // A folder that cannot be made is not reported here; it surfaces as the failed save expectation
  // below.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(platform::SavePixmapPng(picture, path)) << path;
  return path;
}

PictureDisplay::PictureDisplay() {
  platform::headless::InstallHeadlessDisplay();
  GraphicsDriverName = "DIRECTX";
  WindowedMode = 1;
  Vexel2D::Graphics(1024, 768, 0, 60, 0);
}

PictureDisplay::~PictureDisplay() {
  // CurrentDisplay is cleared after closing, so a later PictureDisplay finds no stale display.
  if (CurrentDisplay != nullptr) platform::CloseDisplay(CurrentDisplay);
  CurrentDisplay = nullptr;
  WindowedMode = 0;
  platform::ResetDrawingState();
}

std::string SaveScreenshot(const std::string& name) {
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_TRUE(frame) << "no display is open for " << name;
  // With no frame the test has already failed, and an empty path is returned.
  return frame ? SavePicture(*frame, name) : std::string();
}

}  // namespace vexel::testing
