// The one-pass fills against the shading kernel followed by the blend they
// stand for, span by span, into the same row of frame: every pixel of the
// row must come out the same, those past the span untouched.
#include "engine/platform/software/span_fills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "engine/platform/software/software_device.h"
#include "tests/support/seeded_draws.h"

namespace vexel::platform {
namespace {

using Draws = testing::SeededDraws;

// Alphas where the blends take their shortcuts, and between.
std::uint32_t RandomPixel(Draws& draws) {
  const std::uint32_t colour = draws.Next() & 0xffffffu;
  switch (draws.Below(4)) {
    case 0: return colour;
    case 1: return colour | 0xff000000u;
    default: return colour | draws.Next() << 24;
  }
}

// Runs of one pixel, as sprites and glyphs have, so that whole steps of
// eight may be clear or opaque; or, opaque, every texel of alpha 255.
SurfacePtr RandomSurface(Draws& draws, int width, int height, bool opaque) {
  auto pixmap = CreatePixmap(width, height);
  const auto next = [&] { return RandomPixel(draws) | (opaque ? 0xff000000u : 0); };
  std::uint32_t pixel = next();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (draws.Chance(20)) pixel = next();
      pixmap->WritePixel(x, y, pixel);
    }
  }
  const auto surface = std::make_shared<Surface>(*pixmap, true);
  EXPECT_EQ(surface->Opaque(), opaque);
  return surface;
}

struct Blend {
  bool blend;
  int source, dest;
  const char* name;
};
constexpr Blend kCopy{false, kBlendOne, kBlendZero, "copy"};
constexpr Blend kOver{true, kBlendSrcAlpha, kBlendInvSrcAlpha, "over"};
constexpr Blend kAdd{true, kBlendSrcAlpha, kBlendOne, "additive"};

// A kind of span: untextured, flat or Gouraud, or down a texture column
// a texel a pixel or (near) by a step near it; opaque: down an opaque
// texture in colours of alpha 255.
struct Kind {
  std::string name;
  bool gouraud, column;
  raster::ColourOp op;
  Blend blend;
  bool opaque = false;
  bool near = false;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class SpanFillsTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (raster::HostIsa() != raster::Isa::kAvx2) GTEST_SKIP() << "no AVX2 on this processor";
  }
};

void RandomColour(Draws& draws, const Kind& kind, raster::ShadeSpan& span, int count) {
  for (int k = 0; k < 4; ++k) {
    span.colour[k] = draws.Below(256) << 16 | (kind.gouraud ? draws.Below(65536) : 0);
    span.dcolour[k] = 0;
  }
  // Flat colours at the alphas that fill and leave the frame as it is.
  if (!kind.gouraud && draws.Chance(50)) span.colour[3] = (draws.Chance(50) ? 255 : 0) << 16;
  if (kind.opaque) span.colour[3] = 255 << 16;
  if (!kind.gouraud) return;
  for (int k = 0; k < 4; ++k) {
    // Most within 0..255 over the span; some past either end, which the
    // kernels clamp; a few past the 32-bit range, which go the general way.
    const int reach = draws.Chance(80) ? 255 : draws.Chance(90) ? 600 : 1 << 15;
    span.dcolour[k] = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(draws.Between(-reach, reach)) << 16) / count);
    // Some end a step either side of an end of 0..255, where the fills
    // leave their clamping out or keep it.
    if (reach == 255 && draws.Chance(20)) {
      const std::int64_t last = (draws.Chance(50) ? 256 << 16 : 0) + draws.Between(-2, 1);
      span.colour[k] =
          static_cast<std::int32_t>(last - std::int64_t{span.dcolour[k]} * (count - 1));
    }
  }
}

// A wrapped span down one texel column, anywhere on it and laps away; near:
// by a step up to the most the near fills take, the most and one more than
// a texel among them.
void RandomColumn(Draws& draws, const Surface& surface, bool near, raster::ShadeSpan& span) {
  span.texels = surface.Origin();
  span.stride = surface.Stride();
  span.width_mask = surface.Width() - 1;
  span.height_mask = surface.Height() - 1;
  span.columns = surface.Columns();
  span.column_stride = surface.ColumnStride();
  span.s = draws.Between(-2, surface.Width() + 1) * 65536 + draws.Below(256);
  span.t = (draws.Between(-3, surface.Height() + 2) + draws.Between(-20, 20) * surface.Height()) *
               65536 +
           draws.Below(65536);
  span.ds = 0;
  span.dt = draws.Chance(50) ? 65536 : -65536;
  if (!near) return;
  switch (draws.Below(4)) {
    case 0: span.dt = raster::kMaxNearStep; break;
    case 1: span.dt = 65537; break;
    default: span.dt = draws.Between(1, raster::kMaxNearStep); break;
  }
  if (span.dt == 65536) span.dt = 65535;
  ASSERT_TRUE(raster::NearColumn(span, 1024));
}

TEST_P(SpanFillsTest, FillsGiveTheShadedSpanBlendedIntoTheFrame) {
  const Kind& kind = GetParam();
  const raster::FillFunction fill =
      kind.near     ? raster::PickFillNearColumn(true, kind.op, kind.blend.blend,
                                                 kind.blend.source, kind.blend.dest, false,
                                                 kind.opaque, raster::Isa::kAvx2)
      : kind.column ? raster::PickFillColumn(true, kind.op, kind.blend.blend, kind.blend.source,
                                           kind.blend.dest, false, kind.opaque,
                                           raster::Isa::kAvx2)
                  : raster::PickFill(kind.gouraud, kind.blend.blend, kind.blend.source,
                                     kind.blend.dest, false, raster::Isa::kAvx2);
  ASSERT_NE(fill, nullptr);
  // Near a texel a pixel, the general wrapping kernel stands for the fill.
  const raster::ShadeFunction shade =
      kind.near     ? raster::PickShade(true, true, raster::Address::kWrap, kind.op, false,
                                        raster::Isa::kAvx2)
      : kind.column ? raster::PickShadeColumn(true, kind.op, raster::Isa::kAvx2)
                  : raster::PickShade(false, true, raster::Address::kWrap, kind.op, kind.gouraud,
                                      raster::Isa::kAvx2);
  const raster::BlendFunction blend = raster::PickBlend(
      kind.blend.blend, kind.blend.source, kind.blend.dest, false, raster::Isa::kAvx2);
  Draws draws;
  std::vector<SurfacePtr> surfaces;
  if (kind.column) {
    for (const auto& [width, height] : {std::pair{64, 64}, {8, 256}, {1, 1}, {128, 2}}) {
      surfaces.push_back(RandomSurface(draws, width, height, kind.opaque));
    }
  }
  constexpr int kRow = 1024, kGuard = 8;
  for (int round = 0; round < 3000; ++round) {
    const int count = round % 50 == 0 ? kRow : draws.Between(1, 100);
    // A third of the spans end at the row's end.
    const int column = draws.Chance(33) ? kRow - count : draws.Between(0, kRow - count);
    raster::ShadeSpan span;
    RandomColour(draws, kind, span, count);
    if (kind.column) {
      const Surface& surface = *surfaces[draws.Below(static_cast<int>(surfaces.size()))];
      RandomColumn(draws, surface, kind.near, span);
    }
    std::vector<std::uint32_t> expected(kRow + kGuard);
    for (std::uint32_t& pixel : expected) pixel = RandomPixel(draws);
    std::vector<std::uint32_t> actual = expected;
    std::vector<std::uint32_t> shaded(count + 8);
    shade(span, shaded.data(), count);
    blend(shaded.data(), expected.data() + column, count);
    fill(span, actual.data() + column, count);
    for (int x = 0; x < kRow + kGuard; ++x) {
      ASSERT_EQ(actual[x], expected[x])
          << kind.name << " round " << round << ": pixel " << x << ", span " << column << " +"
          << count << " ds " << span.ds << " dt " << span.dt;
    }
  }
}

// The fill over whole rows against the fill span by span, in rows with
// pixels either side of every span and past the rows' ends: spans that end
// at the row's end, a few pixels short of it and anywhere, empty rows, and
// colours on 0..255 or past it.
TEST(SpanFillRowsTest, RowsComeOutAsTheirSpansFilledOneByOne) {
  if (raster::HostIsa() != raster::Isa::kAvx2) GTEST_SKIP() << "no AVX2 on this processor";
  const raster::FillRowsFunction fill_rows =
      raster::PickFillRows(true, true, kBlendSrcAlpha, kBlendOne, false, raster::Isa::kAvx2);
  const raster::FillFunction fill =
      raster::PickFill(true, true, kBlendSrcAlpha, kBlendOne, false, raster::Isa::kAvx2);
  ASSERT_NE(fill_rows, nullptr);
  ASSERT_NE(fill, nullptr);
  const Kind gouraud{"GouraudAdditive", true, false, raster::ColourOp::kNone, kAdd};
  Draws draws;
  constexpr int kWidth = 300, kPitch = kWidth + 16, kRows = 32;
  for (int round = 0; round < 300; ++round) {
    raster::ShadeSpan span;
    RandomColour(draws, gouraud, span, draws.Between(1, kWidth));
    alignas(16) std::int32_t colours[kRows][4];
    std::int32_t firsts[kRows], ends[kRows];
    for (int i = 0; i < kRows; ++i) {
      const int count = draws.Between(-2, 120);
      const int end = draws.Chance(30) ? kWidth - draws.Below(9) : draws.Between(0, kWidth);
      firsts[i] = std::max(0, end - count);
      ends[i] = end;
      for (int k = 0; k < 4; ++k) {
        colours[i][k] = draws.Chance(80) ? draws.Below(200) << 16 | draws.Below(65536)
                                         : span.colour[k] + draws.Between(-65536, 65536);
      }
    }
    std::vector<std::uint32_t> expected(kPitch * kRows);
    for (std::uint32_t& pixel : expected) pixel = RandomPixel(draws);
    std::vector<std::uint32_t> actual = expected;
    const int rows = draws.Between(1, kRows);
    for (int i = 0; i < rows; ++i) {
      if (firsts[i] >= ends[i]) continue;
      std::copy_n(colours[i], 4, span.colour);
      fill(span, expected.data() + i * kPitch + firsts[i], ends[i] - firsts[i]);
    }
    fill_rows(span, raster::RowSpans{actual.data(), kPitch, kWidth, rows, firsts, ends, colours});
    for (int i = 0; i < kPitch * kRows; ++i) {
      ASSERT_EQ(actual[i], expected[i])
          << "round " << round << ": row " << i / kPitch << ", pixel " << i % kPitch;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFill, SpanFillsTest,
    ::testing::Values(Kind{"FlatCopy", false, false, raster::ColourOp::kNone, kCopy},
                      Kind{"FlatOver", false, false, raster::ColourOp::kNone, kOver},
                      Kind{"FlatAdditive", false, false, raster::ColourOp::kNone, kAdd},
                      Kind{"GouraudOver", true, false, raster::ColourOp::kNone, kOver},
                      Kind{"GouraudAdditive", true, false, raster::ColourOp::kNone, kAdd},
                      Kind{"ColumnOver", false, true, raster::ColourOp::kNone, kOver},
                      Kind{"ColumnModulateOver", false, true, raster::ColourOp::kModulate,
                           kOver},
                      Kind{"OpaqueColumnOver", false, true, raster::ColourOp::kNone, kOver, true},
                      Kind{"OpaqueColumnCopy", false, true, raster::ColourOp::kNone, kCopy, true},
                      Kind{"OpaqueColumnModulateOver", false, true, raster::ColourOp::kModulate,
                           kOver, true},
                      Kind{"OpaqueColumnAddSmoothOver", false, true,
                           raster::ColourOp::kAddSmooth, kOver, true},
                      Kind{"NearColumnOver", false, true, raster::ColourOp::kNone, kOver, false,
                           true},
                      Kind{"NearColumnModulateOver", false, true, raster::ColourOp::kModulate,
                           kOver, false, true},
                      Kind{"OpaqueNearColumnOver", false, true, raster::ColourOp::kNone, kOver,
                           true, true},
                      Kind{"OpaqueNearColumnCopy", false, true, raster::ColourOp::kNone, kCopy,
                           true, true},
                      Kind{"OpaqueNearColumnModulateOver", false, true,
                           raster::ColourOp::kModulate, kOver, true, true},
                      Kind{"OpaqueNearColumnAddSmoothOver", false, true,
                           raster::ColourOp::kAddSmooth, kOver, true, true}),
    [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace
}  // namespace vexel::platform
