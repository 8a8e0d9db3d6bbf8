// The reference scene of every drawing benchmark (a full-screen bilinear
// background, 300 alpha-blended 64x64 discs, every second one rotated, and
// 50 additive 32x32 glows, placed by xorshift32 from a fixed seed), made
// and drawn through the drawing layer, so that the benchmarks and the test
// that holds the software device's pixels draw the very same frame. Main
// thread only, with a display open.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/display/gl_calls.h"
#include "engine/platform/display/image.h"
#include "engine/platform/pixmap.h"

namespace vexel::bench {

struct Placement {
  float x, y, scale, angle;
};

struct ReferenceScene {
  platform::ImagePtr background, disc, glow;
  std::vector<Placement> sprites, glows;
};

// xorshift32 from the reference scene's seed; a draw is (s >> 8) / 2^24.
class SceneDraws {
 public:
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t s_ = 0x2D5EED01u;
};

inline ReferenceScene MakeReferenceScene() {
  using namespace platform;
  ReferenceScene scene;
  auto background = CreatePixmap(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      background->WritePixel(x, y, 0xff000000u | (x / 2) << 16 | (y / 2) << 8 | ((x ^ y) & 255));
    }
  }
  auto disc = CreatePixmap(64, 64);
  auto glow = CreatePixmap(32, 32);
  for (auto [pixmap, size, rgb] : {std::tuple{disc, 64, 0x40a0ffu}, std::tuple{glow, 32, 0xffd080u}}) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float r = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
        const auto alpha = static_cast<std::uint32_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255);
        pixmap->WritePixel(x, y, alpha << 24 | rgb);
      }
    }
  }
  AutoMidHandle(true);
  scene.background = LoadImage(background, kFilteredImage);
  scene.background->SetHandle(0, 0);
  scene.disc = LoadImage(disc, kFilteredImage);
  scene.glow = LoadImage(glow, kFilteredImage);
  SceneDraws draws;
  for (int i = 0; i < 300; ++i) {
    Placement p;
    p.x = draws.Next() * 1024;
    p.y = draws.Next() * 768;
    p.scale = 0.5f + draws.Next();
    p.angle = draws.Next() * 360;
    if (i % 2 == 0) p.angle = 0;
    scene.sprites.push_back(p);
  }
  for (int i = 0; i < 50; ++i) {
    const float x = draws.Next() * 1024;
    scene.glows.push_back(Placement{x, draws.Next() * 768, 1, 0});
  }
  return scene;
}

// Source alpha and one, which the drawing layer's own modes lack.
inline void Additive() {
  using namespace platform;
  if (DeviceRenderer* device = CurrentDeviceRenderer()) {
    device->Device().SetRenderState(RenderState::kAlphaBlendEnable, 1);
    device->Device().SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
    device->Device().SetRenderState(RenderState::kDestBlend, kBlendOne);
  } else if (GlCalls* gl = CurrentGl()) {
    gl->Enable(GlCapability::kBlend);
    gl->BlendFunc(GlFactor::kSrcAlpha, GlFactor::kOne);
  }
}

// Records the frame; the caller makes sure it is finished.
inline void DrawReferenceScene(const ReferenceScene& scene) {
  using namespace platform;
  ClearScreen();
  SetBlend(2);
  SetRotation(0);
  SetScale(1, 1);
  DrawImageRect(*scene.background, 0, 0, 1024, 768);
  SetBlend(3);
  for (const Placement& p : scene.sprites) {
    SetRotation(p.angle);
    SetScale(p.scale, p.scale);
    DrawImage(*scene.disc, p.x, p.y);
  }
  SetRotation(0);
  SetScale(1, 1);
  Additive();
  for (const Placement& p : scene.glows) DrawImage(*scene.glow, p.x, p.y);
}

}  // namespace vexel::bench
