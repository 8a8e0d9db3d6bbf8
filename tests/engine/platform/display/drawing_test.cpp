/*
 * Tests what the drawing layer puts on the fixture's cleared headless frame. It covers images
 * placed by handle, origin, rotation and scale; stretched and partial draws; polygon fills under
 * colour, alpha and blend; and how drawing state is clamped and read back. Pixel masks off alpha,
 * so expected values are RGB only, and 0 means the pixel is still cleared.
 */
#include "engine/platform/display/drawing.h"

#include <gtest/gtest.h>

#include "engine/platform/display/device_renderer.h"
#include "tests/engine/platform/display/drawing_fixture.h"

namespace vexel::platform {
namespace {

constexpr std::uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu,
                        kWhite = 0xffffffffu;

using DrawingTest = HeadlessDrawingTest;

TEST_F(DrawingTest, AFrameLandsAroundItsHandlePlusOrigin) {
  auto image = Picture(4, 2, {kRed, kGreen, kBlue, kWhite, kBlue, kWhite, kRed, kGreen});
  image->SetHandle(1, 1);
  SetOrigin(100, 50);
  DrawImage(*image, 10, 20);
  // Top left at 100 + 10 - 1, 50 + 20 - 1.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel(109 + x, 69 + y), image->FramePixmap(0)->ReadPixel(x, y) & 0xffffffu)
          << x << "," << y;
    }
  }
  // The pixels to the left, right and below stay black, so the image covers exactly 4 × 2 pixels.
  EXPECT_EQ(Pixel(108, 69), 0u);
  EXPECT_EQ(Pixel(113, 69), 0u);
  EXPECT_EQ(Pixel(109, 71), 0u);
}

TEST_F(DrawingTest, RotationAndScaleTurnTheFrame) {
  auto image = Picture(2, 1, {kRed, kGreen});
  SetRotation(90);
  SetScale(2, 1);
  // Screen x takes ix·px + iy·py and screen y takes jx·px + jy·py. A 90° turn with x scaled by 2
  // gives i = (0, −1) and j = (2, 0).
  const Transform t = GetTransform();
  EXPECT_NEAR(t.ix, 0, 1e-6);
  EXPECT_NEAR(t.iy, -1, 1e-6);
  EXPECT_NEAR(t.jx, 2, 1e-6);
  EXPECT_NEAR(t.jy, 0, 1e-6);
  DrawImage(*image, 50, 50);
  // (px, py) goes to (50 - py, 50 + 2 px): one column, four rows.
  EXPECT_EQ(Pixel(49, 50), 0xff0000u);
  EXPECT_EQ(Pixel(49, 51), 0xff0000u);
  EXPECT_EQ(Pixel(49, 52), 0x00ff00u);
  EXPECT_EQ(Pixel(49, 53), 0x00ff00u);
  EXPECT_EQ(Pixel(50, 51), 0u);
  EXPECT_EQ(Pixel(49, 54), 0u);
}

TEST_F(DrawingTest, StretchedAndPartialDrawsTakeTheirRectangles) {
  auto image = Picture(2, 2, {kRed, kGreen, kBlue, kWhite});
  image->SetHandle(1, 1);
  // Each source pixel becomes a 4 × 4 block: red covers 16–19 and green 20–23 along x.
  DrawImageRect(*image, 20, 20, 8, 8);
  // The handle stretches with the picture: top left at 20 - 4.
  EXPECT_EQ(Pixel(16, 16), 0xff0000u);
  EXPECT_EQ(Pixel(19, 19), 0xff0000u);
  EXPECT_EQ(Pixel(20, 16), 0x00ff00u);
  EXPECT_EQ(Pixel(16, 20), 0x0000ffu);
  EXPECT_EQ(Pixel(23, 23), 0xffffffu);
  EXPECT_EQ(Pixel(24, 23), 0u);

  auto grid = Picture(4, 4, {kRed, kRed, kRed, kRed,  //
                             kRed, kGreen, kBlue, kRed,  //
                             kRed, kWhite, kGreen, kRed,  //
                             kRed, kRed, kRed, kRed});
  // Takes the inner 2 × 2 block of the grid starting at (1, 1). The results put its top left at
  // (299, 300), one column left of the given point, so the last two arguments act as its handle.
  DrawSubImageRect(*grid, 300, 300, 2, 2, 1, 1, 2, 2, 1, 0);
  EXPECT_EQ(Pixel(299, 300), 0x00ff00u);
  EXPECT_EQ(Pixel(300, 300), 0x0000ffu);
  EXPECT_EQ(Pixel(299, 301), 0xffffffu);
  EXPECT_EQ(Pixel(300, 301), 0x00ff00u);
  EXPECT_EQ(Pixel(298, 300), 0u);
  EXPECT_EQ(Pixel(301, 300), 0u);

  ClearScreen();
  // A zero-sized rectangle draws nothing.
  DrawImageRect(*image, 20, 20, 0, 0);
  EXPECT_EQ(Pixel(20, 20), 0u) << "an empty rectangle shows nothing";
}

TEST_F(DrawingTest, PolygonsFillInColourAlphaAndHandle) {
  SetColor(255, 0, 0);
  DrawPoly({10, 10, 20, 10, 20, 20, 10, 20});
  EXPECT_EQ(Pixel(10, 10), 0xff0000u);
  EXPECT_EQ(Pixel(19, 19), 0xff0000u);
  // The fill covers 10 to 19. The right edge at 20 stays empty.
  EXPECT_EQ(Pixel(20, 19), 0u);

  SetBlend(3);
  SetAlpha(0.5f);
  SetColor(0, 0, 255);
  SetOrigin(100, 0);
  SetHandle(5, 5);
  DrawPoly({0, 0, 10, 0, 10, 10, 0, 10});
  // Red under half blue, at origin + handle.
  EXPECT_EQ(Pixel(105, 5), 0x000080u);
  EXPECT_EQ(Pixel(104, 5), 0u);
  // Fewer than three vertices fill nothing.
  DrawPoly({0, 0, 10, 0});
  EXPECT_EQ(Pixel(105, 5), 0x000080u) << "two points draw nothing";
}

TEST_F(DrawingTest, StateReadsBackClampedAndReachesTheBackEndAtOnce) {
  // Each component is clamped to the range 0–255.
  SetColor(300, -5, 128);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 128);
  SetAlpha(2.0f);
  EXPECT_EQ(GetAlpha(), 1.0f);
  SetAlpha(0.25f);
  DeviceRenderer* driver = CurrentDeviceRenderer();
  ASSERT_NE(driver, nullptr);
  // The back end's colour packs alpha 0.25 as 0x40 ahead of the clamped 255, 0 and 128.
  EXPECT_EQ(driver->DrawColour(), 0x40ff0080u);

  // The engine switches device states behind the layer's back; the
  // layer's next blend call puts its own back, whatever it set before.
  SetBlend(3);
  driver->Device().SetRenderState(RenderState::kAlphaBlendEnable, 0);
  SetBlend(3);
  EXPECT_EQ(driver->Device().GetRenderState(RenderState::kAlphaBlendEnable), 1);
  EXPECT_EQ(GetBlend(), 3);

  // The matrix is stored as given rather than rebuilt from the rotation and scale.
  SetTransformState(30, 2, 3, Transform{1, 2, 3, 4});
  EXPECT_EQ(GetRotation(), 30);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 3);
  EXPECT_EQ(GetTransform().jx, 3) << "the given matrix is kept as it is";
}

TEST_F(DrawingTest, ClearScreenBlackensTheWholeFrame) {
  SetColor(10, 20, 30);
  // A polygon covering the whole frame in 10, 20, 30 gives 0x0a141e. ClearScreen then returns
  // every pixel to 0.
  DrawPoly({0, 0, 1024, 0, 1024, 768, 0, 768});
  EXPECT_EQ(Pixel(1023, 767), 0x0a141eu);
  ClearScreen();
  EXPECT_EQ(Pixel(1023, 767), 0u);
  EXPECT_EQ(Pixel(0, 0), 0u);
}

}  // namespace
}  // namespace vexel::platform
