// The level's background on the software device, the part of a level's
// frame that costs it most: a 512 x 512 opaque texture turned a quarter
// and wrapped over the whole 1024 x 768 frame, in tiles that its ripple
// shears sideways (the game's world background), drawn after a clear into
// rows of their own as into a window's, on one thread. Each frame moves the
// ripple on. Reports "cpu_ms", the process's CPU time a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/platform/pixmap.h"
#include "engine/platform/software/software_device.h"

namespace {

using vexel::platform::DeviceVertex;
using vexel::platform::SoftwareDevice;

constexpr int kWidth = 1024, kHeight = 768, kTexture = 512;

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// An opaque texture of soft diagonal stripes.
std::shared_ptr<vexel::platform::Surface> Backdrop() {
  auto pixmap = vexel::platform::CreatePixmap(kTexture, kTexture);
  for (int y = 0; y < kTexture; ++y) {
    for (int x = 0; x < kTexture; ++x) {
      const auto shade = static_cast<std::uint32_t>(128 + 100 * std::sin((x + y) * 0.05));
      pixmap->WritePixel(x, y, 0xff000000u | shade << 16 | (shade / 2 + 60) << 8 | 200);
    }
  }
  return std::make_shared<vexel::platform::Surface>(*pixmap, true, false,
                                                    vexel::platform::PixelOrder::kBgra);
}

// The tiles as the game lays them out: 768 x 1228.8 turned a quarter about
// the frame's centre, each row of the frame down one texture column, the
// tile edges across the frame at rows 256 and 768 shifted by the ripple.
std::vector<std::array<DeviceVertex, 4>> Tiles(float phase) {
  std::vector<std::array<DeviceVertex, 4>> tiles;
  const auto shift = [phase](float y) { return 10 * std::sin(phase + 1.5f * y / kHeight * 6.28f); };
  const float left = -102.4f, across = 1228.8f;
  for (float x0 = 0; x0 < across; x0 += kTexture) {
    const float x1 = std::fmin(across, x0 + kTexture), v1 = (x1 - x0) / kTexture;
    for (const auto& [bottom, top] : {std::array<float, 2>{768, 256}, {256, 0}}) {
      const float u1 = (bottom - top) / kTexture;
      const float sb = shift(bottom), st = shift(top);
      tiles.push_back({DeviceVertex{left + x0 + sb, bottom, 0, 0xffffffffu, 0, 0},
                       DeviceVertex{left + x0 + st, top, 0, 0xffffffffu, u1, 0},
                       DeviceVertex{left + x1 + st, top, 0, 0xffffffffu, u1, v1},
                       DeviceVertex{left + x1 + sb, bottom, 0, 0xffffffffu, 0, v1}});
    }
  }
  return tiles;
}

void BM_LevelBackground(benchmark::State& state) {
  SoftwareDevice device(kWidth, kHeight, 1, vexel::platform::PixelOrder::kBgra);
  std::vector<std::uint8_t> window(static_cast<std::size_t>(kWidth) * 4 * kHeight);
  device.SetTarget({window.data(), kWidth * 4});
  const auto texture = Backdrop();
  using vexel::platform::RenderState;
  device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device.SetRenderState(RenderState::kSrcBlend, vexel::platform::kBlendSrcAlpha);
  device.SetRenderState(RenderState::kDestBlend, vexel::platform::kBlendInvSrcAlpha);
  device.SetTextureStageState(0, vexel::platform::TextureStageState::kAddress,
                              vexel::platform::kTextureWrap);
  device.SetTexture(0, texture);
  float phase = 0;
  double cpu_ms = 0;
  for (auto _ : state) {
    const double began = ProcessCpuMs();
    device.Clear(0xff000000u);
    for (const auto& tile : Tiles(phase)) {
      device.DrawPrimitive(vexel::platform::Primitive::kTriangleFan,
                           vexel::platform::VertexFormat::kDiffuseTex1, tile.data(), 4);
    }
    benchmark::DoNotOptimize(device.Finish().pixels);
    cpu_ms += ProcessCpuMs() - began;
    phase += 0.02f;
  }
  state.counters["cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
}

BENCHMARK(BM_LevelBackground)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
