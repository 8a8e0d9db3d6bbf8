// The software device's fast paths against its general ones: the wide
// (AVX2) kernels against the SSE2 kernels span by span, the stepped colour
// kernel against each pixel's exact colour, and the skipping of clear span
// ends against a draw that cannot skip them.
#include "engine/platform/software/software_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/platform/software/software_device.h"
#include "engine/platform/software/wide_steps.h"
#include "tests/support/seeded_draws.h"

namespace vexel::platform {
namespace {

using Draws = testing::SeededDraws;

SurfacePtr RandomSurface(Draws& draws, int width, int height) {
  auto pixmap = CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap->WritePixel(x, y, draws.Next());
  }
  return std::make_shared<Surface>(*pixmap, true);
}

constexpr raster::ColourOp kColourOps[] = {raster::ColourOp::kNone, raster::ColourOp::kModulate,
                                           raster::ColourOp::kAddSmooth};

// The general bilinear kernel for spans inside the surface and the wide
// one, which must shade every such span alike.
std::pair<raster::ShadeFunction, raster::ShadeFunction> BilinearKernels(raster::ColourOp op) {
  return {raster::PickShade(true, true, raster::Address::kInside, op, false, raster::Isa::kSse2),
          raster::PickShade(true, true, raster::Address::kInside, op, false, raster::Isa::kAvx2)};
}

// A span reading surface, the rest of it left to the test.
raster::ShadeSpan SpanOn(const Surface& surface) {
  raster::ShadeSpan span;
  span.texels = surface.Origin();
  span.stride = surface.Stride();
  span.width_mask = surface.Width() - 1;
  span.height_mask = surface.Height() - 1;
  return span;
}

// A span that stays within the surface and its border. level keeps it on
// one pair of texel rows, moving at most two texels a pixel either way, as
// an unrotated quad does.
raster::ShadeSpan RandomSpan(Draws& draws, const Surface& surface, int count, bool level) {
  raster::ShadeSpan span = SpanOn(surface);
  for (int k = 0; k < 4; ++k) span.colour[k] = draws.Below(256) << 16;
  for (;;) {
    span.s = draws.Between(-65536, (surface.Width() - 1) * 65536);
    span.t = draws.Between(-65536, (surface.Height() - 1) * 65536);
    const int reach = level ? 2 * 65536 : 3 * 65536;
    span.ds = draws.Between(-reach, reach);
    span.dt = level ? 0 : draws.Between(-reach, reach);
    if (raster::SpanInside(span, count, surface.Width(), surface.Height(), true)) return span;
  }
}

// The span shaded by both kernels, pixel by pixel the same.
::testing::AssertionResult ShadedAlike(raster::ShadeFunction general, raster::ShadeFunction wide,
                                       const raster::ShadeSpan& span, int count) {
  std::vector<std::uint32_t> expected(count + 4), actual(count + 4);
  general(span, expected.data(), count);
  wide(span, actual.data(), count);
  for (int i = 0; i < count; ++i) {
    if (actual[i] != expected[i]) {
      return ::testing::AssertionFailure()
             << "pixel " << i << " of " << count << ": " << std::hex << actual[i] << " against "
             << expected[i] << std::dec << "; s " << span.s << " ds " << span.ds << " t "
             << span.t << " dt " << span.dt;
    }
  }
  return ::testing::AssertionSuccess();
}

class SoftwareRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (raster::HostIsa() != raster::Isa::kAvx2) GTEST_SKIP() << "no AVX2 on this processor";
  }
};

TEST_F(SoftwareRasterTest, WideBilinearKernelsShadeAsTheGeneralOnes) {
  Draws draws;
  // The last is wider than the wide kernels index in 16 bits.
  const std::array<std::array<int, 2>, 5> sizes{
      {{64, 64}, {512, 8}, {1, 1}, {4, 128}, {32768, 2}}};
  for (const auto& [width, height] : sizes) {
    const SurfacePtr surface = RandomSurface(draws, width, height);
    for (const raster::ColourOp op : kColourOps) {
      const auto [general, wide] = BilinearKernels(op);
      for (int round = 0; round < 300; ++round) {
        const int count = draws.Between(1, 70);
        const bool level = round % 2 == 0;
        const raster::ShadeSpan span = RandomSpan(draws, *surface, count, level);
        ASSERT_TRUE(ShadedAlike(general, wide, span, count))
            << width << "x" << height << " op " << static_cast<int>(op) << " level " << level;
      }
    }
  }
}

// Quads drawn at their own size move one texel a pixel, at whole or half
// texels or anywhere between, on any row fraction; quads a little larger
// move a little less, either way: the wide kernels' steps for them against
// the general kernel, from the border's edges to the far ones, short
// spans, long ones and ones wider than the merging's step.
TEST_F(SoftwareRasterTest, WideBilinearKernelsShadeOneTexelAPixelAsTheGeneralOnes) {
  Draws draws;
  const std::array<std::array<int, 2>, 3> sizes{{{1100, 4}, {24, 24}, {1, 1}}};
  const std::int32_t fractions[] = {0, 0x8000, 0x0100, 0xff00};
  for (const auto& [width, height] : sizes) {
    const SurfacePtr surface = RandomSurface(draws, width, height);
    for (const raster::ColourOp op : kColourOps) {
      const auto [general, wide] = BilinearKernels(op);
      for (int round = 0; round < 600; ++round) {
        const int widest = std::min(width + 1, 100);
        const int count = round % 50 == 0 ? std::min(width + 1, 1024) : draws.Between(1, widest);
        raster::ShadeSpan span = RandomSpan(draws, *surface, 1, true);
        const bool own_size = draws.Chance(60);
        span.ds = own_size ? 1 << 16 : draws.Between(50000, 1 << 16);
        if (!own_size && draws.Chance(50)) span.ds = -span.ds;
        const std::int32_t fraction =
            draws.Chance(50) ? fractions[draws.Below(4)] : draws.Below(256) << 8;
        // From the border's first column, the surface's last or anywhere
        // between that leaves room for the span.
        const int room = width + 1 - count;
        const int column =
            draws.Chance(25) ? -1 : draws.Chance(33) ? room - 1 : draws.Between(-1, room - 1);
        // Backwards from the span's last column.
        const int start = span.ds > 0 ? column : column + count - 1;
        span.s = start * 65536 + fraction + draws.Below(256);
        ASSERT_TRUE(raster::SpanInside(span, count, width, height, true));
        ASSERT_TRUE(ShadedAlike(general, wide, span, count))
            << width << "x" << height << " op " << static_cast<int>(op);
      }
    }
  }
}

// Down a texel column about a texel a pixel, on the texels' centres or
// between them, a step exactly one texel or a little off it either way
// (as a rippled image's rows come), from the border's first row to its
// last: the wide kernel against the general one, short spans and long.
TEST_F(SoftwareRasterTest, WideBilinearKernelsShadeDownAColumnAsTheGeneralOnes) {
  Draws draws;
  const std::array<std::array<int, 2>, 3> sizes{{{64, 700}, {2, 40}, {512, 512}}};
  const std::int32_t steps[] = {65536, 65535, 65537, 65536 - 4096, 65536 + 4096};
  int taken = 0;
  for (const auto& [width, height] : sizes) {
    const SurfacePtr surface = RandomSurface(draws, width, height);
    for (const raster::ColourOp op : kColourOps) {
      const auto [general, wide] = BilinearKernels(op);
      for (int round = 0; round < 300; ++round) {
        raster::ShadeSpan span = RandomSpan(draws, *surface, 1, true);
        span.ds = 0;
        span.dt = draws.Chance(60) ? steps[draws.Below(5)]
                                   : draws.Between(65536 - 4096, 65536 + 4096);
        span.s = draws.Between(-1, width - 1) * 65536 + (draws.Chance(30) ? 0 : draws.Below(65536));
        // Room for the span from its first row, the border's or anywhere.
        const int most = static_cast<int>((std::int64_t{height} << 16) / (span.dt + 4096));
        const int count = round % 10 == 0 ? most : draws.Between(1, std::min(most, 80));
        const int room = height + 1 - (static_cast<int>((std::int64_t{span.dt} * count) >> 16) + 2);
        span.t = (draws.Chance(25) ? -1 : draws.Between(-1, std::max(-1, room - 1))) * 65536 +
                 draws.Below(65536);
        if (!raster::SpanInside(span, count, width, height, true)) continue;
        ++taken;
        ASSERT_TRUE(ShadedAlike(general, wide, span, count))
            << width << "x" << height << " op " << static_cast<int>(op);
      }
    }
  }
  EXPECT_GT(taken, 2000) << "most spans fit";
}

// Down and up a texel column, wrapped or clamped, from every row of the
// surface and off it (far off when wrapped, so that spans cross the wrap
// more than once), short and long: each column kernel against the general
// bilinear one, and none writing more than three pixels past the span.
TEST(SoftwareRasterColumnTest, ColumnKernelsShadeAsTheGeneralOne) {
  Draws draws;
  const std::array<std::array<int, 2>, 5> sizes{{{64, 64}, {8, 512}, {1, 1}, {128, 4}, {2, 16}}};
  std::vector<raster::Isa> isas{raster::Isa::kSse2};
  if (raster::HostIsa() == raster::Isa::kAvx2) isas.push_back(raster::Isa::kAvx2);
  std::vector<int> counts{37, 200, 1030};
  for (int count = 1; count <= 20; ++count) counts.push_back(count);
  constexpr std::uint32_t kUntouched = 0xdeadbeefu;
  for (const auto& [width, height] : sizes) {
    const SurfacePtr surface = RandomSurface(draws, width, height);
    for (const raster::Isa isa : isas) {
      for (const bool wrap : {false, true}) {
        for (const raster::ColourOp op : kColourOps) {
          const raster::ShadeFunction general =
              raster::PickShade(true, true, wrap ? raster::Address::kWrap : raster::Address::kClamp,
                                op, false, raster::Isa::kSse2);
          const raster::ShadeFunction column = raster::PickShadeColumn(wrap, op, isa);
          for (const int count : counts) {
            for (int row = -3; row <= height + 2; ++row) {
              for (const int dt : {65536, -65536}) {
                raster::ShadeSpan span = SpanOn(*surface);
                if (raster::ColumnsRead(wrap, isa)) {
                  span.columns = surface->Columns();
                  span.column_stride = surface->ColumnStride();
                }
                for (int k = 0; k < 4; ++k) span.colour[k] = draws.Below(256) << 16;
                // Bits below the eight the kernels weigh by may be anything.
                span.s = draws.Between(-2, width + 1) * 65536 + draws.Below(256);
                const int laps = wrap ? draws.Between(-20, 20) : 0;
                span.t = (row + laps * height) * 65536 + draws.Below(65536);
                span.ds = 0;
                span.dt = dt;
                ASSERT_TRUE(raster::DownColumn(span, count));
                std::vector<std::uint32_t> expected(count + 8), actual(count + 8, kUntouched);
                general(span, expected.data(), count);
                column(span, actual.data(), count);
                for (int i = 0; i < count + 8; ++i) {
                  if (i >= count && i < count + 3) continue;
                  ASSERT_EQ(actual[i], i < count ? expected[i] : kUntouched)
                      << width << "x" << height << " isa " << static_cast<int>(isa) << " wrap "
                      << wrap << " op " << static_cast<int>(op) << " pixel " << i << " of " << count
                      << " s " << span.s << " t " << span.t << " dt " << span.dt;
                }
              }
            }
          }
        }
      }
    }
  }
}

// A wrapped span whose samples and their neighbours stay on the surface
// itself takes the kernels meant for spans within the border: they must
// give what wrapping gives, filtered or not, flat or Gouraud, on this
// processor's widest kernels. A sample on the last column or row, whose
// neighbour wraps to the first, is never let through.
TEST(SoftwareRasterWrapTest, WrappedSpansOnTheSurfaceShadeAsWrapped) {
  Draws draws;
  const std::array<std::array<int, 2>, 4> sizes{{{64, 64}, {512, 8}, {2, 2}, {16, 128}}};
  int taken = 0;
  for (const auto& [width, height] : sizes) {
    const SurfacePtr surface = RandomSurface(draws, width, height);
    for (const bool filtered : {true, false}) {
      for (const bool gouraud : {false, true}) {
        for (const raster::ColourOp op : kColourOps) {
          const raster::ShadeFunction wrapped =
              raster::PickShade(true, filtered, raster::Address::kWrap, op, gouraud);
          const raster::ShadeFunction inside =
              raster::PickShade(true, filtered, raster::Address::kInside, op, gouraud);
          for (int round = 0; round < 200; ++round) {
            const int count = draws.Between(1, 70);
            raster::ShadeSpan span = SpanOn(*surface);
            for (int k = 0; k < 4; ++k) {
              span.colour[k] = draws.Below(256) << 16;
              span.dcolour[k] = gouraud ? draws.Between(-65536, 65536) / count : 0;
            }
            span.s = draws.Between(0, width * 65536 - 1);
            span.t = draws.Between(0, height * 65536 - 1);
            span.ds = draws.Between(-65536, 65536) / std::max(1, count / 8);
            span.dt = round % 2 == 0 ? 0 : draws.Between(-65536, 65536) / std::max(1, count / 8);
            if (!raster::SpanInside(span, count, width, height, filtered, true)) continue;
            ++taken;
            const std::int64_t x_end = span.s + std::int64_t{span.ds} * (count - 1);
            const std::int64_t last_column = std::max<std::int64_t>(span.s, x_end) >> 16;
            ASSERT_LE(last_column, filtered ? width - 2 : width - 1);
            std::vector<std::uint32_t> expected(count + 8), actual(count + 8);
            wrapped(span, expected.data(), count);
            inside(span, actual.data(), count);
            for (int i = 0; i < count; ++i) {
              ASSERT_EQ(actual[i], expected[i])
                  << width << "x" << height << " filtered " << filtered << " gouraud " << gouraud
                  << " op " << static_cast<int>(op) << " pixel " << i << " of " << count << " s "
                  << span.s << " ds " << span.ds << " t " << span.t << " dt " << span.dt;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(taken, 1000) << "most random spans stay on the surface";
}

// A wrapped span as a row starts it, on the surface, running across its
// edges: the run RunOnSurface finds is on the surface once its coordinates
// are brought there, and the span shaded as the wrapping kernel before it,
// the kInside kernel over it and the wrapping kernel after it gives what
// the wrapping kernel gives over the whole span. Runs on the next repeat
// (a span from the last texel on) and on the one before (backwards from
// the first) must both come up.
TEST(SoftwareRasterWrapTest, SpansCutAboutTheEdgesShadeAsWrapped) {
  Draws draws;
  const std::array<std::array<int, 2>, 4> sizes{{{64, 64}, {512, 8}, {2, 2}, {16, 128}}};
  int shifted_on = 0, shifted_back = 0;
  for (const auto& [width, height] : sizes) {
    const SurfacePtr surface = RandomSurface(draws, width, height);
    for (const bool filtered : {true, false}) {
      const raster::ColourOp op = draws.Chance(50) ? raster::ColourOp::kNone
                                                   : raster::ColourOp::kModulate;
      const raster::ShadeFunction wrapped =
          raster::PickShade(true, filtered, raster::Address::kWrap, op, false);
      const raster::ShadeFunction inside =
          raster::PickShade(true, filtered, raster::Address::kInside, op, false);
      for (int round = 0; round < 400; ++round) {
        const int count = draws.Between(1, 300);
        raster::ShadeSpan span = SpanOn(*surface);
        for (int k = 0; k < 4; ++k) span.colour[k] = draws.Below(256) << 16;
        // Near an edge half the time, as an image's first pixel is.
        const bool near_edge = draws.Chance(50);
        span.s = near_edge && draws.Chance(50) ? width * 65536 - draws.Between(1, 65536)
                 : near_edge                   ? draws.Between(0, 65535)
                                               : draws.Between(0, width * 65536 - 1);
        span.t = draws.Between(0, height * 65536 - 1);
        span.ds = draws.Between(-3 << 15, 3 << 15);
        span.dt = round % 2 == 0 ? 0 : draws.Between(-65536, 65536) / std::max(1, count / 4);
        const raster::SurfaceRun run = raster::RunOnSurface(span, count, width, height, filtered);
        std::vector<std::uint32_t> expected(count + 8), actual(count + 8);
        wrapped(span, expected.data(), count);
        if (run.lead < run.keep) {
          raster::ShadeSpan on = span;
          on.s = run.s;
          on.t = run.t;
          ASSERT_TRUE(raster::SpanInside(on, run.keep - run.lead, width, height, filtered, true))
              << width << "x" << height << " s " << span.s << " ds " << span.ds << " t "
              << span.t << " dt " << span.dt << " count " << count;
          const std::int64_t s_lead = span.s + std::int64_t{span.ds} * run.lead;
          if (s_lead >= std::int64_t{width} << 16) ++shifted_on;
          if (s_lead < 0) ++shifted_back;
          raster::ShadeSpan after = span;
          after.s = raster::Advance(span.s, span.ds, run.keep);
          after.t = raster::Advance(span.t, span.dt, run.keep);
          // In order, each piece's pixels past it written over by the next.
          if (run.lead > 0) wrapped(span, actual.data(), run.lead);
          inside(on, actual.data() + run.lead, run.keep - run.lead);
          if (run.keep < count) wrapped(after, actual.data() + run.keep, count - run.keep);
        } else {
          wrapped(span, actual.data(), count);
        }
        for (int i = 0; i < count; ++i) {
          ASSERT_EQ(actual[i], expected[i])
              << width << "x" << height << " filtered " << filtered << " pixel " << i << " of "
              << count << " run " << run.lead << ".." << run.keep << " s " << span.s << " ds "
              << span.ds << " t " << span.t << " dt " << span.dt;
        }
      }
    }
  }
  EXPECT_GT(shifted_on, 50);
  EXPECT_GT(shifted_back, 50);
}

// InsideQuad of four spans' starts, counts and shared steps.
VEXEL_AVX2 int InsideOfFour(const std::array<std::int32_t, 4>& s,
                            const std::array<std::int32_t, 4>& t,
                            const std::array<std::int32_t, 4>& counts, std::int32_t ds,
                            std::int32_t dt, const raster::wide::InsideBounds& bounds) {
  const auto lanes = [](const std::array<std::int32_t, 4>& v) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v.data()));
  };
  const __m128i steps = _mm_sub_epi32(lanes(counts), _mm_set1_epi32(1));
  return raster::wide::InsideQuad(lanes(s), lanes(t), steps, ds, dt, bounds);
}

// Four spans at once are inside just where each alone is: spans whose
// first or last sample lies a hair either side of each bound, across and
// down, and steps that carry the last sample past 32 bits.
TEST_F(SoftwareRasterTest, FourSpansAreInsideJustWhereEachAloneIs) {
  Draws draws;
  const std::array<std::array<int, 2>, 3> sizes{{{64, 32}, {1, 1}, {32768, 2}}};
  int inside = 0, outside = 0;
  for (const auto& [width, height] : sizes) {
    for (const bool filtered : {false, true}) {
      for (const bool wrap : {false, true}) {
        const raster::wide::InsideBounds bounds =
            raster::wide::BoundsInside(width, height, filtered, wrap);
        // A coordinate about one of an axis's bounds, or anywhere on it.
        const auto near = [&draws](std::int64_t low, std::int64_t past) {
          const std::int64_t at = draws.Chance(50) ? low : past;
          const std::int64_t v = draws.Chance(20) ? draws.Between(-3 * 65536, 3 * 65536) + at
                                                  : at + draws.Between(-2, 2);
          return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        };
        for (int round = 0; round < 2000; ++round) {
          const int reach = draws.Chance(10) ? 1 << 30 : 3 * 65536;
          const std::int32_t ds = draws.Between(-reach, reach), dt = draws.Between(-reach, reach);
          std::array<std::int32_t, 4> s{}, t{}, counts{};
          for (int r = 0; r < 4; ++r) {
            counts[r] = draws.Chance(50) ? draws.Between(1, 3) : draws.Between(1, 70);
            const std::int64_t steps = counts[r] - 1;
            // The last sample about a bound: the first is as far back.
            const bool from_last = draws.Chance(50);
            s[r] = near(bounds.s_low, bounds.s_past);
            t[r] = near(bounds.t_low, bounds.t_past);
            if (from_last) {
              s[r] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                  s[r] - std::int64_t{ds} * steps, INT32_MIN, INT32_MAX));
              t[r] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                  t[r] - std::int64_t{dt} * steps, INT32_MIN, INT32_MAX));
            }
          }
          const int four = InsideOfFour(s, t, counts, ds, dt, bounds);
          for (int r = 0; r < 4; ++r) {
            raster::ShadeSpan span;
            span.s = s[r], span.t = t[r], span.ds = ds, span.dt = dt;
            const bool alone =
                raster::SpanInside(span, counts[r], width, height, filtered, wrap);
            ASSERT_EQ((four >> r & 1) != 0, alone)
                << width << "x" << height << " filtered " << filtered << " wrap " << wrap
                << " s " << s[r] << " t " << t[r] << " ds " << ds << " dt " << dt << " count "
                << counts[r];
            ++(alone ? inside : outside);
          }
        }
      }
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_GT(outside, 1000);
}

// Shaded rows of every kind, and rows wholly opaque or wholly clear, which
// the wide kernels may take in runs; the blends for a row with room past
// the span leave every pixel past it as it was.
TEST_F(SoftwareRasterTest, WideBlendsCombineAsTheGeneralOnes) {
  Draws draws;
  enum class Alpha { kAny, kOpaque, kClear, kMixed };
  const Alpha alphas[] = {Alpha::kAny, Alpha::kOpaque, Alpha::kClear, Alpha::kMixed};
  auto shade = [&draws](Alpha alpha, int i) {
    const std::uint32_t colour = draws.Next();
    switch (alpha) {
      case Alpha::kAny: return colour;
      case Alpha::kOpaque: return colour | 0xff000000u;
      case Alpha::kClear: return colour & 0xffffffu;
      case Alpha::kMixed: return i % 11 == 5 ? colour : colour | 0xff000000u;
    }
    return colour;
  };
  for (const Alpha alpha : alphas) {
    for (const bool blend : {false, true}) {
      for (int source = kBlendZero; source <= kBlendInvDestColor; ++source) {
        for (int dest = kBlendZero; dest <= kBlendInvDestColor; ++dest) {
          for (const bool alpha_test : {false, true}) {
            const raster::BlendFunction general =
                raster::PickBlend(blend, source, dest, alpha_test, raster::Isa::kSse2);
            const raster::BlendFunction wide =
                raster::PickBlend(blend, source, dest, alpha_test, raster::Isa::kAvx2);
            const raster::BlendFunction in_row =
                raster::PickBlendInRow(blend, source, dest, alpha_test, raster::Isa::kAvx2);
            for (int count = 1; count <= 27; ++count) {
              const int room = (count + 7) / 8 * 8;
              std::vector<std::uint32_t> shaded(room), expected(room + 1), actual, in_row_actual;
              for (int i = 0; i < room; ++i) shaded[i] = shade(alpha, i);
              for (auto& p : expected) p = draws.Next();
              actual = in_row_actual = expected;
              general(shaded.data(), expected.data(), count);
              wide(shaded.data(), actual.data(), count);
              in_row(shaded.data(), in_row_actual.data(), count);
              ASSERT_EQ(actual, expected)
                  << "alpha " << static_cast<int>(alpha) << " blend " << blend << " factors "
                  << source << ", " << dest << " test " << alpha_test << " count " << count;
              ASSERT_EQ(in_row_actual, expected)
                  << "in a row: alpha " << static_cast<int>(alpha) << " blend " << blend
                  << " factors " << source << ", " << dest << " test " << alpha_test
                  << " count " << count;
            }
          }
        }
      }
    }
  }
}

// Per-vertex colour without a texture: each pixel's channel is the whole
// part of colour + i * dcolour, clamped to 0..255, even where steep
// gradients carry the sum far past the channel's range or past 32 bits.
TEST(SoftwareRasterColourTest, GouraudColourReachesEveryPixelExactly) {
  struct Case {
    const char* name;
    std::int32_t colour, dcolour;
    int count;
  };
  constexpr std::int32_t kMost = 0x7fffffff, kLeast = -0x7fffffff - 1;
  const Case cases[] = {{"gentle", 40 << 16, 1234, 1000},
                        {"falling", 255 << 16, -4321, 999},
                        {"past both ends", -300 << 16, 3 << 16, 301},
                        {"one pixel", 77 << 16 | 0xffff, kMost, 1},
                        {"to the top of 32 bits", 0, kMost / 1023, 1024},
                        {"over the top of 32 bits", 255 << 16, kMost / 9, 11},
                        {"under the bottom of 32 bits", 0, kLeast / 7, 13}};
  const raster::ShadeFunction shade =
      raster::PickShade(false, false, raster::Address::kClamp, raster::ColourOp::kNone, true);
  Draws draws;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raster::ShadeSpan span;
    for (int k = 0; k < 4; ++k) {
      // Each channel its own offset from the case, so that lanes cannot swap unseen.
      span.colour[k] = c.colour - (k == 0 ? 0 : draws.Below(1 << 16));
      span.dcolour[k] = c.dcolour - (k == 0 ? 0 : draws.Below(8));
    }
    std::vector<std::uint32_t> out(c.count + 4);
    shade(span, out.data(), c.count);
    for (int i = 0; i < c.count; ++i) {
      for (int k = 0; k < 4; ++k) {
        const std::int64_t value = span.colour[k] + std::int64_t{span.dcolour[k]} * i;
        const auto expected =
            static_cast<std::uint32_t>(std::clamp<std::int64_t>(value >> 16, 0, 255));
        ASSERT_EQ(out[i] >> (8 * k) & 255, expected) << "pixel " << i << " channel " << k;
      }
    }
  }
}

// A disc of soft alpha inside a clear ring: clamped and wrapped addressing
// then sample alike, but only clamped draws may skip the clear ends of
// their spans.
SurfacePtr Disc() {
  auto pixmap = CreatePixmap(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int dx = 2 * x - 31, dy = 2 * y - 31;
      const int alpha = std::max(0, 255 - (dx * dx + dy * dy) * 255 / (28 * 28));
      pixmap->WritePixel(x, y, static_cast<std::uint32_t>(alpha) << 24 | 0x3080f0u);
    }
  }
  return std::make_shared<Surface>(*pixmap, true);
}

TEST(SoftwareDeviceSkipTest, SkippingClearSpanEndsChangesNoPixel) {
  struct Case {
    const char* name;
    bool alpha_test;
    int dest_blend;
  };
  const Case cases[] = {{"alpha blend", false, kBlendInvSrcAlpha},
                        {"additive", false, kBlendOne},
                        {"alpha test", true, kBlendZero}};
  const SurfacePtr disc = Disc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixmapPtr frames[2];
    for (const int address : {kTextureClamp, kTextureWrap}) {
      SoftwareDevice device(160, 120, 1);
      device.Clear(0xff204060u);
      device.SetRenderState(RenderState::kAlphaTestEnable, c.alpha_test);
      device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
      device.SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
      device.SetRenderState(RenderState::kDestBlend, c.dest_blend);
      device.SetTextureStageState(0, TextureStageState::kAddress, address);
      device.SetTexture(0, disc);
      // Shrunk, unscaled, stretched and mirrored quads, at quarter pixels.
      const float shapes[][4] = {{3.25f, 4.5f, 19.25f, 20.5f},   {30, 10, 62, 42},
                                 {70.75f, 2.25f, 150, 60},       {5, 50, 85.5f, 115},
                                 {150.5f, 70, 100.25f, 118.75f}, {90, 60, 112, 64}};
      for (const auto& [x0, y0, x1, y1] : shapes) {
        const DeviceVertex quad[4] = {{x0, y0, 0, 0xffffffffu, 0, 0},
                                      {x1, y0, 0, 0xffffffffu, 1, 0},
                                      {x1, y1, 0, 0xffffffffu, 1, 1},
                                      {x0, y1, 0, 0xffffffffu, 0, 1}};
        device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
      }
      // Rotated quads, whose spans cross texel rows: centre, half side, angle.
      const float turned[][4] = {{40, 60, 20, 0.3f}, {120, 40, 33.5f, 2.1f}, {80, 95, 9, 4.0f}};
      for (const auto& [cx, cy, half, angle] : turned) {
        const float c = std::cos(angle) * half, s = std::sin(angle) * half;
        const DeviceVertex quad[4] = {{cx - c + s, cy - s - c, 0, 0xffffffffu, 0, 0},
                                      {cx + c + s, cy + s - c, 0, 0xffffffffu, 1, 0},
                                      {cx + c - s, cy + s + c, 0, 0xffffffffu, 1, 1},
                                      {cx - c - s, cy - s + c, 0, 0xffffffffu, 0, 1}};
        device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
      }
      frames[address == kTextureWrap] = device.ReadFrame();
    }
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x)
        differing += frames[0]->ReadPixel(x, y) != frames[1]->ReadPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace vexel::platform
