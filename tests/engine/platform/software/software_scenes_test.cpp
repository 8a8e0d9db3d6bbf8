// Seeded random scenes on the software device, each held to a digest of
// its frame taken from the device as it drew before its inner loops were
// reworked for speed: sprites of every blend mode, factor pair, filter,
// addressing, colour operation, colour and alpha, rotated, scaled and
// clipped at the frame's edges; Gouraud polygons; strips; runs of text
// glyphs; and the reference scene of the drawing benchmarks through the
// drawing layer. Any pixel that moves changes a digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/reference_scene.h"
#include "engine/platform/display/device_renderer.h"
#include "engine/platform/software/software_device.h"
#include "tests/engine/platform/display/drawing_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/seeded_draws.h"

namespace vexel::platform {
namespace {

using Draws = testing::SeededDraws;

// 64-bit FNV-1a of the frame's bytes.
std::uint64_t Digest(const std::uint32_t* pixels, std::size_t count) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
  for (std::size_t i = 0; i < count * 4; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

enum class Look { kNoise, kDisc, kOpaque, kGlyphs };

SurfacePtr RandomSurface(Draws& draws, PixelOrder order) {
  const int width = 1 << draws.Below(8), height = 1 << draws.Below(8);
  const auto look = static_cast<Look>(draws.Below(4));
  const std::uint32_t tint = draws.Next() & 0xffffffu;
  auto pixmap = CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb = 0;
      switch (look) {
        case Look::kNoise: argb = draws.Next(); break;
        case Look::kDisc: {
          const float r = std::hypot(x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f) /
                          (std::min(width, height) / 2.0f);
          const auto alpha = static_cast<std::uint32_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255);
          argb = alpha << 24 | tint;
          break;
        }
        case Look::kOpaque: argb = 0xff000000u | (draws.Next() & 0xffffffu); break;
        case Look::kGlyphs: argb = ((x / 3 + y / 2) % 3 == 0) ? 0xffffffffu : 0x00ffffffu; break;
      }
      pixmap->WritePixel(x, y, argb);
    }
  }
  return std::make_shared<Surface>(*pixmap, draws.Chance(60), false, order);
}

std::uint32_t RandomColour(Draws& draws) {
  switch (draws.Below(4)) {
    case 0: return 0xffffffffu;
    case 1: return 0xff000000u | (draws.Next() & 0xffffffu);
    default: return draws.Next();
  }
}

// Positions on quarter pixels, whole pixels or anywhere, so that edges meet
// pixel centres exactly as often as not.
float Snap(Draws& draws, float value) {
  switch (draws.Below(3)) {
    case 0: return std::round(value * 4) / 4;
    case 1: return std::round(value);
    default: return value;
  }
}

void RandomStates(Draws& draws, SoftwareDevice& device) {
  device.SetRenderState(RenderState::kAlphaTestEnable, draws.Chance(15));
  device.SetRenderState(RenderState::kAlphaBlendEnable, draws.Chance(80));
  // Mostly the game's own pairs, now and then any pair at all.
  static constexpr int kPairs[][2] = {{kBlendSrcAlpha, kBlendInvSrcAlpha},
                                      {kBlendSrcAlpha, kBlendOne},
                                      {kBlendZero, kBlendSrcColor},
                                      {kBlendInvDestColor, kBlendSrcAlpha}};
  int source = draws.Below(6), dest = draws.Below(6);
  if (draws.Chance(70)) source = kPairs[draws.Below(4)][0], dest = kPairs[draws.Below(4)][1];
  device.SetRenderState(RenderState::kSrcBlend, source);
  device.SetRenderState(RenderState::kDestBlend, dest);
  device.SetTextureStageState(0, TextureStageState::kColorOp,
                              draws.Chance(75) ? kTextureOpModulate : kTextureOpAddSmooth);
  device.SetTextureStageState(0, TextureStageState::kAddress,
                              draws.Chance(70) ? kTextureClamp : kTextureWrap);
}

void Sprite(Draws& draws, SoftwareDevice& device, const SurfacePtr& surface) {
  const float cx = Snap(draws, draws.Real(-60, device.Width() + 60.0f));
  const float cy = Snap(draws, draws.Real(-60, device.Height() + 60.0f));
  const float w = draws.Real(1, 200) * (draws.Chance(50) ? 1 : 0.25f);
  const float h = draws.Chance(50) ? w : draws.Real(1, 200);
  const float angle = draws.Chance(50) ? 0 : draws.Real(0, 6.2831853f);
  const float c = std::cos(angle), s = std::sin(angle);
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (draws.Chance(30)) {
    u0 = draws.Real(-1, 1), v0 = draws.Real(-1, 1);
    u1 = u0 + draws.Real(-3, 3), v1 = v0 + draws.Real(-3, 3);
  }
  const std::uint32_t colour = RandomColour(draws);
  const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  DeviceVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    const float x = corners[i][0] * c - corners[i][1] * s + cx;
    const float y = corners[i][0] * s + corners[i][1] * c + cy;
    quad[i] = DeviceVertex{x, y, 0, colour, uv[i][0], uv[i][1]};
  }
  device.SetTexture(0, surface);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
}

void Polygon(Draws& draws, SoftwareDevice& device) {
  const int corners = 3 + draws.Below(6);
  const float cx = draws.Real(-40, device.Width() + 40.0f);
  const float cy = draws.Real(-40, device.Height() + 40.0f);
  const float radius = draws.Real(2, 250);
  const bool flat = draws.Chance(30);
  const std::uint32_t colour = RandomColour(draws);
  std::vector<DeviceVertex> fan;
  for (int i = 0; i < corners; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + draws.Real(0, 0.5f)) / corners;
    fan.push_back(DeviceVertex{Snap(draws, cx + radius * std::cos(a)),
                               Snap(draws, cy + radius * std::sin(a)), 0,
                               flat ? colour : RandomColour(draws), 0, 0});
  }
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, fan.data(), corners);
}

void Strip(Draws& draws, SoftwareDevice& device, const SurfacePtr& surface) {
  const int count = 3 + draws.Below(8);
  std::vector<DeviceVertex> strip;
  float x = draws.Real(-30, static_cast<float>(device.Width()));
  const float y = draws.Real(-30, static_cast<float>(device.Height()));
  const float height = draws.Real(4, 90);
  for (int i = 0; i < count; ++i) {
    strip.push_back(DeviceVertex{x, y + (i % 2) * height + draws.Real(-8, 8), 0,
                                 RandomColour(draws), i * 0.5f, static_cast<float>(i % 2)});
    if (i % 2 == 1) x += draws.Real(2, 60);
  }
  device.SetTexture(0, surface);
  device.DrawPrimitive(Primitive::kTriangleStrip, VertexFormat::kDiffuseTex1, strip.data(),
                       count);
}

// A line of glyph cells from one small sheet, as the bitmap fonts draw them.
void Text(Draws& draws, SoftwareDevice& device, const SurfacePtr& sheet) {
  const int length = 4 + draws.Below(20);
  const float cell = static_cast<float>(1 + draws.Below(16));
  float x = Snap(draws, draws.Real(-20, static_cast<float>(device.Width())));
  const float y = Snap(draws, draws.Real(-20, static_cast<float>(device.Height())));
  const std::uint32_t colour = RandomColour(draws);
  device.SetTexture(0, sheet);
  for (int i = 0; i < length; ++i) {
    const float u = static_cast<float>(draws.Below(8)) / 8;
    const DeviceVertex quad[4] = {{x, y, 0, colour, u, 0},
                                  {x + cell, y, 0, colour, u + 0.125f, 0},
                                  {x + cell, y + cell * 1.5f, 0, colour, u + 0.125f, 1},
                                  {x, y + cell * 1.5f, 0, colour, u, 1}};
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
    x += cell + 1;
  }
}

// Rows handed to a device, wider than its frame, with guard bytes past
// every row.
struct OutsideRows {
  static constexpr std::uint8_t kGuard = 0x5a;
  OutsideRows(int width, int height)
      : width(width),
        pitch((width + 13) * 4),
        bytes(static_cast<std::size_t>(pitch) * height, kGuard) {}
  DrawTarget Target() { return DrawTarget{bytes.data(), pitch}; }
  int GuardsLost() const {
    int lost = 0;
    for (std::size_t at = 0; at < bytes.size(); at += pitch) {
      for (int x = width * 4; x < pitch; ++x) lost += bytes[at + x] != kGuard;
    }
    return lost;
  }
  int width, pitch;
  std::vector<std::uint8_t> bytes;
};

// The digest of the frame as Frame reads it back. outside draws into rows
// of OutsideRows, from the start.
std::uint64_t DrawScene(std::uint32_t seed, int threads, PixelOrder order = PixelOrder::kRgba,
                        bool outside = false) {
  Draws draws(seed);
  SoftwareDevice device(400, 300, threads, order);
  OutsideRows rows(device.Width(), device.Height());
  if (outside) device.SetTarget(rows.Target());
  device.Clear(RandomColour(draws));
  std::vector<SurfacePtr> surfaces;
  for (int i = 0; i < 6; ++i) surfaces.push_back(RandomSurface(draws, order));
  const int draws_in_scene = 40 + draws.Below(120);
  for (int i = 0; i < draws_in_scene; ++i) {
    RandomStates(draws, device);
    const SurfacePtr& surface = surfaces[static_cast<std::size_t>(draws.Below(6))];
    switch (draws.Below(10)) {
      case 0: Polygon(draws, device); break;
      case 1: Strip(draws, device, surface); break;
      case 2: Text(draws, device, surface); break;
      case 3:
        if (draws.Chance(10)) device.Clear(RandomColour(draws));
        break;
      default: Sprite(draws, device, surface); break;
    }
  }
  if (outside) {
    EXPECT_EQ(device.Finish().pixels, rows.bytes.data());
    EXPECT_EQ(rows.GuardsLost(), 0);
  }
  return Digest(device.Frame(), static_cast<std::size_t>(device.Width()) * device.Height());
}

// Images turned a quarter either way and drawn at their own size, as the
// level's backdrop is, at whole, quarter or any pixels, over the sprites
// of the scenes above.
std::uint64_t DrawTurnedScene(std::uint32_t seed, PixelOrder order = PixelOrder::kRgba) {
  Draws draws(seed);
  SoftwareDevice device(400, 300, 1, order);
  device.Clear(RandomColour(draws));
  std::vector<SurfacePtr> surfaces;
  for (int i = 0; i < 6; ++i) surfaces.push_back(RandomSurface(draws, order));
  for (int i = 0; i < 60; ++i) {
    RandomStates(draws, device);
    const SurfacePtr& surface = surfaces[static_cast<std::size_t>(draws.Below(6))];
    if (draws.Chance(25)) {
      Sprite(draws, device, surface);
      continue;
    }
    const float x0 = Snap(draws, draws.Real(-60, device.Width() + 60.0f));
    const float y0 = Snap(draws, draws.Real(-60, device.Height() + 60.0f));
    // Down the screen runs along the image's width, across along its height.
    const auto w = static_cast<float>(surface->Height()), h = static_cast<float>(surface->Width());
    const float v0 = draws.Chance(50) ? 0.0f : 1.0f, v1 = 1 - v0;
    const float u0 = draws.Chance(50) ? 0.0f : 1.0f, u1 = 1 - u0;
    const std::uint32_t colour = RandomColour(draws);
    const DeviceVertex quad[4] = {{x0, y0, 0, colour, u0, v0},
                                  {x0 + w, y0, 0, colour, u0, v1},
                                  {x0 + w, y0 + h, 0, colour, u1, v1},
                                  {x0, y0 + h, 0, colour, u1, v0}};
    device.SetTexture(0, surface);
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
  }
  return Digest(device.Frame(), static_cast<std::size_t>(device.Width()) * device.Height());
}

// Taken from the device before its reworking, seeds 1 to 24.
constexpr std::uint64_t kSceneDigests[] = {
    0x407254430746c36bull, 0xe154349221773ad1ull, 0xd0b9e27a722d08c8ull,
    0xf46d8602f7dc3d17ull, 0xcce29d107c3e3624ull, 0x543cb8dea02ae4aaull,
    0xbfd834e9f717ac2full, 0x5dd86e7a256d1c1ull, 0xe4c9900673d5c86eull,
    0x942e4aeb6044257aull, 0xb6a0ef199ac6fa16ull, 0x72744cb6d31c8b53ull,
    0x2cd0e5629562747cull, 0x9c54124a65d3111bull, 0x112ae9994f116b9eull,
    0xff7a50316fd984d5ull, 0xaaa1d94ce53a1131ull, 0x16d90f0b6f43bfeaull,
    0x8a3601eb6702b6c5ull, 0xd05f6f7380f88677ull, 0xd64ea490e6f6471eull,
    0xc59e6e101c364feaull, 0x4709a85d7f283804ull, 0x449ca61c49cb077dull,
};

TEST(SoftwareScenesTest, RandomScenesDrawAsTheyAlwaysHave) {
  for (std::uint32_t seed = 1; seed <= std::size(kSceneDigests); ++seed) {
    const std::uint64_t one = DrawScene(seed * 0x9e3779b9u, 1);
    EXPECT_EQ(one, kSceneDigests[seed - 1]) << "scene " << seed << std::hex << " digest 0x" << one;
    EXPECT_EQ(DrawScene(seed * 0x9e3779b9u, 3), one) << "scene " << seed << " on three threads";
  }
}

// No draw mixes red and blue: drawing in B, G, R, A, into the device's own
// frame or into rows of another pitch, gives every pixel of the scenes
// with those two bytes swapped, which Frame swaps back; and nothing past
// the rows is written.
TEST(SoftwareScenesTest, BlueFirstOrOutsideRowsHoldTheSamePixels) {
  struct Case {
    PixelOrder order;
    bool outside;
  };
  for (const Case& c : {Case{PixelOrder::kBgra, false}, Case{PixelOrder::kBgra, true},
                        Case{PixelOrder::kRgba, true}}) {
    SCOPED_TRACE(std::string(c.order == PixelOrder::kBgra ? "B, G, R, A" : "R, G, B, A") +
                 (c.outside ? " into outside rows" : ""));
    for (std::uint32_t seed = 1; seed <= std::size(kSceneDigests); ++seed) {
      EXPECT_EQ(DrawScene(seed * 0x9e3779b9u, 3, c.order, c.outside), kSceneDigests[seed - 1])
          << "scene " << seed;
    }
  }
}

// Taken from the device before its spans down texel columns had a kernel
// of their own.
constexpr std::uint64_t kTurnedDigests[] = {
    0xebeb1994276231feull, 0x3bbf096c22655947ull, 0x3ca496104e8538e8ull, 0x63db1f5b521632c3ull,
    0x9e1404edaf48bb24ull, 0x3f80eef4d18b4b6eull, 0xdb269a7ab3c0ea6aull, 0x68322c3cd0a38a24ull,
};

TEST(SoftwareScenesTest, TurnedImagesDrawAsTheyAlwaysHave) {
  for (std::uint32_t seed = 1; seed <= std::size(kTurnedDigests); ++seed) {
    const std::uint64_t digest = DrawTurnedScene(seed * 0x85ebca6bu);
    EXPECT_EQ(digest, kTurnedDigests[seed - 1])
        << "scene " << seed << std::hex << " digest 0x" << digest;
    EXPECT_EQ(DrawTurnedScene(seed * 0x85ebca6bu, PixelOrder::kBgra), kTurnedDigests[seed - 1])
        << "scene " << seed << " in B, G, R, A";
  }
}

class ReferenceSceneTest : public HeadlessDrawingTest {};

// The drawing benchmarks' frame: a stretched bilinear background, 300
// alpha-blended discs, half of them rotated, and 50 additive glows.
TEST_F(ReferenceSceneTest, DrawsAsItAlwaysHas) {
  const bench::ReferenceScene scene = bench::MakeReferenceScene();
  bench::DrawReferenceScene(scene);
  SoftwareDevice& device = CurrentDeviceRenderer()->Device();
  const std::uint64_t digest = Digest(device.Frame(), 1024u * 768u);
  EXPECT_EQ(digest, 0x9addd4518400a1c2ull) << std::hex << "digest 0x" << digest;
  testing::SaveScreenshot("reference_scene.png");
}

}  // namespace
}  // namespace vexel::platform
