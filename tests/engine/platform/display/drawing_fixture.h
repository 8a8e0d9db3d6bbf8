// A headless display, open and cleared, with the drawing state reset: the
// starting point of every drawing test that reads exact pixels.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/headless_system.h"

namespace vexel::platform {

class HeadlessDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = headless::InstallHeadless();
    headless::InstallHeadlessDisplay();
    SelectDriver(GraphicsDriver::kDirectX);
    AutoMidHandle(false);
    SetDefaultImageFlags(kFilteredImage | kMipmappedImage);
    ResetDrawingState();
    display_ = OpenDisplay(1024, 768, 0, 60, 0);
    ClearScreen();
  }
  void TearDown() override {
    CloseDisplay(display_);
    ResetDrawingState();
  }

  static std::uint32_t Pixel(int x, int y) { return GrabFrame()->ReadPixel(x, y) & 0xffffffu; }

  // A picture whose pixels are given row by row, drawn unfiltered.
  static ImagePtr Picture(int w, int h, std::initializer_list<std::uint32_t> argb, int flags = 0) {
    auto pixmap = CreatePixmap(w, h);
    int i = 0;
    for (const std::uint32_t p : argb) pixmap->WritePixel(i % w, i / w, p), ++i;
    return LoadImage(pixmap, flags);
  }

  std::shared_ptr<headless::HeadlessSystem> system_;
  DisplayPtr display_;
};

}  // namespace vexel::platform
