// The fader's covers as the software device draws them over a white
// screen: black at once for a fade-out, grey halfway through, and the
// blocks of a blocky fade-in opening in their checkerboard waves, and
// the covers lying over what the top layer held before the fade.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/images/shape.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/shell/screen_fader.h"
#include "tests/support/frame_driver.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;

class ScreenFaderPixelsTest : public ::testing::Test {
 protected:
  ScreenFaderPixelsTest() {
    platform::headless::InstallHeadlessDisplay();
    vexel::GraphicsDriverName = "DIRECTX";
    vexel::WindowedMode = 1;
    vexel::ActiveBlend = 0;
    vexel::Vexel2D::Graphics(1024, 768, 0, 60, 0);
    const vexel::ShapePtr white = vexel::Shape::Load("RECTANGLE", 1024, 768, 0);
    white->AttachToLayer(1);
    white->Position(512, 384);
    driver.Frame();
    TScreenFader::InUse();
    start = vexel::TGlobalTimer::CurrentTime;
  }
  ~ScreenFaderPixelsTest() override {
    if (vexel::CurrentDisplay != nullptr) platform::CloseDisplay(vexel::CurrentDisplay);
    vexel::CurrentDisplay = nullptr;
    vexel::WindowedMode = 0;
    platform::ResetDrawingState();
  }

  // Runs 10 ms frames to ms after the start, then draws the layers.
  platform::PixmapPtr FrameAt(int ms) {
    while (vexel::TGlobalTimer::CurrentTime - start < ms) {
      driver.Frame(std::min(10, ms - (vexel::TGlobalTimer::CurrentTime - start)));
    }
    platform::ClearScreen();
    vexel::tLAYER::DrawAll();
    return platform::GrabFrame();
  }

  static int Red(const platform::PixmapPtr& frame, int x, int y) { return (frame->ReadPixel(x, y) >> 16) & 255; }

  vexel::testing::FrameDriver driver;
  int start = 0;
};

TEST_F(ScreenFaderPixelsTest, AFadeOutIsBlackAtOnceAndGreyHalfwayThrough) {
  ASSERT_EQ(Red(FrameAt(0), 500, 300), 255);
  TScreenFader::CreateFadeOut("SIMPLE", 500, 0);
  const auto black = FrameAt(10);
  for (const auto& [x, y] : {std::pair{0, 0}, {1023, 767}, {512, 384}}) EXPECT_EQ(Red(black, x, y), 0);
  EXPECT_EQ(Red(FrameAt(490), 700, 100), 0);
  EXPECT_NEAR(Red(FrameAt(1000), 700, 100), 128, 8);
  EXPECT_EQ(Red(FrameAt(1510), 700, 100), 255);
}

TEST_F(ScreenFaderPixelsTest, BlockyBlocksOpenFromTheirCentreLinesInTwoWaves) {
  TScreenFader::CreateFadeIn("BLOCKY", 0, 0, 0);
  const auto opening = FrameAt(200);
  // The first block is half open around x = 64; its neighbour waits.
  EXPECT_EQ(Red(opening, 64, 64), 0);
  EXPECT_EQ(Red(opening, 5, 64), 255);
  EXPECT_EQ(Red(opening, 192, 64), 255);
  EXPECT_EQ(Red(opening, 64, 192), 255);
  EXPECT_EQ(Red(opening, 192, 192), 0);
  const auto covered = FrameAt(950);
  for (const auto& [x, y] : {std::pair{0, 0}, {127, 127}, {128, 0}, {1023, 767}, {700, 400}}) {
    EXPECT_EQ(Red(covered, x, y), 0) << x << ", " << y;
  }
  EXPECT_EQ(Red(FrameAt(1110), 700, 400), 255);
}

TEST_F(ScreenFaderPixelsTest, CoversLieOverWhatTheTopLayerAlreadyHeld) {
  // A menu cursor or the screen border, made before the fade on the same layer.
  const vexel::ShapePtr cursor = vexel::Shape::Load("RECTANGLE", 64, 64, 0);
  cursor->Color(255, 255, 255);
  cursor->Position(300, 300);
  cursor->AttachToLayer(10);
  for (const char* style : {"SIMPLE", "BLOCKY"}) {
    SCOPED_TRACE(style);
    const int span = TScreenFader::CreateFadeIn(style, 0, 0, 0);
    const auto covered = FrameAt(span);
    for (const auto& [x, y] : {std::pair{300, 300}, {270, 270}, {331, 331}}) {
      EXPECT_EQ(Red(covered, x, y), 0) << x << ", " << y;
    }
    start = vexel::TGlobalTimer::CurrentTime;
    FrameAt(200);
    EXPECT_EQ(TScreenFader::InUse(), 0);
    start = vexel::TGlobalTimer::CurrentTime;
  }
  EXPECT_EQ(Red(FrameAt(0), 300, 300), 255);
  cursor->Remove();
}

}  // namespace
}  // namespace tavik
