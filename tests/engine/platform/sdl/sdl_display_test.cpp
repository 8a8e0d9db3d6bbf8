/*
 * Checks the SDL display across reopenings. One image, loaded before any display opens, must draw
 * the same after every switch of back end and between window and full screen. Full screen must
 * letterbox the 1024 by 768 frame and map the mouse to its centre, and synced flips must take at
 * least their frame time.
 */
#include "engine/platform/sdl/sdl_display.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/input.h"
#include "tests/engine/platform/sdl/sdl_fixture.h"

namespace vexel::platform {
namespace {

// A 2x2 picture of four colours drawn 16 times larger, so that a scaled
// read-back still shows each colour plainly in its block's middle.
void DrawQuarters(Image& image) {
  ClearScreen();
  DrawImageRect(image, 400, 300, 32, 32);
}

// Samples the middle of each 16 by 16 block (the picture at 400, 300 is 32 pixels wide over two
// texels) and a point left of it that must stay black. The grabbed frame is 1024 by 768 even in
// full screen.
void ExpectQuarters(const Pixmap& frame) {
  EXPECT_EQ(frame.Width(), 1024);
  EXPECT_EQ(frame.Height(), 768);
  EXPECT_EQ(frame.ReadPixel(408, 308) & 0xffffffu, 0xff0000u);
  EXPECT_EQ(frame.ReadPixel(424, 308) & 0xffffffu, 0x00ff00u);
  EXPECT_EQ(frame.ReadPixel(408, 324) & 0xffffffu, 0x0000ffu);
  EXPECT_EQ(frame.ReadPixel(424, 324) & 0xffffffu, 0xffffffu);
  EXPECT_EQ(frame.ReadPixel(380, 300) & 0xffffffu, 0u);
}

using SdlDisplayReopenTest = SdlDisplayTest;

TEST_F(SdlDisplayReopenTest, EveryModeAndBackEndKeepsImagesDrawable) {
  auto pixmap = CreatePixmap(2, 2);
  pixmap->WritePixel(0, 0, 0xffff0000u);
  pixmap->WritePixel(1, 0, 0xff00ff00u);
  pixmap->WritePixel(0, 1, 0xff0000ffu);
  pixmap->WritePixel(1, 1, 0xffffffffu);
  auto image = LoadImage(pixmap, 0);
  struct Mode {
    GraphicsDriver driver;
    int depth;
  };
  // The list starts and ends on the windowed device, so the first mode is checked again after
  // OpenGL has run.
  for (const Mode mode : {Mode{GraphicsDriver::kDirectX, 0}, Mode{GraphicsDriver::kDirectX, 32},
                          Mode{GraphicsDriver::kOpenGl, 32}, Mode{GraphicsDriver::kOpenGl, 0},
                          Mode{GraphicsDriver::kDirectX, 0}}) {
    SCOPED_TRACE(testing::Message() << (mode.driver == GraphicsDriver::kOpenGl ? "OpenGL" : "device")
                                    << (mode.depth == 0 ? " window" : " full screen"));
    CloseDisplay(display_);
    OPEN_OR_SKIP(mode.driver, mode.depth);
    EXPECT_EQ(CurrentGl() != nullptr, mode.driver == GraphicsDriver::kOpenGl);
    EXPECT_EQ(CurrentDeviceRenderer() != nullptr, mode.driver == GraphicsDriver::kDirectX);
    DrawQuarters(*image);
    ExpectQuarters(*GrabFrame());
    Flip(0);
  }
}

TEST_F(SdlDisplayReopenTest, FullScreenLetterboxesTheFrameAndMapsTheMouse) {
  OPEN_OR_SKIP(GraphicsDriver::kDirectX, 32);
  // The window comes on the screen with its first frame, and the pointer
  // with it.
  Flip(0);
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  const auto& mapping = static_cast<sdl::SdlDisplay&>(*display_).Mapping();
  // The scale fits the frame inside the desktop. On 1920 by 1080 it is min(1.875, 1.40625) =
  // 1.40625, so the frame spans 1440 by 1080, offset_x is (1920 - 1440) / 2 = 240 and offset_y is
  // 0.
  const float scale = std::min(desktop.w / 1024.0f, desktop.h / 768.0f);
  EXPECT_FLOAT_EQ(mapping.scale, scale);
  EXPECT_EQ(mapping.offset_x, static_cast<int>(std::lround((desktop.w - 1024 * scale) / 2)));
  EXPECT_EQ(mapping.offset_y, static_cast<int>(std::lround((desktop.h - 768 * scale) / 2)));
  EXPECT_EQ(MouseX(), 512) << "full screen centres the mouse";
  EXPECT_EQ(MouseY(), 384);

  CloseDisplay(display_);
  OPEN_OR_SKIP(GraphicsDriver::kDirectX, 0);
  const auto& windowed = static_cast<sdl::SdlDisplay&>(*display_).Mapping();
  EXPECT_FLOAT_EQ(windowed.scale, 1.0f);
  EXPECT_EQ(windowed.offset_x, 0);
}

TEST_F(SdlDisplayReopenTest, SyncedFlipsKeepToSixtyHertz) {
  OPEN_OR_SKIP(GraphicsDriver::kDirectX, 0);
  // The first synced flip lines up with a refresh before timing starts.
  Flip(1);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 12; ++i) Flip(1);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // A lower bound only: twelve frames at 60 Hz cannot take less than 200 ms.
  EXPECT_GE(elapsed, std::chrono::milliseconds(195));
}

}  // namespace
}  // namespace vexel::platform
