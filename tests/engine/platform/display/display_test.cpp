/*
 * Tests the display lifecycle on the fixture's headless, windowed 1024 × 768 display. Opening full
 * screen centres the mouse. Only one display is current at a time, and each opening gets a new
 * serial. Flip runs the flip hooks before presenting the frame. Images stay drawable because their
 * frames are remade for each new display.
 */
#include "engine/platform/display/display.h"

#include <gtest/gtest.h>

#include "engine/platform/error.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "tests/engine/platform/display/drawing_fixture.h"

namespace vexel::platform {
namespace {

using DisplayTest = HeadlessDrawingTest;

TEST_F(DisplayTest, OpeningTurnsOnInputAndFullScreenCentresTheMouse) {
  EXPECT_TRUE(PolledInputEnabled());
  EXPECT_TRUE(system_->MouseMoves().empty()) << "a window leaves the mouse alone";
  // Depth 32 gives a full-screen display here, where the fixture's depth 0 gave a window. The
  // mouse moves to the centre, 1024 / 2 and 768 / 2.
  auto full = OpenDisplay(1024, 768, 32, 60, 0);
  EXPECT_FALSE(full->Windowed());
  ASSERT_FALSE(system_->MouseMoves().empty());
  EXPECT_EQ(system_->MouseMoves().back(), std::make_pair(512, 384));
  EXPECT_EQ(MouseX(), 512);
  CloseDisplay(full);
}

TEST_F(DisplayTest, OpeningAnotherClosesTheFirst) {
  const std::uint32_t first_serial = CurrentDisplaySerial();
  auto second = OpenDisplay(1024, 768, 0, 60, 0);
  EXPECT_TRUE(std::static_pointer_cast<headless::HeadlessDisplay>(display_)->IsClosed());
  EXPECT_EQ(CurrentDisplay(), second.get());
  EXPECT_NE(CurrentDisplaySerial(), first_serial);
  // Closing a display that is not current leaves the current one open.
  CloseDisplay(display_);  // not the open one: no effect
  EXPECT_EQ(CurrentDisplay(), second.get());
  CloseDisplay(second);
  EXPECT_EQ(CurrentDisplay(), nullptr);
  // With no display there is no serial (0), frame or renderer.
  EXPECT_EQ(CurrentDisplaySerial(), 0u);
  EXPECT_EQ(GrabFrame(), nullptr);
  EXPECT_EQ(CurrentRenderer(), nullptr);
  // Drawing with no display is harmless.
  DrawPoly({0, 0, 10, 0, 10, 10});
  ClearScreen();
  Flip(1);
}

TEST_F(DisplayTest, WithoutAnInstalledDisplayOpeningFails) {
  // With no factory installed, OpenDisplay throws Error. The headless factory is then put back.
  InstallDisplayFactory(nullptr);
  EXPECT_THROW(OpenDisplay(1024, 768, 0, 60, 0), Error);
  headless::InstallHeadlessDisplay();
}

// Records how often the hook ran and how many presents the display had made when the hook last
// ran.
struct FlipProbe {
  int calls = 0;
  int presents_seen = -1;
  headless::HeadlessDisplay* display = nullptr;
};

// A flip passes null data, and the hook returns it unchanged.
Event* OnFlip(int, Event* data, void* context) {
  auto* probe = static_cast<FlipProbe*>(context);
  ++probe->calls;
  probe->presents_seen = probe->display->Presents();
  EXPECT_EQ(data, nullptr);
  return data;
}

TEST_F(DisplayTest, FlipRunsTheHooksThenShowsTheFrame) {
  FlipProbe probe;
  probe.display = static_cast<headless::HeadlessDisplay*>(display_.get());
  // Removed at the end, so later flips never reach this stack-held probe.
  AddHook(kFlipHook, OnFlip, &probe, 0);
  Flip(1);
  Flip(0);
  EXPECT_EQ(probe.calls, 2);
  EXPECT_EQ(probe.presents_seen, 1) << "the second flip's hook ran before its present";
  EXPECT_EQ(probe.display->Presents(), 2);
  RemoveHook(kFlipHook, OnFlip, &probe);
}

TEST_F(DisplayTest, ImagesStayDrawableAcrossEveryReopening) {
  auto image = Picture(2, 1, {0xffff0000u, 0xff00ff00u});
  SetColor(255, 255, 0);
  struct Mode {
    int depth;
    GraphicsDriver driver;
  };
  std::uint32_t last_serial = CurrentDisplaySerial();
  // Alternates driver and depth across four reopenings of the display.
  for (const Mode mode : {Mode{32, GraphicsDriver::kDirectX}, Mode{0, GraphicsDriver::kOpenGl},
                          Mode{32, GraphicsDriver::kOpenGl}, Mode{0, GraphicsDriver::kDirectX}}) {
    SCOPED_TRACE(mode.depth);
    SelectDriver(mode.driver);
    ClearScreen();
    DrawImage(*image, 0, 0);
    // Closes display_ when it is the current display; otherwise passes null.
    CloseDisplay(CurrentDisplay() == display_.get() ? display_ : nullptr);
    display_ = OpenDisplay(1024, 768, mode.depth, 60, 0);
    EXPECT_EQ(display_->Driver(), mode.driver);
    EXPECT_NE(CurrentDisplaySerial(), last_serial);
    last_serial = CurrentDisplaySerial();
    // The image's frame now carries the new display's serial.
    EXPECT_EQ(image->Frame(0)->DisplaySerial(), last_serial) << "remade for the new display";
    ClearScreen();
    DrawImage(*image, 10, 10);
    // The colour set before survives the reopening: yellow modulates.
    EXPECT_EQ(Pixel(10, 10), 0xff0000u);
    EXPECT_EQ(Pixel(11, 10), 0x00ff00u);
  }
}

}  // namespace
}  // namespace vexel::platform
