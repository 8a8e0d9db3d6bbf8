// Textured polygons on both back ends: how many values make a polygon,
// where its corners land under the drawing layer's origin, handle and
// rotation, and which texels its coordinates pick.
#include "engine/drawing/textured_poly.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/display/drawing.h"
#include "engine/platform/display/image.h"
#include "tests/engine/text/font_scene.h"

namespace vexel {
namespace {

using testing::FontScene;
using testing::LitColumns;
using testing::LitRows;
using testing::Painted;
using testing::Range;
using testing::Rgb;

constexpr std::uint32_t kGreen = 0x28c85a;

// A 4 x 4 picture of one colour, unfiltered.
platform::ImagePtr Solid(std::uint32_t rgb) {
  auto image = platform::LoadImage(Painted(4, 4, [&](int, int) { return 0xff000000u | rgb; }), 0);
  image->SetHandle(0, 0);
  return image;
}

// A w x h rectangle from (x, y) spanning the picture's texture part.
std::vector<float> Rectangle(const platform::Image& image, float x, float y, float w, float h) {
  const float u = static_cast<float>(image.Width()) / static_cast<float>(image.TextureWidth());
  const float v = static_cast<float>(image.Height()) / static_cast<float>(image.TextureHeight());
  return {x, y, 0, 0, x + w, y, u, 0, x + w, y + h, u, v, x, y + h, 0, v};
}

using TexturedPolyTest = FontScene;

TEST_P(TexturedPolyTest, SixteenValuesDrawAQuadAndFourDrawNothing) {
  const platform::ImagePtr image = Solid(kGreen);
  DrawTexturedPoly(*image, 0, 0, std::vector<float>{0, 0, 0, 0}, 0);
  DrawTexturedPoly(*image, 0, 0, std::vector<float>{0, 0, 0, 0, 500, 0}, 0);
  platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_TRUE(LitColumns(*frame, 0, 0, 1024).empty());

  // Draw point (10, 20), origin (100, 100), handle (5, 0): the quad's top
  // left lands at (115, 120).
  platform::SetOrigin(100, 100);
  platform::SetHandle(5, 0);
  DrawTexturedPoly(*image, 10, 20, Rectangle(*image, 0, 0, 20, 10), 0);
  frame = platform::GrabFrame();
  EXPECT_EQ(LitColumns(*frame, 125, 100, 160), Range(115, 135));
  EXPECT_EQ(LitRows(*frame, 120, 100, 160), Range(120, 130));
  EXPECT_EQ(Rgb(*frame, 120, 125), kGreen);
}

TEST_P(TexturedPolyTest, RotationNinetyTurnsXIntoY) {
  const platform::ImagePtr image = Solid(kGreen);
  platform::SetOrigin(300, 300);
  platform::SetRotation(90);
  // (10, 0) lands at (300, 310); the quad's 4-pixel height runs to the left.
  DrawTexturedPoly(*image, 0, 0, Rectangle(*image, 0, 0, 10, 4), 0);
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_EQ(LitRows(*frame, 298, 290, 320), Range(300, 310));
  EXPECT_EQ(LitColumns(*frame, 305, 290, 320), Range(296, 300));
}

TEST_P(TexturedPolyTest, EachCornerTakesItsOwnTextureCoordinate) {
  // Red texel on the left, blue on the right; the quad maps them mirrored.
  auto image = platform::LoadImage(
      Painted(2, 1, [](int x, int) { return x == 0 ? 0xffff0000u : 0xff0000ffu; }), 0);
  const float u = 2.0f / static_cast<float>(image->TextureWidth());
  const float v = 1.0f / static_cast<float>(image->TextureHeight());
  platform::SetColor(255, 255, 255);
  DrawTexturedPoly(*image, 0, 0,
                   std::vector<float>{50, 50, u, 0, 70, 50, 0, 0, 70, 60, 0, v, 50, 60, u, v}, 0);
  const platform::PixmapPtr frame = platform::GrabFrame();
  EXPECT_EQ(Rgb(*frame, 52, 55), 0x0000ffu);
  EXPECT_EQ(Rgb(*frame, 67, 55), 0xff0000u);
}

INSTANTIATE_ON_BOTH_BACK_ENDS(TexturedPolyTest);

}  // namespace
}  // namespace vexel
