// Vertex-coloured shapes: the colours each Load function gives, the tint
// that reaches the back end (the alpha counted twice) and what it draws on
// both back ends, and colours left out of step by a later LoadPoly.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/drawing/vexel2d_driver.h"
#include "engine/images/vexel_shape.h"
#include "tests/engine/images/sheet_scene.h"

namespace vexel {
namespace {

using testing::Rgb;
using testing::SheetScene;

using Colors = std::vector<std::uint32_t>;

// What DrawPolyColor is handed while a recorder is installed.
struct PolyCall {
  std::vector<float> points;
  Colors colours;
  float alpha;
};
std::vector<PolyCall> g_calls;

// Copies both spans into owned vectors, since a span only views the caller's buffer and g_calls is
// read after the call returns. The alpha is read at call time so that a test can check the global
// alpha the back end saw.
void RecordPoly(std::span<const float> points, std::span<const std::uint32_t> colours) {
  g_calls.push_back(
      {{points.begin(), points.end()}, {colours.begin(), colours.end()}, platform::GetAlpha()});
}

// Swaps DrawPolyColor for RecordPoly and clears g_calls for as long as it lives. The destructor
// puts the saved function back, so later draws reach the real back end again.
class PolyRecorder {
 public:
  PolyRecorder() : saved_(DrawPolyColor) {
    g_calls.clear();
    DrawPolyColor = RecordPoly;
  }
  ~PolyRecorder() { DrawPolyColor = saved_; }

 private:
  DrawPolyColorFunction saved_;
};

using VexelShapeTest = SheetScene;

TEST_F(VexelShapeTest, LoadGivesEveryVertexOpaqueWhiteAndGradientsColourTopAndBottom) {
  const VexelShapePtr star = VexelShape::Load("STAR", 50, 4, 5);
  // The star shape has ten quads, and each gets four opaque white vertex colours.
  ASSERT_EQ(star->_Colors->size(), 10u);
  for (const Colors& quad : *star->_Colors) EXPECT_EQ(quad, Colors(4, 0xffffffffu));

  const VexelShapePtr band = VexelShape::LoadGradient(1024, 384, 0xffe60073u, 0xffffcee7u);
  // The rectangle is centred on the origin, with half-extents 1024 / 2 = 512 and 384 / 2 = 192.
  // Its two top vertices take the first colour and its two bottom ones the second.
  EXPECT_EQ(*band->_Polys, (PolygonList{{-512, -192, 512, -192, 512, 192, -512, 192}}));
  EXPECT_EQ(*band->_Colors, (VertexColors{{0xffe60073u, 0xffe60073u, 0xffffcee7u, 0xffffcee7u}}));
  band->SetGradient(1, 2);
  EXPECT_EQ(*band->_Colors, (VertexColors{{1, 1, 2, 2}}));
}

TEST_F(VexelShapeTest, ARadialDiscTakesItsRimColoursInTurn) {
  constexpr std::uint32_t c = 0xa0ffff40u, r1 = 0xff640000u, r2 = 0xa0a08020u, r3 = 0xff000064u;
  struct Case {
    const char* label;
    std::uint32_t rim1, rim2, rim3;
    Colors rim;
  };
  // The centre colour comes first, then 7 rim vertices for 6 segments, because the closing point
  // repeats the first rim vertex. The rim colours are used in turn. rim3 counts only when rim2 is
  // given, and with no rim colour at all the centre colour fills the rim.
  const Case cases[] = {
      {"three rims", r1, r2, r3, {r1, r2, r3, r1, r2, r3, r1}},
      {"two rims: the closing point takes rim1", r1, r2, kColorNotGiven,
       {r1, r2, r1, r2, r1, r2, r1}},
      {"rim3 without rim2 counts for nothing", r1, kColorNotGiven, r3, Colors(7, r1)},
      {"no rim: the centre's colour", kColorNotGiven, kColorNotGiven, kColorNotGiven,
       Colors(7, c)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    const VexelShapePtr disc = VexelShape::LoadRadial(640, 6, c, k.rim1, k.rim2, k.rim3);
    ASSERT_EQ(disc->_Colors->size(), 1u);
    Colors want{c};
    want.insert(want.end(), k.rim.begin(), k.rim.end());
    EXPECT_EQ(disc->_Colors->front(), want);
  }
  // With 2 segments LoadRadial makes no polygon at all.
  EXPECT_TRUE(VexelShape::LoadRadial(10, 2, c, r1)->_Polys->empty());
}

TEST_F(VexelShapeTest, TheTintMultipliesEachVertexAndTheBackEndTakesTheAlphaAgain) {
  struct Case {
    float alpha;
    RGBColor rgb;
    std::uint32_t stored, handed;
  };
  // Each channel is multiplied by its tint over 255 and the alpha byte by the shape's alpha,
  // truncated. For example, 0xff * 0.5 = 127.5 gives 0x7f, 0x80 * 128 / 255 = 64.25 gives 0x40,
  // and 0x20 * 64 / 255 gives 0x08. The back end also gets the same alpha through GetAlpha, which
  // is why the alpha counts twice.
  const Case cases[] = {
      {0.5f, {255, 255, 255}, 0xff808080u, 0x7f808080u},
      {1.0f, {128, 255, 0}, 0xff80ff10u, 0xff40ff00u},
      {0.25f, {255, 64, 255}, 0x80402010u, 0x20400810u},
  };
  for (const Case& k : cases) {
    const VexelShapePtr shape = VexelShape::LoadGradient(20, 20, k.stored, k.stored);
    shape->AttachToLayer(1);
    shape->Alpha(k.alpha);
    shape->RGB(k.rgb);
    {
      // The recorder goes out of scope before Remove, so the real DrawPolyColor is back before the
      // shape leaves the layer.
      PolyRecorder recorder;
      tLAYER::DrawAll();
      ASSERT_EQ(g_calls.size(), 1u);
      EXPECT_EQ(g_calls[0].colours, Colors(4, k.handed)) << std::hex << k.stored;
      EXPECT_FLOAT_EQ(g_calls[0].alpha, k.alpha);
    }
    // The tint applies only to the colours handed over, and the shape's stored list stays as
    // loaded.
    EXPECT_EQ(shape->_Colors->front(), Colors(4, k.stored)) << "stored colours changed";
    // Removing the shape keeps the next case's DrawAll down to exactly one recorded call.
    shape->Remove();
  }
}

TEST_F(VexelShapeTest, ColoursOutOfStepWithALaterLoadPolyDrawOnlyWhatTheyCover) {
  // Colours for one disc of 6 segments (8 vertices) ...
  const VexelShapePtr shape = VexelShape::LoadRadial(40, 6, 0xffffffffu, 0xff0000ffu);
  shape->AttachToLayer(1);
  // ... then four quads: only the first has a colour list.
  shape->LoadPoly("RECTANGLE", 100, 50, 5, {});
  PolyRecorder recorder;
  tLAYER::DrawAll();
  ASSERT_EQ(g_calls.size(), 1u);
  // Only the first quad, the one covered by the colour list, is drawn. The other three quads
  // produce no call.
  EXPECT_EQ(g_calls[0].points, shape->_Polys->front());
  // A disc of more vertices than its colours: handed over as it is, and the
  // back end draws nothing of it.
  shape->LoadPoly("CIRCLE", 40, 0, 30, {});
  g_calls.clear();
  tLAYER::DrawAll();
  ASSERT_EQ(g_calls.size(), 1u);
  // points holds x, y pairs, so half its size is the number of vertices. There are fewer colours
  // than vertices.
  EXPECT_LT(g_calls[0].colours.size(), g_calls[0].points.size() / 2);
}

TEST_F(VexelShapeTest, ACopySharesPolygonsAndColoursBeneathTheSourcesLayer) {
  const VexelShapePtr shape = VexelShape::LoadGradient(10, 10, 1, 2);
  shape->AttachToLayer(4);
  shape->Position(30, 40);
  // The copy shares the same polygon and colour objects rather than its own, keeps the "RECTANGLE"
  // type set by LoadGradient and the x position 30, and becomes the first item of layer 4.
  const auto copy = std::dynamic_pointer_cast<VexelShape>(shape->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_Polys, shape->_Polys);
  EXPECT_EQ(copy->_Colors, shape->_Colors);
  EXPECT_EQ(copy->_Type, "RECTANGLE");
  EXPECT_EQ(copy->_Xend, 30);
  EXPECT_EQ(tLAYER::Get(4)->GetFirst(), copy);
}

class VexelShapePixelsTest : public SheetScene,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(VexelShapePixelsTest, AHalfAlphaGreyVertexDrawsAtAlpha63) {
  OPEN_OR_SKIP(GetParam());
  const VexelShapePtr shape = VexelShape::LoadGradient(40, 40, 0xff808080u, 0xff808080u);
  shape->AttachToLayer(1);
  shape->Position(200, 200);
  shape->Alpha(0.5f);
  const platform::PixmapPtr frame = DrawScene();
  // 128 at alpha 63 over black.
  const int want = 128 * 63 / 255;
  for (const auto& [x, y] : {std::pair{200, 200}, std::pair{185, 215}}) {
    const std::uint32_t got = Rgb(*frame, x, y);
    EXPECT_NEAR(static_cast<int>(got & 0xff), want, 2) << x << "," << y;
    EXPECT_NEAR(static_cast<int>(got >> 16), want, 2) << x << "," << y;
  }
  // The 40 by 40 shape at (200, 200) covers x 180 to 219, so x 225 stays black.
  EXPECT_EQ(Rgb(*frame, 225, 200), 0u);
}

TEST_P(VexelShapePixelsTest, AGradientRunsFromTopToBottomAroundTheTurnedShape) {
  OPEN_OR_SKIP(GetParam());
  const VexelShapePtr shape = VexelShape::LoadGradient(100, 60, 0xffff0000u, 0xff0000ffu);
  shape->AttachToLayer(2);
  shape->Position(500, 400);
  // Turned a half turn, the blue edge is on top.
  shape->Rot = 180;
  const platform::PixmapPtr frame = DrawScene();
  // The shape is 60 high around y 400, spanning 370 to 429. Rows 372 and 428 are near its two
  // edges, and 365 is above it.
  const std::uint32_t top = Rgb(*frame, 500, 372), bottom = Rgb(*frame, 500, 428);
  EXPECT_GT(top & 0xff, 230u) << std::hex << top;
  EXPECT_LT(top >> 16, 25u) << std::hex << top;
  EXPECT_GT(bottom >> 16, 230u) << std::hex << bottom;
  EXPECT_LT(bottom & 0xff, 25u) << std::hex << bottom;
  EXPECT_EQ(Rgb(*frame, 500, 365), 0u);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, VexelShapePixelsTest, ::testing::Values("DIRECTX", "OPENGL"));

}  // namespace
}  // namespace vexel
