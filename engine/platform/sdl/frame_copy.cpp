#include "engine/platform/sdl/frame_copy.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vexel::platform::sdl {

namespace {

std::uint32_t SwapRedBlue(std::uint32_t pixel) {
  return (pixel & 0xff00ff00u) | (pixel & 0xffu) << 16 | (pixel >> 16 & 0xffu);
}

// For each target position along one axis: the first of the two
// neighbouring source positions it blends, and the second's weight in
// 1/256 (0 to 256: a clamped edge leans wholly on one of them).
struct Taps {
  std::vector<int> first;
  std::vector<std::uint16_t> weight;
};

Taps MakeTaps(int source, int target) {
  Taps taps;
  taps.first.resize(target);
  taps.weight.resize(target);
  const double step = static_cast<double>(source) / target;
  for (int i = 0; i < target; ++i) {
    const double at = (i + 0.5) * step - 0.5;
    const auto fixed = static_cast<long>(std::floor(at * 256.0));
    long whole = fixed >> 8;
    long weight = fixed & 255;
    if (whole < 0) whole = 0, weight = 0;
    if (whole >= source - 1) whole = source - 2, weight = 256;
    taps.first[i] = static_cast<int>(whole);
    taps.weight[i] = static_cast<std::uint16_t>(weight);
  }
  return taps;
}

// Per target column: the weights of both neighbours for all four channels.
std::vector<__m128i> AcrossWeights(const Taps& taps) {
  std::vector<__m128i> weights(taps.weight.size());
  for (std::size_t x = 0; x < weights.size(); ++x) {
    const auto w = static_cast<short>(taps.weight[x]);
    const auto keep = static_cast<short>(256 - w);
    weights[x] = _mm_setr_epi16(keep, keep, keep, keep, w, w, w, w);
  }
  return weights;
}

// One source row filtered across, each channel times 256, in the
// target's channel order.
template <bool kSwapRedBlue>
void ScaleAcross(const std::uint8_t* row, const Taps& taps, const std::vector<__m128i>& weights,
                 std::uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const int width = static_cast<int>(taps.first.size());
  for (int x = 0; x < width; ++x) {
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + taps.first[x] * 4));
    const __m128i product = _mm_mullo_epi16(_mm_unpacklo_epi8(pair, zero), weights[x]);
    __m128i sum = _mm_add_epi16(product, _mm_srli_si128(product, 8));
    if constexpr (kSwapRedBlue) sum = _mm_shufflelo_epi16(sum, _MM_SHUFFLE(3, 0, 1, 2));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 4), sum);
  }
}

// Two filtered rows blended down into 8-bit channels; weight in 1/256.
void BlendDown(const std::uint16_t* upper, const std::uint16_t* lower, unsigned weight,
               std::size_t values, std::uint8_t* out) {
  const __m128i half = _mm_set1_epi16(128);
  const __m128i keep = _mm_set1_epi16(static_cast<short>((256 - weight) << 8));
  const __m128i take = _mm_set1_epi16(static_cast<short>(weight << 8));
  std::size_t i = 0;
  for (; i + 16 <= values; i += 16) {
    __m128i halves[2];
    for (int k = 0; k < 2; ++k) {
      const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i + k * 8));
      const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i + k * 8));
      // Weights of 0 and 256 take one row as it is: 256 << 8 fits no lane.
      const __m128i sum = weight == 0     ? u
                          : weight == 256 ? l
                                          : _mm_add_epi16(_mm_mulhi_epu16(u, keep),
                                                          _mm_mulhi_epu16(l, take));
      halves[k] = _mm_srli_epi16(_mm_adds_epu16(sum, half), 8);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(halves[0], halves[1]));
  }
  for (; i < values; ++i) {
    const unsigned sum = (upper[i] * (256 - weight) + lower[i] * weight) >> 8;
    out[i] = static_cast<std::uint8_t>((sum + 128) >> 8);
  }
}

}  // namespace

void CopyFrameRows(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue) {
  const int width = std::min(source.width, target.width);
  const int height = std::min(source.height, target.height);
  const auto row_bytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
    std::uint8_t* to = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    if (!swap_red_blue) {
      std::memcpy(to, from, row_bytes);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, from + x * 4, 4);
      pixel = SwapRedBlue(pixel);
      std::memcpy(to + x * 4, &pixel, 4);
    }
  }
}

void ScaleFrameRows(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue) {
  if (source.width < 2 || source.height < 2 || target.width <= 0 || target.height <= 0) return;
  const Taps across = MakeTaps(source.width, target.width);
  const Taps down = MakeTaps(source.height, target.height);
  const std::vector<__m128i> weights = AcrossWeights(across);
  const auto row_values = static_cast<std::size_t>(target.width) * 4;
  // Each source row is filtered across once: consecutive target rows share them.
  std::vector<std::uint16_t> upper(row_values), lower(row_values);
  int upper_row = -1, lower_row = -1;
  const auto scale_across = swap_red_blue ? ScaleAcross<true> : ScaleAcross<false>;
  const auto source_row = [&](int y) {
    return source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
  };
  for (int y = 0; y < target.height; ++y) {
    const int first = down.first[y], second = first + 1;
    if (first == lower_row) {
      std::swap(upper, lower);
      std::swap(upper_row, lower_row);
    }
    if (first != upper_row) {
      scale_across(source_row(first), across, weights, upper.data());
      upper_row = first;
    }
    if (second != lower_row) {
      scale_across(source_row(second), across, weights, lower.data());
      lower_row = second;
    }
    BlendDown(upper.data(), lower.data(), down.weight[y], row_values,
              target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
  }
}

}  // namespace vexel::platform::sdl
