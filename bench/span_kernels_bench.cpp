// The software device's textured span kernels on the spans the menu and the
// level draw most, each shaded into a row and blended "over" into a frame
// row as the device does: glyphs drawn at their own size between pixels
// (15 pixels a row, one texel a pixel) and their shadows (the same spans
// modulated by a translucent black), sprites drawn a little larger than
// their texels, a wrapped image turned a little (the title) and one turned
// a quarter (the level's rippled background). The
// texture is a 512x512 atlas, as the game's are, and the spans of one
// benchmark lie on many places of it, so that its texels come from the
// caches as they do in a frame. Each reports nanoseconds a pixel as
// "ns_per_pixel".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/platform/software/software_device.h"
#include "engine/platform/software/software_raster.h"
#include "tests/support/seeded_draws.h"

namespace {

using namespace vexel::platform;

constexpr int kAtlas = 512;
constexpr int kFrameWidth = 1024;

// An atlas of round shapes on clear texels, as glyphs and sprites are.
const Surface& Atlas() {
  static const SurfacePtr surface = [] {
    vexel::testing::SeededDraws draws;
    auto pixmap = CreatePixmap(kAtlas, kAtlas);
    for (int y = 0; y < kAtlas; ++y) {
      for (int x = 0; x < kAtlas; ++x) {
        const int dx = x % 32 - 16, dy = y % 32 - 16;
        const int distance = dx * dx + dy * dy;
        const std::uint32_t alpha = distance < 150 ? 255 : distance < 220 ? 128 : 0;
        pixmap->WritePixel(x, y, alpha == 0 ? 0 : (draws.Next() & 0xffffff) | alpha << 24);
      }
    }
    return std::make_shared<Surface>(*pixmap, true);
  }();
  return *surface;
}

struct Quad {
  // The first row's first pixel's texture position and the steps, 16.16.
  std::int32_t s, t, ds, dt, row_ds, row_dt;
  int width, rows;
};

// Shapes all over the atlas, each drawn as rows of one span.
std::vector<Quad> Quads(std::int32_t ds, std::int32_t dt, int width, int rows, int count) {
  vexel::testing::SeededDraws draws;
  std::vector<Quad> quads;
  for (int k = 0; k < count; ++k) {
    const int x = draws.Below(kAtlas - width - 2), y = draws.Below(kAtlas - rows - 2);
    const std::int32_t fraction = ds == 65536 ? 0x4000 : 0;
    quads.push_back({x * 65536 + fraction, y * 65536 + 0x2000, ds, dt, -dt, ds, width, rows});
  }
  return quads;
}

void DrawQuads(benchmark::State& state, const std::vector<Quad>& quads, std::uint32_t colour,
               raster::Address address) {
  const Surface& atlas = Atlas();
  const raster::ColourOp op =
      colour == 0xffffffffu ? raster::ColourOp::kNone : raster::ColourOp::kModulate;
  const raster::ShadeFunction shade = raster::PickShade(true, true, address, op, false);
  const raster::BlendFunction blend =
      raster::PickBlend(true, kBlendSrcAlpha, kBlendInvSrcAlpha, false);
  raster::ShadeSpan span;
  span.texels = atlas.Origin();
  span.stride = atlas.Stride();
  span.width_mask = kAtlas - 1;
  span.height_mask = kAtlas - 1;
  for (int k = 0; k < 4; ++k) {
    span.colour[k] = static_cast<std::int32_t>((colour >> (8 * k)) & 255) << 16;
  }
  std::vector<std::uint32_t> frame(kFrameWidth * 64, 0xff204060u), row(kFrameWidth + 8);
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const Quad& quad : quads) {
      for (int y = 0; y < quad.rows; ++y) {
        span.s = quad.s + quad.row_ds * y;
        span.t = quad.t + quad.row_dt * y;
        span.ds = quad.ds;
        span.dt = quad.dt;
        std::uint32_t* target = frame.data() + (y % 64) * kFrameWidth + 100;
        shade(span, row.data(), quad.width);
        blend(row.data(), target, (quad.width + 7) / 8 * 8);
        pixels += quad.width;
      }
    }
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Glyphs(benchmark::State& state) {
  DrawQuads(state, Quads(65536, 0, 15, 53, 40), 0xffffffffu, raster::Address::kInside);
}
void BM_GlyphShadows(benchmark::State& state) {
  DrawQuads(state, Quads(65536, 0, 15, 53, 40), 0x66000000u, raster::Address::kInside);
}
void BM_Sprites(benchmark::State& state) {
  DrawQuads(state, Quads(58000, 0, 52, 52, 20), 0xffffffffu, raster::Address::kInside);
}
void BM_TurnedImage(benchmark::State& state) {
  DrawQuads(state, Quads(63400, 1121, 400, 60, 2), 0xffffffffu, raster::Address::kInside);
}

// A rippled image's columns, drawn a quarter turned: each row of pixels
// runs down a column, a hair short of a texel a pixel.
void BM_RippledColumns(benchmark::State& state) {
  std::vector<Quad> quads;
  for (int k = 0; k < 4; ++k) {
    quads.push_back(
        {(100 + 70 * k) * 65536 + 0x4000, 20 * 65536 + 0x2000, 0, 65535, 65536, 0, 400, 64});
  }
  DrawQuads(state, quads, 0xffffffffu, raster::Address::kInside);
}

BENCHMARK(BM_Glyphs);
BENCHMARK(BM_GlyphShadows);
BENCHMARK(BM_Sprites);
BENCHMARK(BM_TurnedImage);
BENCHMARK(BM_RippledColumns);

}  // namespace

BENCHMARK_MAIN();
