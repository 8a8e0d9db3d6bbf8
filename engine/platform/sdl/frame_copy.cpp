#include "engine/platform/sdl/frame_copy.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vexel::platform::sdl {

namespace {

std::uint32_t SwapRedBlue(std::uint32_t pixel) {
  return (pixel & 0xff00ff00u) | (pixel & 0xffu) << 16 | (pixel >> 16 & 0xffu);
}

using Taps = FrameScaler::Taps;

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
std::vector<std::int16_t> AcrossWeights(const Taps& taps) {
  std::vector<std::int16_t> weights(taps.weight.size() * 8);
  for (std::size_t x = 0; x < taps.weight.size(); ++x) {
    const auto w = static_cast<std::int16_t>(taps.weight[x]);
    const auto keep = static_cast<std::int16_t>(256 - w);
    for (int k = 0; k < 4; ++k) weights[x * 8 + k] = keep, weights[x * 8 + 4 + k] = w;
  }
  return weights;
}

using Gathers = FrameScaler::Gathers;

// Eight target pixels x .. x + 7 a group: those whose source pixels all lie
// among the eight from taps.first[x] on, within the row, are filtered by
// the wide step below. Its two gathers put the first and the second source
// pixel of each target pixel in the order x, x + 1, x + 4, x + 5, x + 2,
// x + 3, x + 6, x + 7, which unpacking within lanes turns back into x ..
// x + 3 and x + 4 .. x + 7.
Gathers MakeGathers(const Taps& taps, int source) {
  Gathers gathers;
  const int width = static_cast<int>(taps.first.size());
  const int groups = width / 8;
  gathers.offset.resize(groups);
  gathers.groups.resize(groups);
  for (int group = 0; group < groups; ++group) {
    const int x = group * 8;
    const int base = taps.first[x];
    const bool wide = base + 8 <= source && taps.first[x + 7] + 1 - base < 8;
    gathers.offset[group] = wide ? base * 4 : -1;
    FrameScaler::Gather& gather = gathers.groups[group];
    const int order[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int k = 0; k < 8; ++k) {
      gather.first[k] = taps.first[x + order[k]] - base;
      gather.second[k] = taps.first[x + order[k]] + 1 - base;
      std::fill_n(gather.weight + k * 4, 4, static_cast<std::int16_t>(taps.weight[x + k]));
    }
  }
  return gathers;
}

__m128i WeightsAt(const std::vector<std::int16_t>& weights, int x) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights.data() + x * 8));
}

// Target pixel x of a source row filtered across, each channel times 256,
// in the target's channel order.
template <bool kSwapRedBlue>
inline void ScalePixel(const std::uint8_t* row, const Taps& taps,
                       const std::vector<std::int16_t>& weights, std::uint16_t* out, int x) {
  const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + taps.first[x] * 4));
  const __m128i product =
      _mm_mullo_epi16(_mm_unpacklo_epi8(pair, _mm_setzero_si128()), WeightsAt(weights, x));
  __m128i sum = _mm_add_epi16(product, _mm_srli_si128(product, 8));
  if constexpr (kSwapRedBlue) sum = _mm_shufflelo_epi16(sum, _MM_SHUFFLE(3, 0, 1, 2));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 4), sum);
}

// One source row filtered across, a pixel at a time.
template <bool kSwapRedBlue>
void ScaleAcross(const std::uint8_t* row, const Taps& taps, const std::vector<std::int16_t>& weights,
                 std::uint16_t* out) {
  const int width = static_cast<int>(taps.first.size());
  for (int x = 0; x < width; ++x) ScalePixel<kSwapRedBlue>(row, taps, weights, out, x);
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

#define VEXEL_AVX2 __attribute__((target("avx2")))

VEXEL_AVX2 inline __m256i Load(const void* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Four target pixels from their first and second source pixels, 16-bit
// channels.
VEXEL_AVX2 inline void BlendAcross(__m256i first, __m256i second, const std::int16_t* weight,
                                   std::uint16_t* out) {
  const __m256i turn = _mm256_mullo_epi16(_mm256_sub_epi16(second, first), Load(weight));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_add_epi16(_mm256_slli_epi16(first, 8), turn));
}

// ScaleAcross eight target pixels a step, with the same sums as the step
// above: first * (256 - w) + second * w, written as first * 256 +
// (second - first) * w, which 16-bit lanes give exactly (the sum lies in
// 0 .. 65280, so the products' wrapping cancels). The tables are read
// through plain pointers: the wide stores may alias anything, so the
// vectors' own would be loaded again every step.
template <bool kSwapRedBlue>
VEXEL_AVX2 void ScaleAcrossAvx2(const std::uint8_t* row, const Taps& taps,
                                const std::vector<std::int16_t>& weights, const Gathers& gathers,
                                std::uint16_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,
                                        2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  const int width = static_cast<int>(taps.first.size());
  const int groups = static_cast<int>(gathers.offset.size());
  const int* const offsets = gathers.offset.data();
  const FrameScaler::Gather* const tables = gathers.groups.data();
  for (int group = 0; group < groups; ++group) {
    std::uint16_t* const to = out + group * 32;
    const int offset = offsets[group];
    if (offset < 0) {
      for (int k = 0; k < 8; ++k) ScalePixel<kSwapRedBlue>(row, taps, weights, out, group * 8 + k);
      continue;
    }
    const FrameScaler::Gather& table = tables[group];
    __m256i source = Load(row + offset);
    if constexpr (kSwapRedBlue) source = _mm256_shuffle_epi8(source, swap);
    const __m256i first = _mm256_permutevar8x32_epi32(source, Load(table.first));
    const __m256i second = _mm256_permutevar8x32_epi32(source, Load(table.second));
    BlendAcross(_mm256_unpacklo_epi8(first, zero), _mm256_unpacklo_epi8(second, zero),
                table.weight, to);
    BlendAcross(_mm256_unpackhi_epi8(first, zero), _mm256_unpackhi_epi8(second, zero),
                table.weight + 16, to + 16);
  }
  for (int x = groups * 8; x < width; ++x) ScalePixel<kSwapRedBlue>(row, taps, weights, out, x);
}

// 32 values of BlendDownAvx2 from i on, in order.
VEXEL_AVX2 __m256i BlendDownBlock(const std::uint16_t* upper, const std::uint16_t* lower,
                                  unsigned weight, std::size_t i) {
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i keep = _mm256_set1_epi16(static_cast<short>((256 - weight) << 8));
  const __m256i take = _mm256_set1_epi16(static_cast<short>(weight << 8));
  __m256i halves[2];
  for (int k = 0; k < 2; ++k) {
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i + k * 16));
    const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i + k * 16));
    const __m256i sum = weight == 0     ? u
                        : weight == 256 ? l
                                        : _mm256_add_epi16(_mm256_mulhi_epu16(u, keep),
                                                           _mm256_mulhi_epu16(l, take));
    halves[k] = _mm256_srli_epi16(_mm256_adds_epu16(sum, half), 8);
  }
  // Packing works within lanes: put the quarters back in order.
  const __m256i packed = _mm256_packus_epi16(halves[0], halves[1]);
  return _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
}

// BlendDown 32 values a step: the same sums as the step above. Which
// values take the vector sums and which the scalar tail's (whose rounding
// differs) depends on the row alone, as in BlendDown: the first multiple
// of 16 values by vectors. Those go past the cache, as CopyFrameRows
// stores, from the row's first 32-byte boundary on; the block before it
// and the last one are stored as they are and may overlap their
// neighbours, which get the same bytes.
VEXEL_AVX2 void BlendDownAvx2(const std::uint16_t* upper, const std::uint16_t* lower,
                              unsigned weight, std::size_t values, std::uint8_t* out) {
  const std::size_t vector_values = values / 16 * 16;
  if (vector_values < 32) {
    BlendDown(upper, lower, weight, values, out);
    return;
  }
  std::size_t i = (32 - (reinterpret_cast<std::uintptr_t>(out) & 31)) & 31;
  if (i != 0) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), BlendDownBlock(upper, lower, weight, 0));
  }
  for (; i + 32 <= vector_values; i += 32) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i),
                        BlendDownBlock(upper, lower, weight, i));
  }
  if (i < vector_values) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + vector_values - 32),
                        BlendDownBlock(upper, lower, weight, vector_values - 32));
  }
  if (vector_values < values) {
    BlendDown(upper + vector_values, lower + vector_values, weight, values - vector_values,
              out + vector_values);
  }
}

}  // namespace

void CopyFrameRows(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue) {
  const int width = std::min(source.width, target.width);
  const int height = std::min(source.height, target.height);
  const __m128i low_bytes = _mm_set1_epi32(0xff);
  const __m128i kept = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
    std::uint8_t* to = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    const auto copy_pixel = [&](int x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, from + x * 4, 4);
      if (swap_red_blue) pixel = SwapRedBlue(pixel);
      std::memcpy(to + x * 4, &pixel, 4);
    };
    // Pixels up to the first 16-byte boundary of the row, then whole
    // registers stored past the cache: the window surface is only read
    // again by the display, so filling the cache with it would only evict
    // the frame and the textures.
    int x = 0;
    for (; x < width && (reinterpret_cast<std::uintptr_t>(to + x * 4) & 15) != 0; ++x) {
      copy_pixel(x);
    }
    for (; x + 4 <= width; x += 4) {
      __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x * 4));
      if (swap_red_blue) {
        pixels = _mm_or_si128(_mm_and_si128(pixels, kept),
                              _mm_or_si128(_mm_slli_epi32(_mm_and_si128(pixels, low_bytes), 16),
                                           _mm_and_si128(_mm_srli_epi32(pixels, 16), low_bytes)));
      }
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + x * 4), pixels);
    }
    for (; x < width; ++x) copy_pixel(x);
  }
  _mm_sfence();
}

void FrameScaler::Scale(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue) {
  if (source.width < 2 || source.height < 2 || target.width <= 0 || target.height <= 0) return;
  if (source.width != source_width_ || source.height != source_height_ ||
      target.width != target_width_ || target.height != target_height_) {
    // The taps depend on the sizes alone: made once, not every frame.
    across_ = MakeTaps(source.width, target.width);
    down_ = MakeTaps(source.height, target.height);
    weights_ = AcrossWeights(across_);
    gathers_ = MakeGathers(across_, source.width);
    upper_.assign(static_cast<std::size_t>(target.width) * 4, 0);
    lower_.assign(upper_.size(), 0);
    source_width_ = source.width, source_height_ = source.height;
    target_width_ = target.width, target_height_ = target.height;
  }
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const auto scale_across_avx2 = swap_red_blue ? ScaleAcrossAvx2<true> : ScaleAcrossAvx2<false>;
  const auto scale_across_sse = swap_red_blue ? ScaleAcross<true> : ScaleAcross<false>;
  const auto scale_across = [&](const std::uint8_t* row, std::uint16_t* out) {
    if (avx2) {
      scale_across_avx2(row, across_, weights_, gathers_, out);
    } else {
      scale_across_sse(row, across_, weights_, out);
    }
  };
  const auto blend_down = avx2 ? BlendDownAvx2 : BlendDown;
  const std::size_t row_values = upper_.size();
  // Each source row is filtered across once: consecutive target rows share them.
  int upper_row = -1, lower_row = -1;
  const auto source_row = [&](int y) {
    return source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
  };
  for (int y = 0; y < target.height; ++y) {
    const int first = down_.first[y], second = first + 1;
    if (first == lower_row) {
      std::swap(upper_, lower_);
      std::swap(upper_row, lower_row);
    }
    if (first != upper_row) {
      scale_across(source_row(first), upper_.data());
      upper_row = first;
    }
    if (second != lower_row) {
      scale_across(source_row(second), lower_.data());
      lower_row = second;
    }
    blend_down(upper_.data(), lower_.data(), down_.weight[y], row_values,
               target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
  }
  _mm_sfence();
}

}  // namespace vexel::platform::sdl
