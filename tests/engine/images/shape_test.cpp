// Flat shapes: the draw path (skipped when hidden or invisible, turned by
// Rot, placed at the layer's position plus the shape's, the origin put
// back), their one colour on both back ends, and copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/platform/display/drawing.h"
#include "engine/images/shape.h"
#include "tests/engine/images/sheet_scene.h"

namespace vexel {
namespace {

using testing::Rgb;
using testing::SheetScene;

using ShapeTest = SheetScene;

// The copy shares the polygon list pointer and takes type and colour. It lands first in layer 10,
// ahead of both the source and the other shape, so the layer holds three.
TEST_F(ShapeTest, ACopySharesThePolygonsAndGoesBeneathItsLayer) {
  const ShapePtr shape = Shape::Load("RECTANGLE", 1024, 8, 0);
  shape->AttachToLayer(10);
  const ShapePtr top = Shape::Load("CIRCLE", 4, 0, 6);
  top->AttachToLayer(10);
  shape->Position(512, 4);
  shape->Color(0, 0, 0);
  const auto copy = std::dynamic_pointer_cast<Shape>(shape->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_Polys, shape->_Polys);
  EXPECT_EQ(copy->_Type, "RECTANGLE");
  EXPECT_EQ(copy->_RGB, (RGBColor{0, 0, 0}));
  EXPECT_EQ(tLAYER::Get(10)->GetFirst(), copy);
  EXPECT_EQ(tLAYER::Get(10)->_EntityList.Size(), 3);
}

class ShapePixelsTest : public SheetScene, public ::testing::WithParamInterface<const char*> {};

// The layer's end (10, 20) plus the position (300, 300) puts the centre at (310, 320).
TEST_P(ShapePixelsTest, AFrameIsDrawnInItsColourTurnedByRotAtTheLayersPosition) {
  OPEN_OR_SKIP(GetParam());
  const LayerPtr layer = tLAYER::Get(3);
  layer->_Xend = 10;
  layer->_Yend = 20;
  const ShapePtr frame = Shape::Load("RECTANGLE", 100, 40, 6);
  frame->AttachToLayer(3);
  frame->Position(300, 300);
  frame->Color(255, 128, 0);
  // The heading turns nothing; Rot does.
  frame->Rotation(45);
  // Rot 90 turns the 100 x 40 frame to 40 wide and 100 tall. The 6-wide border then spans y
  // 270-276 and 364-370, and x 290-296 and 324-330, which the samples below hit.
  frame->Rot = 90;
  // The origin is set before drawing and read back after, so the draw must restore it.
  platform::SetOrigin(7, 9);
  const platform::PixmapPtr pixels = DrawScene();
  float x = 0, y = 0;
  platform::GetOrigin(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(7.0f, 9.0f));
  // Centred on (310, 320), 40 wide and 100 tall once turned.
  constexpr std::uint32_t kOrange = 0xff8000;
  EXPECT_EQ(Rgb(*pixels, 310, 273), kOrange);
  EXPECT_EQ(Rgb(*pixels, 310, 367), kOrange);
  EXPECT_EQ(Rgb(*pixels, 292, 320), kOrange);
  EXPECT_EQ(Rgb(*pixels, 328, 320), kOrange);
  EXPECT_EQ(Rgb(*pixels, 310, 320), 0u) << "the frame is hollow";
  EXPECT_EQ(Rgb(*pixels, 310, 375), 0u);
  EXPECT_EQ(Rgb(*pixels, 340, 320), 0u);
}

TEST_P(ShapePixelsTest, AHiddenOrInvisibleShapeDrawsNothing) {
  OPEN_OR_SKIP(GetParam());
  const ShapePtr hidden = Shape::Load("CIRCLE", 20, 0, 16);
  hidden->AttachToLayer(1);
  hidden->Position(100, 100);
  hidden->Hide();
  const ShapePtr clear = Shape::Load("CIRCLE", 20, 0, 16);
  clear->AttachToLayer(2);
  clear->Position(200, 100);
  tLAYER::Get(2)->Alpha(0);
  const ShapePtr half = Shape::Load("CIRCLE", 20, 0, 16);
  half->AttachToLayer(1);
  half->Position(300, 100);
  half->Alpha(0.5f);
  const platform::PixmapPtr pixels = DrawScene();
  EXPECT_EQ(Rgb(*pixels, 100, 100), 0u);
  EXPECT_EQ(Rgb(*pixels, 200, 100), 0u);
  // Half alpha over black puts the blue channel near half of full.
  EXPECT_NEAR(static_cast<int>(Rgb(*pixels, 300, 100) & 0xff), 128, 2);
}

// Each pixel test runs once per back end. OPEN_OR_SKIP skips the one that cannot open.
INSTANTIATE_TEST_SUITE_P(BackEnds, ShapePixelsTest, ::testing::Values("DIRECTX", "OPENGL"));

}  // namespace
}  // namespace vexel
