// The driver's own state: the blend cache, the transform it builds from
// the engine's tables, powers of two, and which set InitDriver picks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/drawing/graphics_mode.h"
#include "engine/platform/display/device_renderer.h"
#include "engine/scene/trig_tables.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "tests/engine/drawing/backend_fixture.h"

namespace vexel::testing {
namespace {

using platform::RenderState;

// Opens the software back end so that the blend and texture states SetBlend writes can be read
// back from the software device.
class SoftwareBlend : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(OpenBackend(Backend::kSoftware, reason)) << reason;
  }
  void TearDown() override { CloseBackend(); }
  static platform::SoftwareDevice& Device() {
    return platform::CurrentDeviceRenderer()->Device();
  }
};

TEST_F(SoftwareBlend, TheDisplayOpensInMode3) {
  // Opening the display leaves mode 3 in force: alpha blending with source alpha over inverse
  // source alpha.
  EXPECT_EQ(ActiveBlend, 3);
  EXPECT_EQ(Device().GetRenderState(RenderState::kAlphaBlendEnable), 1);
  EXPECT_EQ(Device().GetRenderState(RenderState::kSrcBlend), platform::kBlendSrcAlpha);
  EXPECT_EQ(Device().GetRenderState(RenderState::kDestBlend), platform::kBlendInvSrcAlpha);
}

TEST_F(SoftwareBlend, TheModeInForceIsNotAppliedAgain) {
  SetBlend(4);
  Device().SetRenderState(RenderState::kDestBlend, platform::kBlendZero);
  // ActiveBlend is already 4, so this call writes nothing and the destination blend set directly
  // on the device stays.
  SetBlend(4);
  EXPECT_EQ(Device().GetRenderState(RenderState::kDestBlend), platform::kBlendZero);
  SetBlend(2);
  // Switching away and back makes mode 4 write its states again, with One as the destination
  // factor.
  SetBlend(4);
  EXPECT_EQ(Device().GetRenderState(RenderState::kDestBlend), platform::kBlendOne);
}

TEST_F(SoftwareBlend, Mode7KeepsWhatMode3Left) {
  SetBlend(2);
  SetBlend(3);
  // Mode 7 only moves the cache here; the states mode 3 wrote stay in force.
  SetBlend(7);
  EXPECT_EQ(ActiveBlend, 7);
  EXPECT_EQ(Device().GetRenderState(RenderState::kAlphaBlendEnable), 1);
  EXPECT_EQ(Device().GetRenderState(RenderState::kSrcBlend), platform::kBlendSrcAlpha);
  EXPECT_EQ(Device().GetRenderState(RenderState::kDestBlend), platform::kBlendInvSrcAlpha);
  SetBlend(3);
  EXPECT_EQ(ActiveBlend, 3);
  EXPECT_EQ(Device().GetRenderState(RenderState::kAlphaBlendEnable), 1);
}

TEST_F(SoftwareBlend, UnknownModesOnlyMoveTheCache) {
  // An unknown mode writes no state, so what the opening mode 3 set stays in force.
  SetBlend(9);
  EXPECT_EQ(ActiveBlend, 9);
  EXPECT_EQ(Device().GetRenderState(RenderState::kAlphaBlendEnable), 1);
  EXPECT_EQ(Device().GetRenderState(RenderState::kDestBlend), platform::kBlendInvSrcAlpha);
}

TEST_F(SoftwareBlend, QuadsWrapOnlyBetweenBeginAndEnd) {
  using platform::TextureStageState;
  // Texture addressing wraps only inside the Begin/End pair; End puts clamping back, so tiles
  // drawn outside the pair do not repeat.
  DrawQuadBegin();
  EXPECT_EQ(Device().GetTextureStageState(0, TextureStageState::kAddress), platform::kTextureWrap);
  DrawQuadEnd();
  EXPECT_EQ(Device().GetTextureStageState(0, TextureStageState::kAddress), platform::kTextureClamp);
}

TEST(Pow2Size, IsTheSmallestPowerOfTwoNotBelow) {
  // Zero and negative sizes give 1; 1 << 30, the largest power of two an int holds, maps to
  // itself.
  const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {511, 512},
                          {512, 512}, {513, 1024}, {640, 1024}, {1 << 30, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(Vexel2D::Pow2Size(c[0]), c[1]) << c[0];
}

TEST(SetTransform, BuildsTheMatrixFromTheTables) {
  // SetTransform reads CosTable and SinTable, so they must be filled first.
  FillTrigTables();
  struct Case {
    float angle, sx, sy;
    float rotation, ix, iy, jx, jy;
  };
  const float c30 = CosTable[300], s30 = SinTable[300];
  // The angle is brought into 0 to 360 (450 gives 90, -90 gives 270, 390 gives 30), and the matrix
  // is ix = cos·sx, iy = −sin·sy, jx = sin·sx, jy = cos·sy; for 90 degrees at 2 and 3 that is 0,
  // −3, 2, 0.
  const Case cases[] = {
      {450, 2, 3, 90, 0, -3, 2, 0},
      {-90, 1, 1, 270, 0, 1, -1, 0},
      {0, 1, 2, 0, 1, 0, 0, 2},
      {390, 1, 1, 30, c30, -s30, s30, c30},
  };
  for (const Case& c : cases) {
    Vexel2D::SetTransform(c.angle, c.sx, c.sy);
    const platform::Transform t = platform::GetTransform();
    EXPECT_NEAR(platform::GetRotation(), c.rotation, 1e-3) << c.angle;
    EXPECT_NEAR(t.ix, c.ix, 1e-5) << c.angle;
    EXPECT_NEAR(t.iy, c.iy, 1e-5) << c.angle;
    EXPECT_NEAR(t.jx, c.jx, 1e-5) << c.angle;
    EXPECT_NEAR(t.jy, c.jy, 1e-5) << c.angle;
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
  }
  // Resets the transform so later tests start from the identity.
  platform::ResetDrawingState();
}

TEST(InitDriver, PicksTheSetTheDriverNameSelects) {
  struct Case {
    const char* name;
    platform::GraphicsDriver driver;
    SetBlendFunction set_blend;
    DrawQuadFunction draw_quad;
  };
  // Names are matched in any case, and any name other than DirectX, D3D7 included, selects the
  // OpenGL set.
  const Case cases[] = {
      {"DirectX", platform::GraphicsDriver::kDirectX, VEXEL2D_DRIVER::SetBlendDX,
       VEXEL2D_DRIVER::DrawQuadDX},
      {"directx", platform::GraphicsDriver::kDirectX, VEXEL2D_DRIVER::SetBlendDX,
       VEXEL2D_DRIVER::DrawQuadDX},
      {"D3D7", platform::GraphicsDriver::kOpenGl, VEXEL2D_DRIVER::SetBlendGL,
       VEXEL2D_DRIVER::DrawQuadGL},
      {"OpenGL", platform::GraphicsDriver::kOpenGl, VEXEL2D_DRIVER::SetBlendGL,
       VEXEL2D_DRIVER::DrawQuadGL},
  };
  for (const Case& c : cases) {
    SetDriver(c.name);
    Vexel2D::InitDriver();
    EXPECT_EQ(platform::SelectedDriver(), c.driver) << c.name;
    EXPECT_EQ(SetBlend, c.set_blend) << c.name;
    EXPECT_EQ(DrawQuad, c.draw_quad) << c.name;
  }
  // Puts the DirectX set back for the tests that follow.
  SetDriver("DirectX");
  Vexel2D::InitDriver();
}

TEST(GraphicsMode, NamesAreReadInAnyCase) {
  const std::pair<const char*, const char*> drivers[] = {
      {"DirectX", "DIRECTX"}, {"DIRECTX", "DIRECTX"}, {"D3D7", "OPENGL"},
      {"opengl", "OPENGL"},   {"", "OPENGL"}};
  for (const auto& [name, expected] : drivers) {
    SetDriver(name);
    EXPECT_EQ(GraphicsDriverName, expected) << name;
  }
  const std::pair<const char*, int> modes[] = {
      {"Windowed", 1}, {"WINDOWED", 1}, {"FULLSCREEN", 0}, {"window", 0}};
  for (const auto& [mode, expected] : modes) {
    SetWindowed(mode);
    EXPECT_EQ(WindowedMode, expected) << mode;
  }
  SetDriver("DirectX");
  SetWindowed("FULLSCREEN");
}

}  // namespace
}  // namespace vexel::testing
