// The same scenes through both back ends: every blend mode over a known
// background, a rotated and scaled quad, a polygon at half alpha, tiles
// that wrap and tiles cut by their flags. Expected pixels follow from the
// blend rules; OpenGL must also agree with the software device within 2
// per channel over the whole frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/trig_tables.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "tests/engine/drawing/backend_fixture.h"

namespace vexel::testing {
namespace {

constexpr std::uint32_t kBackground = 0xc86432;  // (200, 100, 50)
constexpr std::uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kWhite = 0xffffff;

platform::ImagePtr Picture(int w, int h, int flags,
                           const std::function<std::uint32_t(int, int)>& argb) {
  auto pixmap = platform::CreatePixmap(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap->WritePixel(x, y, argb(x, y));
  }
  auto image = platform::LoadImage(pixmap, flags);
  image->SetHandle(0, 0);
  return image;
}

// 16 x 16, red on the left half, blue on the right.
platform::ImagePtr RedBlue(int flags = 0) {
  return Picture(16, 16, flags, [](int x, int) { return x < 8 ? 0xffff0000u : 0xff0000ffu; });
}

std::vector<float> Square(float x, float y, float side) {
  return {x, y, x + side, y, x + side, y + side, x, y + side};
}

void PolyColor(const std::vector<float>& points, std::uint32_t colour) {
  const std::vector<std::uint32_t> colours(points.size() / 2, colour);
  DrawPolyColor(points, colours);
}

void Untextured(int mode, const std::vector<float>& points, std::uint32_t colour) {
  Vexel2D::EnableCustomPoly(nullptr);
  SetBlend(mode);
  PolyColor(points, colour);
  DisableCustomPoly();
}

// Blend row: column m (1 to 7) is a 40 x 40 square at x = 20 + (m - 1) * 60, y = 20.
float Column(int mode) { return 20.0f + static_cast<float>(mode - 1) * 60.0f; }

void DrawScenes() {
  platform::SetOrigin(0, 0);
  Vexel2D::SetTransform(0, 1, 1);
  Untextured(2, {0, 0, 1024, 0, 1024, 768, 0, 768}, 0xff000000u | kBackground);

  // Mode 1: texels at alpha 0.4 on the left, 0.6 on the right.
  auto cut = Picture(32, 32, 0, [](int x, int) { return (x < 16 ? 102u : 153u) << 24 | kWhite; });
  Vexel2D::EnableCustomPoly(cut.get());
  SetBlend(1);
  Vexel2D::DrawImageTile(*cut, Column(1) + 20, 40, 32, 32, 0);
  DisableCustomPoly();

  Untextured(2, Square(Column(2), 20, 40), 0x8000ff00u);
  Untextured(3, Square(Column(3), 20, 40), 0x80ff0000u);
  Untextured(4, Square(Column(4), 20, 40), 0xffff0000u);
  Untextured(5, Square(Column(5), 20, 40), 0xffff00ffu);
  Untextured(6, Square(Column(6), 20, 40), 0x00ffffffu);
  SetBlend(3);
  Untextured(7, Square(Column(7), 20, 40), 0x80ff0000u);

  // A black polygon at drawing alpha 0.5 over white: its alpha 255 becomes 127.
  Untextured(2, Square(20, 100, 40), 0xffffffffu);
  platform::SetAlpha(0.5f);
  Untextured(3, Square(20, 100, 40), 0xff000000u);
  platform::SetAlpha(1);

  // A 40 x 10 bar turned by 90 degrees and stretched twice along its length.
  platform::SetOrigin(300, 100);
  Vexel2D::SetTransform(90, 2, 1);
  Untextured(2, {0, 0, 40, 0, 40, 10, 0, 10}, 0xff00ffffu);
  // And a filtered picture turned by 30 degrees at 1.5 times its size.
  platform::SetOrigin(0, 0);
  Vexel2D::SetTransform(30, 1.5f, 1.5f);
  auto turned = RedBlue(platform::kFilteredImage);
  Vexel2D::EnableCustomPoly(turned.get());
  SetBlend(2);
  Vexel2D::DrawPolyImageGrid(*turned, 420, 110, DeformGrid{{DeformCell{}}}, 0);
  DisableCustomPoly();
  Vexel2D::SetTransform(0, 1, 1);

  // Tiles repeating a 16 x 16 picture over 40 x 16, from texture position 0 and 0.5.
  auto tile = RedBlue();
  Vexel2D::EnableCustomPoly(tile.get());
  Vexel2D::SetTexturePos(0, 0);
  Vexel2D::DrawImageTile(*tile, 520, 220, 40, 16, 0);
  Vexel2D::SetTexturePos(0.5f, 0);
  Vexel2D::DrawImageTile(*tile, 520, 260, 40, 16, 0);
  Vexel2D::SetTexturePos(0, 0);
  // 40 x 24 of whole tiles: a partial column of 8 and a partial row of 8.
  Vexel2D::DrawPolyImageTile(*tile, 640, 220, 40, 24, DeformGrid(2, std::vector<DeformCell>(3)),
                             TilingGrid{{0, 0, 1}, {2, 2, 3}}, 8, 8, 0);
  DisableCustomPoly();

  // A picture cut into two cells, the right cell's top-right corner pulled out.
  auto grid_picture = RedBlue(platform::kFilteredImage);
  Vexel2D::EnableCustomPoly(grid_picture.get());
  DeformGrid pulled{{DeformCell{}, DeformCell{0, 0, 8, -4, 0, 0, 0, 0}}};
  Vexel2D::DrawPolyImageGrid(*grid_picture, 760, 220, pulled, 0);
  DisableCustomPoly();
}

struct Probe {
  const char* what;
  int x, y;
  std::uint32_t rgb;
  int tolerance;
};

const Probe kProbes[] = {
    {"mode 1 drops alpha 0.4", 30, 40, kBackground, 0},
    {"mode 1 keeps alpha 0.6 unblended", 50, 40, kWhite, 0},
    {"mode 2 ignores alpha", 100, 40, 0x00ff00, 0},
    {"mode 3 blends by source alpha", 160, 40, 0xe43219, 1},
    {"mode 4 adds", 220, 40, 0xff6432, 0},
    {"mode 5 multiplies", 280, 40, 0xc80032, 0},
    {"mode 6 inverts by destination", 340, 40, 0x379bcd, 0},
    {"mode 7 keeps mode 3 blending", 400, 40, 0xe43219, 1},
    {"polygon alpha truncated to 127", 40, 120, 0x808080, 0},
    {"turned bar inside", 295, 140, 0x00ffff, 0},
    {"turned bar, right of it", 305, 140, kBackground, 0},
    {"turned bar, left of it", 285, 140, kBackground, 0},
    {"turned bar, past its stretched end", 295, 185, kBackground, 0},
    {"turned bar near its stretched end", 295, 176, 0x00ffff, 0},
    {"tile, first red", 504, 220, kRed, 0},
    {"tile, first blue", 512, 220, kBlue, 0},
    {"tile wraps to red", 520, 220, kRed, 0},
    {"tile wraps to blue", 528, 220, kBlue, 0},
    {"tile wraps twice", 536, 220, kRed, 0},
    {"tile past its rectangle", 544, 220, kBackground, 0},
    {"tile from texture position 0.5", 504, 260, kBlue, 0},
    {"tile from texture position 0.5, wrapped", 512, 260, kRed, 0},
    {"whole tile, left half", 624, 215, kRed, 0},
    {"whole tile, right half", 630, 215, kBlue, 0},
    {"partial column shows the picture's left part", 656, 215, kRed, 0},
    {"partial column cut at 8", 664, 215, kBackground, 0},
    {"partial row drawn", 624, 228, kRed, 0},
    {"partial row cut at 8", 624, 236, kBackground, 0},
    {"corner tile cut both ways", 656, 228, kRed, 0},
    {"corner tile, below the cut", 656, 236, kBackground, 0},
    {"grid cell, left", 764, 228, kRed, 0},
    {"grid cell, right", 772, 228, kBlue, 0},
};

class DriverScenes : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    std::string reason;
    if (!OpenBackend(GetParam(), reason)) GTEST_SKIP() << "no OpenGL display: " << reason;
  }
  void TearDown() override { CloseBackend(); }
};

TEST_P(DriverScenes, DrawWhatTheRulesGive) {
  DrawScenes();
  const auto frame = platform::GrabFrame();
  ASSERT_NE(frame, nullptr);
  // OpenGL rasterises with its own rounding: allow it one step more.
  const int extra = GetParam() == Backend::kOpenGl ? 1 : 0;
  for (const Probe& probe : kProbes) {
    const std::uint32_t got = frame->ReadPixel(probe.x, probe.y) & 0xffffffu;
    EXPECT_LE(ChannelDistance(got, probe.rgb), probe.tolerance + extra)
        << probe.what << " at " << probe.x << "," << probe.y << ": got " << std::hex << got
        << " want " << probe.rgb;
  }
}

// Mode 7 is a texture-environment blend on OpenGL: a black texel takes the
// drawing colour. The software device changes nothing for it, so the
// texture still modulates. Leaving mode 7 puts modulation back on OpenGL.
TEST_P(DriverScenes, Mode7TintsOnlyOnOpenGl) {
  auto black = Picture(16, 16, 0, [](int, int) { return 0xff000000u; });
  platform::SetColor(0, 0, 255);
  SetBlend(2);
  Vexel2D::EnableCustomPoly(black.get());
  SetBlend(7);
  Vexel2D::DrawImageTile(*black, 108, 108, 16, 16, 0);
  SetBlend(2);
  Vexel2D::DrawImageTile(*black, 208, 108, 16, 16, 0);
  DisableCustomPoly();
  const auto frame = platform::GrabFrame();
  const std::uint32_t tinted = GetParam() == Backend::kOpenGl ? kBlue : 0;
  EXPECT_LE(ChannelDistance(frame->ReadPixel(108, 108) & 0xffffffu, tinted), 1);
  EXPECT_LE(ChannelDistance(frame->ReadPixel(208, 108) & 0xffffffu, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, DriverScenes,
                         ::testing::Values(Backend::kSoftware, Backend::kOpenGl),
                         [](const auto& info) { return std::string(BackendName(info.param)); });

TEST(DriverMatch, OpenGlWithinTwoOfTheSoftwareDevice) {
  std::string reason;
  ASSERT_TRUE(OpenBackend(Backend::kSoftware, reason)) << reason;
  DrawScenes();
  const auto software = platform::GrabFrame();
  CloseBackend();
  if (!OpenBackend(Backend::kOpenGl, reason)) GTEST_SKIP() << "no OpenGL display: " << reason;
  DrawScenes();
  const auto opengl = platform::GrabFrame();
  CloseBackend();
  int worst = 0, worst_x = 0, worst_y = 0, beyond = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const int d = ChannelDistance(software->ReadPixel(x, y), opengl->ReadPixel(x, y));
      if (d > 2) ++beyond;
      if (d > worst) worst = d, worst_x = x, worst_y = y;
    }
  }
  EXPECT_EQ(beyond, 0) << "worst " << worst << " at " << worst_x << "," << worst_y << ": "
                       << std::hex << software->ReadPixel(worst_x, worst_y) << " vs "
                       << opengl->ReadPixel(worst_x, worst_y);
}

// Switching back ends through Graphics in a real window: the same picture
// comes back on the new display, drawn by the new back end's set.
TEST(DriverSwitch, APictureSurvivesTheChangeOfBackEnd) {
  platform::ResetServices();
  try {
    platform::sdl::InstallSdl();
  } catch (const Error& error) {
    GTEST_SKIP() << "no SDL: " << error.what();
  }
  platform::sdl::InstallSdlDisplay();
  SetWindowed("WINDOWED");
  platform::ResetDrawingState();
  ForgetEngineDrawingState();
  auto tile = RedBlue();
  for (const char* driver : {"DirectX", "D3D7", "DirectX"}) {
    SetDriver(driver);
    try {
      Vexel2D::Graphics(1024, 768, 32, 60, 0);
    } catch (const Error& error) {
      CloseBackend();
      GTEST_SKIP() << "no display for " << driver << ": " << error.what();
    }
    EXPECT_EQ(platform::CurrentGl() != nullptr, GraphicsDriverName == "OPENGL") << driver;
    platform::ClearScreen();
    Vexel2D::EnableCustomPoly(tile.get());
    Vexel2D::DrawImageTile(*tile, 200, 200, 32, 16, 0);
    DisableCustomPoly();
    const auto frame = platform::GrabFrame();
    EXPECT_EQ(frame->ReadPixel(188, 200) & 0xffffffu, kRed) << driver;
    EXPECT_EQ(frame->ReadPixel(212, 200) & 0xffffffu, kBlue) << driver;
  }
  CloseBackend();
}

}  // namespace
}  // namespace vexel::testing
