// The AVX2 steps of the software device's span kernels, shared by the
// kernels that shade into a row (software_raster.cpp) and those that shade
// and blend straight into the frame (span_fills.cpp), so that both give the
// same pixels: the same fixed-point steps, in the same order, with the
// same roundings as the SSE2 kernels. Internal to the software device.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/software/software_device.h"
#include "engine/platform/software/software_raster.h"

#define VEXEL_AVX2 __attribute__((target("avx2")))

namespace vexel::platform::raster::wide {


VEXEL_AVX2 inline __m256i Div255x16(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

VEXEL_AVX2 inline __m256i MulDiv255x16(__m256i a, __m256i b) {
  return Div255x16(_mm256_mullo_epi16(a, b));
}

// (a * (256 - w) + b * w + 128) >> 8 per 16-bit lane, for a weight w of
// 0..255 given as w * 128 (see Weight). That is a + ((b - a) * w + 128) >> 8,
// the shift rounding down, and the rounding multiply gives the shifted
// product in one step: (d * w * 128 + 2^14) >> 15 is the same quotient.
VEXEL_AVX2 inline __m256i Lerp(__m256i a, __m256i b, __m256i w) {
  return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w));
}

// A weight of 0..255 as Lerp takes it.
VEXEL_AVX2 inline __m256i Weight(int w) { return _mm256_set1_epi16(static_cast<short>(w << 7)); }

// Two texel pairs, a's in the low half and b's in the high half, as 16-bit
// lanes: b's loaded into every quarter and blended over the high half, so
// that a widening within each half is the one shuffle.
VEXEL_AVX2 inline __m256i LoadPairs(const std::uint32_t* a, const std::uint32_t* b) {
  long long high;
  std::memcpy(&high, b, sizeof high);
  const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
  const __m256i bytes =
      _mm256_blend_epi32(_mm256_zextsi128_si256(low), _mm256_set1_epi64x(high), 0xf0);
  return _mm256_unpacklo_epi8(bytes, _mm256_setzero_si256());
}

// The fraction (bits 8..15 of s) of pixels 0, 1 | 2, 3 over four 16-bit
// lanes each as Lerp's weights, for the horizontal step.
VEXEL_AVX2 inline __m256i HorizontalFractions(__m128i s) {
  const char z = -128;
  const __m256i order = _mm256_setr_epi8(z, 1, z, 1, z, 1, z, 1, z, 5, z, 5, z, 5, z, 5,  //
                                         z, 9, z, 9, z, 9, z, 9, z, 13, z, 13, z, 13, z, 13);
  return _mm256_srli_epi16(_mm256_shuffle_epi8(_mm256_broadcastsi128_si256(s), order), 1);
}

template <ColourOp kOp>
VEXEL_AVX2 inline __m256i ApplyOpx16(__m256i texel, __m256i colour) {
  if constexpr (kOp == ColourOp::kNone) {
    return texel;
  } else if constexpr (kOp == ColourOp::kModulate) {
    return MulDiv255x16(texel, colour);
  } else {
    const __m256i product = MulDiv255x16(texel, colour);
    const __m256i sum = _mm256_sub_epi16(_mm256_add_epi16(texel, colour), product);
    return _mm256_blend_epi16(sum, product, 0x88);  // alpha still modulates
  }
}

// The last few (1 to 7) of eight packed pixels, at most three past them
// written.
VEXEL_AVX2 inline void StoreLast(std::uint32_t* out, __m256i pixels, int left) {
  if (left > 4) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(pixels));
  }
}

// Coordinates of pixels first .. first + 3, the ones past the span's last
// pixel held at the last, so no sample strays outside the surface.
VEXEL_AVX2 inline __m128i Coordinates(std::int32_t start, std::int32_t step, int first, int count) {
  const __m128i lanes = _mm_min_epi32(_mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3)),
                                      _mm_set1_epi32(count - 1));
  return _mm_add_epi32(_mm_set1_epi32(start), _mm_mullo_epi32(lanes, _mm_set1_epi32(step)));
}

VEXEL_AVX2 inline __m256i FlatColour(const ShadeSpan& span) {
  return _mm256_setr_epi16(
      static_cast<short>(span.colour[0] >> 16), static_cast<short>(span.colour[1] >> 16),
      static_cast<short>(span.colour[2] >> 16), static_cast<short>(span.colour[3] >> 16),
      static_cast<short>(span.colour[0] >> 16), static_cast<short>(span.colour[1] >> 16),
      static_cast<short>(span.colour[2] >> 16), static_cast<short>(span.colour[3] >> 16),
      static_cast<short>(span.colour[0] >> 16), static_cast<short>(span.colour[1] >> 16),
      static_cast<short>(span.colour[2] >> 16), static_cast<short>(span.colour[3] >> 16),
      static_cast<short>(span.colour[0] >> 16), static_cast<short>(span.colour[1] >> 16),
      static_cast<short>(span.colour[2] >> 16), static_cast<short>(span.colour[3] >> 16));
}

// Past two texels a pixel, merging every column costs more than it saves,
// and four pixels would reach past eight merged texels.
constexpr std::int32_t kLevelStepLimit = 2 << 16;

// Four pixels of a merged row (see ShadeLevelRow), s their coordinates.
// Four pixels reach over seven columns at most, so one load of eight
// merged texels holds every pair they need. Columns run one way along the
// span, so the least is the first pixel's going forward, else the last's.
template <bool kForward>
VEXEL_AVX2 inline __m256i SampleMerged4(const std::uint32_t* row, __m128i s) {
  const __m128i x = _mm_srai_epi32(s, 16);
  const __m128i least = _mm_shuffle_epi32(x, kForward ? 0x00 : 0xff);
  const __m256i texels =
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + _mm_cvtsi128_si32(least)));
  const __m128i left = _mm_sub_epi32(x, least);
  const __m128i right = _mm_add_epi32(left, _mm_set1_epi32(1));
  const __m128i left_texels = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(texels, _mm256_zextsi128_si256(left)));
  const __m128i right_texels = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(texels, _mm256_zextsi128_si256(right)));
  return Lerp(_mm256_cvtepu8_epi16(left_texels), _mm256_cvtepu8_epi16(right_texels),
              HorizontalFractions(s));
}

// Eight pixels of a merged row whose columns lie within eight of each
// other, as spans moving at most kNarrowStep a pixel do: one load holds
// their left texels and one a column on their right ones.
constexpr std::int32_t kNarrowStep = 65536;

// The fractions (bits 8..15 of s) of pixels 0, 1 | 4, 5 (pair 0) or
// 2, 3 | 6, 7 (pair 1) of eight, over four 16-bit lanes each, as Lerp's
// weights: each half of s shuffled within itself.
VEXEL_AVX2 inline __m256i PairFractions(__m256i s, int pair) {
  const char z = -128;
  const auto a = static_cast<char>(pair * 8 + 1), b = static_cast<char>(pair * 8 + 5);
  const __m256i order = _mm256_setr_epi8(z, a, z, a, z, a, z, a, z, b, z, b, z, b, z, b,  //
                                         z, a, z, a, z, a, z, a, z, b, z, b, z, b, z, b);
  return _mm256_srli_epi16(_mm256_shuffle_epi8(s, order), 1);
}

// The fraction (bits 8..15 of t) of pixel p | p + 4 of eight over each
// half's 16-bit lanes, as Lerp's weights.
VEXEL_AVX2 inline __m256i RowFractions(__m256i t, int p) {
  const auto a = static_cast<char>(p * 4 + 1), z = static_cast<char>(-128);
  const __m256i order = _mm256_setr_epi8(z, a, z, a, z, a, z, a, z, a, z, a, z, a, z, a,  //
                                         z, a, z, a, z, a, z, a, z, a, z, a, z, a, z, a);
  return _mm256_srli_epi16(_mm256_shuffle_epi8(t, order), 1);
}

// Coordinates of pixels first .. first + 7, the ones past the span's last
// pixel held at the last, so no sample strays outside the surface.
VEXEL_AVX2 inline __m256i Coordinates8(std::int32_t start, std::int32_t step, int first,
                                       int count) {
  const __m256i lanes =
      _mm256_min_epi32(_mm256_add_epi32(_mm256_set1_epi32(first),
                                        _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)),
                       _mm256_set1_epi32(count - 1));
  return _mm256_add_epi32(_mm256_set1_epi32(start),
                          _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step)));
}

// Eight bilinear samples of a span within the surface's border, s and t
// the coordinates of its pixels, in the order of SampleMerged8 (below):
// the pairs of texel rows of pixels p | p + 4 share a register, so that
// their weights come from shuffling each half of t within itself.
VEXEL_AVX2 inline void SampleInside8(const std::uint32_t* texels, int stride, __m256i s,
                                     __m256i t, __m256i& first, __m256i& second) {
  // Both indices lie in -1 .. 32767 inside the border, so each pixel's
  // column and row share a 32-bit lane and one multiply-add finds its texel.
  const __m256i xy = _mm256_blend_epi16(_mm256_srai_epi32(s, 16),
                                        _mm256_and_si256(t, _mm256_set1_epi32(-65536)), 0xaa);
  const auto weights = static_cast<int>((static_cast<unsigned>(stride) << 16) | 1u);
  const __m256i at = _mm256_madd_epi16(xy, _mm256_set1_epi32(weights));
  const __m128i low = _mm256_castsi256_si128(at), high = _mm256_extracti128_si256(at, 1);
  const std::uint32_t* p[8] = {
      texels + _mm_cvtsi128_si32(low),     texels + _mm_extract_epi32(low, 1),
      texels + _mm_extract_epi32(low, 2),  texels + _mm_extract_epi32(low, 3),
      texels + _mm_cvtsi128_si32(high),    texels + _mm_extract_epi32(high, 1),
      texels + _mm_extract_epi32(high, 2), texels + _mm_extract_epi32(high, 3)};
  // A turned image's next frame row samples mostly the texel row below
  // these two, from memory the caches have lost since the last frame and
  // the processor's own prefetching finds only a few texels into each row:
  // asked for now, it is at hand by then.
  _mm_prefetch(reinterpret_cast<const char*>(p[0] + 2 * stride), _MM_HINT_T0);
  __m256i rows[4];
  for (int k = 0; k < 4; ++k) {
    rows[k] = Lerp(LoadPairs(p[k], p[k + 4]), LoadPairs(p[k] + stride, p[k + 4] + stride),
                   RowFractions(t, k));
  }
  first = Lerp(_mm256_unpacklo_epi64(rows[0], rows[1]), _mm256_unpackhi_epi64(rows[0], rows[1]),
               PairFractions(s, 0));
  second = Lerp(_mm256_unpacklo_epi64(rows[2], rows[3]), _mm256_unpackhi_epi64(rows[2], rows[3]),
                PairFractions(s, 1));
}

// The pixels come as 0, 1 | 4, 5 in first and 2, 3 | 6, 7 in second, the
// order in which each half of a register widens within itself, and which
// packs back to the eight in order.
template <bool kForward>
VEXEL_AVX2 inline void SampleMerged8(const std::uint32_t* row, __m256i s, __m256i& first,
                                     __m256i& second) {
  const __m256i x = _mm256_srai_epi32(s, 16);
  const int least = kForward ? _mm256_cvtsi256_si32(x) : _mm256_extract_epi32(x, 7);
  const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + least));
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + least + 1));
  const __m256i left = _mm256_sub_epi32(x, _mm256_set1_epi32(least));
  const __m256i left_texels = _mm256_permutevar8x32_epi32(texels, left);
  const __m256i right_texels = _mm256_permutevar8x32_epi32(next, left);
  const __m256i zero = _mm256_setzero_si256();
  first = Lerp(_mm256_unpacklo_epi8(left_texels, zero), _mm256_unpacklo_epi8(right_texels, zero),
               PairFractions(s, 0));
  second = Lerp(_mm256_unpackhi_epi8(left_texels, zero), _mm256_unpackhi_epi8(right_texels, zero),
                PairFractions(s, 1));
}


// Where a wide kernel's pixels go, eight packed pixels at a time, in
// order: Put takes eight, PutLast the last 1 to 7 of eight. ShadeTo
// stores them in a row, which may take up to three past the last; the
// fills of span_fills.cpp blend them into the frame instead.
struct ShadeTo {
  std::uint32_t* out;
  VEXEL_AVX2 void Put(int i, __m256i pixels) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
  }
  VEXEL_AVX2 void PutLast(int i, __m256i pixels, int left) const {
    StoreLast(out + i, pixels, left);
  }
};

// Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7 as 16-bit lanes (the order in which
// each half of a register widens within itself) packed back in order.
VEXEL_AVX2 inline __m256i Pack8(__m256i first, __m256i second) {
  return _mm256_packus_epi16(first, second);
}

// Pixels 0 .. 3 and 4 .. 7 as 16-bit lanes, packed in order.
VEXEL_AVX2 inline __m256i PackQuads(__m256i first, __m256i second) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xd8);
}

// The pixels of a span across a merged row, eight a step.
template <ColourOp kOp, bool kForward, typename Sink>
VEXEL_AVX2 inline void StepMerged(const ShadeSpan& span, const std::uint32_t* row,
                                  const Sink& sink, int count) {
  const std::int32_t s0 = span.s, ds = span.ds;
  const __m256i colour = FlatColour(span);
  int i = 0;
  if (ds >= -kNarrowStep && ds <= kNarrowStep) {
    const auto step = static_cast<std::uint32_t>(ds);
    __m256i s = _mm256_add_epi32(
        _mm256_set1_epi32(s0),
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(ds)));
    const __m256i step8 = _mm256_set1_epi32(static_cast<std::int32_t>(step * 8));
    __m256i first, second;
    for (; i + 8 <= count; i += 8) {
      SampleMerged8<kForward>(row, s, first, second);
      sink.Put(i, Pack8(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)));
      s = _mm256_add_epi32(s, step8);
    }
    if (i == count) return;
    // The last few in one step, their coordinates held at the last pixel's,
    // so that they reach over fewer columns still.
    SampleMerged8<kForward>(row, Coordinates8(s0, ds, i, count), first, second);
    sink.PutLast(i, Pack8(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)),
                 count - i);
    return;
  }
  __m128i s = Coordinates(s0, ds, 0, count);
  const __m128i step = _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint32_t>(ds) * 4));
  for (; i + 8 <= count; i += 8) {
    const __m256i first = ApplyOpx16<kOp>(SampleMerged4<kForward>(row, s), colour);
    s = _mm_add_epi32(s, step);
    sink.Put(i, PackQuads(first, ApplyOpx16<kOp>(SampleMerged4<kForward>(row, s), colour)));
    s = _mm_add_epi32(s, step);
  }
  if (i == count) return;
  const __m256i first =
      ApplyOpx16<kOp>(SampleMerged4<kForward>(row, Coordinates(s0, ds, i, count)), colour);
  const __m256i second =
      count - i > 4
          ? ApplyOpx16<kOp>(SampleMerged4<kForward>(row, Coordinates(s0, ds, i + 4, count)),
                            colour)
          : first;
  sink.PutLast(i, PackQuads(first, second), count - i);
}

// The texels of the row below bottom's: an unrotated quad's next frame
// row merges them, drawn at its own size or a little larger, and the
// caches have lost them since the last frame (see SampleInside8).
VEXEL_AVX2 inline void FetchRowBelow(const std::uint32_t* bottom, int stride) {
  _mm_prefetch(reinterpret_cast<const char*>(bottom + stride), _MM_HINT_T0);
}

// Eight pixels from eight texels of two texel rows, merged by fy. Each
// half of a register widened within itself (texels 0, 1 | 4, 5 and
// 2, 3 | 6, 7) packs back in order, with no shuffle across the halves.
template <ColourOp kOp>
VEXEL_AVX2 inline __m256i MergeColumns8(const std::uint32_t* top, const std::uint32_t* bottom,
                                        __m256i fy, __m256i colour) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
  const __m256i low = Lerp(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), fy);
  const __m256i high = Lerp(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), fy);
  return Pack8(ApplyOpx16<kOp>(low, colour), ApplyOpx16<kOp>(high, colour));
}

// A span that moves one texel a pixel from a whole texel column: each
// pixel is its column merged vertically, as Lerp with a weight of 0 gives
// its first value as it is, and a merge lies between its two texels, so
// packing it to a byte and widening it again changes nothing. Hence no
// merged row: the pixels come straight from the two texel rows. Texels
// are read no further than the merging would read them, and the lanes
// past the span's last pixel repeat it, as StepMerged's do.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 inline void LevelColumns(const ShadeSpan& span, const Sink& sink, int count) {
  const std::uint32_t* top = span.texels + (span.t >> 16) * span.stride + (span.s >> 16);
  const std::uint32_t* bottom = top + span.stride;
  const __m256i fy = Weight((span.t >> 8) & 255);
  const __m256i colour = FlatColour(span);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    FetchRowBelow(bottom + i, span.stride);
    sink.Put(i, MergeColumns8<kOp>(top + i, bottom + i, fy, colour));
  }
  if (i == count) return;
  FetchRowBelow(bottom + i, span.stride);
  const __m256i held = _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                        _mm256_set1_epi32(count - i - 1));
  sink.PutLast(
      i, _mm256_permutevar8x32_epi32(MergeColumns8<kOp>(top + i, bottom + i, fy, colour), held),
      count - i);
}

// Eight pixels that move one texel a pixel, from texel columns 0 .. 8 of
// two rows: each column merged by fy, then each pair of neighbouring
// merges by fx. A merge lies between its two texels, so it is the merged
// row's texel unpacked again, and the pixels are LevelRow's.
template <ColourOp kOp>
VEXEL_AVX2 inline __m256i ByOne8(const std::uint32_t* top, const std::uint32_t* bottom,
                                 __m256i fx, __m256i fy, __m256i colour) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 1));
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 1));
  const __m256i left_low = Lerp(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(c, zero), fy);
  const __m256i right_low = Lerp(_mm256_unpacklo_epi8(b, zero), _mm256_unpacklo_epi8(d, zero), fy);
  const __m256i left_high = Lerp(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(c, zero), fy);
  const __m256i right_high =
      Lerp(_mm256_unpackhi_epi8(b, zero), _mm256_unpackhi_epi8(d, zero), fy);
  return Pack8(ApplyOpx16<kOp>(Lerp(left_low, right_low, fx), colour),
               ApplyOpx16<kOp>(Lerp(left_high, right_high, fx), colour));
}

// A span that moves one texel a pixel (a quad drawn at its own size):
// every pixel has the same fractions, so the pixels come straight from
// plain loads of the two texel rows, with no merged row. Storing that row
// and reading it back at once, a texel on, costs more than the merges it
// saves: the processor cannot forward a load from two stores. The last
// step reads up to seven texels past those the merging would read, which
// only lanes past the last pixel take; past the bottom border row they lie in
// the eight texels a surface keeps after its last row.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 inline void LevelByOne(const ShadeSpan& span, const Sink& sink, int count) {
  const std::uint32_t* top = span.texels + (span.t >> 16) * span.stride + (span.s >> 16);
  const std::uint32_t* bottom = top + span.stride;
  const __m256i fy = Weight((span.t >> 8) & 255), fx = Weight((span.s >> 8) & 255);
  const __m256i colour = FlatColour(span);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    FetchRowBelow(bottom + i, span.stride);
    sink.Put(i, ByOne8<kOp>(top + i, bottom + i, fx, fy, colour));
  }
  if (i == count) return;
  FetchRowBelow(bottom + i, span.stride);
  sink.PutLast(i, ByOne8<kOp>(top + i, bottom + i, fx, fy, colour), count - i);
}

// A span that stays on one pair of texel rows (an unrotated quad): each
// texel column is merged vertically once, into a row of its own, and the
// pixels only step across it. The span moves at most kLevelStepLimit a pixel.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 void LevelRow(const ShadeSpan& span, const Sink& sink, int count) {
  const std::int32_t s0 = span.s, ds = span.ds;
  if (ds == 65536) {
    if ((s0 & 0xff00) == 0) {
      LevelColumns<kOp>(span, sink, count);
    } else {
      LevelByOne<kOp>(span, sink, count);
    }
    return;
  }
  const std::int32_t s_last = s0 + ds * (count - 1);
  const int column_first = std::min(s0, s_last) >> 16;
  const int columns = (std::max(s0, s_last) >> 16) - column_first + 2;
  // Grown only, never shrunk: growing fills with zeros, which costs more
  // than the merging itself.
  thread_local std::vector<std::uint32_t> merged;
  if (merged.size() < static_cast<std::size_t>(columns) + 8) merged.resize(columns + 8);
  const std::uint32_t* top = span.texels + (span.t >> 16) * span.stride + column_first;
  const std::uint32_t* bottom = top + span.stride;
  const __m256i fy = Weight((span.t >> 8) & 255);
  std::uint32_t* merging = merged.data();
  // Eight columns a step; the surface has slack past its last texel for
  // the overrun.
  const __m256i no_colour = _mm256_setzero_si256();
  for (int k = 0; k < columns; k += 8) {
    FetchRowBelow(bottom + k, span.stride);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(merging + k),
                        MergeColumns8<ColourOp::kNone>(top + k, bottom + k, fy, no_colour));
  }
  const std::uint32_t* row = merging - column_first;
  if (ds >= 0) {
    StepMerged<kOp, true>(span, row, sink, count);
  } else {
    StepMerged<kOp, false>(span, row, sink, count);
  }
}

// Whether InsideFlat takes the span: wider surfaces than its multiply-add
// indexes go the general way (rows fit, as 16.16 coordinates reach no
// further than 32767), unless the span stays on one pair of rows.
inline bool InsideFlatTakes(const ShadeSpan& span) {
  return (span.dt == 0 && span.ds >= -kLevelStepLimit && span.ds <= kLevelStepLimit) ||
         span.stride <= 32767;
}

// Whether InsideDown takes the span: one column, about a texel a pixel
// down it.
constexpr std::int32_t kDownSlack = 4096;
inline bool InsideDownTakes(const ShadeSpan& span) {
  return span.ds == 0 && span.dt >= 65536 - kDownSlack && span.dt <= 65536 + kDownSlack;
}

// A span down one texel column about a texel a pixel, not quite one or not
// on the texels' centres (a rippled image), as SampleInside8 samples it.
// Where eight pixels sample eight rows in turn, each pixel's lower row is
// the next one's upper, so nine loads of a texel pair fetch what sixteen
// would; and the column's fraction is the same for every pixel. Steps
// whose rows do not follow so go the general way, as does the last.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 void InsideDown(const ShadeSpan& span, const Sink& sink, int count) {
  const std::uint32_t* texels = span.texels;
  const std::uint32_t* column = texels + (span.s >> 16);
  const int stride = span.stride;
  const std::int32_t t0 = span.t, dt = span.dt;
  const __m256i colour = FlatColour(span);
  const __m256i s = _mm256_set1_epi32(span.s);
  const __m256i fx = PairFractions(s, 0);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i t = Coordinates8(t0, dt, 0, count);
  const __m256i t_step =
      _mm256_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint32_t>(dt) * 8));
  __m256i first, second;
  int i = 0;
  for (; i + 8 <= count; i += 8, t = _mm256_add_epi32(t, t_step)) {
    const __m256i y = _mm256_srai_epi32(t, 16);
    const int y0 = _mm256_cvtsi256_si32(y);
    const __m256i in_turn = _mm256_cmpeq_epi32(y, _mm256_add_epi32(_mm256_set1_epi32(y0), lanes));
    if (_mm256_movemask_epi8(in_turn) != -1) {
      SampleInside8(texels, stride, s, t, first, second);
    } else {
      const std::uint32_t* row = column + y0 * stride;
      __m256i pairs[5];
      for (int k = 0; k < 5; ++k) pairs[k] = LoadPairs(row + k * stride, row + (k + 4) * stride);
      __m256i rows[4];
      for (int k = 0; k < 4; ++k) rows[k] = Lerp(pairs[k], pairs[k + 1], RowFractions(t, k));
      first = Lerp(_mm256_unpacklo_epi64(rows[0], rows[1]),
                   _mm256_unpackhi_epi64(rows[0], rows[1]), fx);
      second = Lerp(_mm256_unpacklo_epi64(rows[2], rows[3]),
                    _mm256_unpackhi_epi64(rows[2], rows[3]), fx);
    }
    sink.Put(i, Pack8(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)));
  }
  if (i == count) return;
  SampleInside8(texels, stride, s, Coordinates8(t0, dt, i, count), first, second);
  sink.PutLast(i, Pack8(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)),
               count - i);
}

// Bilinear samples of a span within the surface's border, under one colour,
// where InsideFlatTakes it.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 void InsideFlat(const ShadeSpan& span, const Sink& sink, int count) {
  if (span.dt == 0 && span.ds >= -kLevelStepLimit && span.ds <= kLevelStepLimit) {
    LevelRow<kOp>(span, sink, count);
    return;
  }
  if (InsideDownTakes(span)) {
    InsideDown<kOp>(span, sink, count);
    return;
  }
  const std::uint32_t* texels = span.texels;
  const int stride = span.stride;
  const std::int32_t s0 = span.s, t0 = span.t, ds = span.ds, dt = span.dt;
  const __m256i colour = FlatColour(span);
  __m256i s = Coordinates8(s0, ds, 0, count), t = Coordinates8(t0, dt, 0, count);
  const auto s8 = static_cast<std::int32_t>(static_cast<std::uint32_t>(ds) * 8);
  const auto t8 = static_cast<std::int32_t>(static_cast<std::uint32_t>(dt) * 8);
  const __m256i s_step = _mm256_set1_epi32(s8), t_step = _mm256_set1_epi32(t8);
  __m256i first, second;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    SampleInside8(texels, stride, s, t, first, second);
    sink.Put(i, Pack8(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)));
    s = _mm256_add_epi32(s, s_step);
    t = _mm256_add_epi32(t, t_step);
  }
  if (i == count) return;
  // The last few in one step.
  SampleInside8(texels, stride, Coordinates8(s0, ds, i, count), Coordinates8(t0, dt, i, count),
                first, second);
  sink.PutLast(i, Pack8(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)),
               count - i);
}

// Eight pixels of a wrapped span down a column (see ShadeColumnWide),
// from the column laid out as a row: texels first .. first + 7 over
// first + 1 .. first + 8, blended by fy, then put in the lane order given.
template <ColourOp kOp>
VEXEL_AVX2 inline __m256i SampleColumn8(const std::uint32_t* first, __m256i fy, __m256i colour,
                                        __m256i order) {
  const __m256i top = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
  const __m256i bottom = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 1));
  const __m256i low = Lerp(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(top)),
                           _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bottom)), fy);
  const __m256i high = Lerp(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(top, 1)),
                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bottom, 1)), fy);
  return _mm256_permutevar8x32_epi32(
      _mm256_packus_epi16(ApplyOpx16<kOp>(low, colour), ApplyOpx16<kOp>(high, colour)), order);
}


// ShadeColumn's pixels for wrapped spans, read along the column laid out
// as a row (Surface::Columns) instead of a surface row apart: eight pixels
// a step from contiguous loads. The row repeats its first texels after its
// last, so a step that starts anywhere in it reads on over the wrap. Up
// the column, a step reads on from seven texels above its first pixel and
// reverses its pixels.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 void ColumnWide(const ShadeSpan& span, const Sink& sink, int count) {
  const std::uint32_t* column =
      span.columns + ((span.s >> 16) & span.width_mask) * span.column_stride;
  const int y = span.t >> 16, mask = span.height_mask;
  const bool up = span.dt < 0;
  const __m256i fy = Weight((span.t >> 8) & 255);
  const __m256i colour = FlatColour(span);
  // The packs interleave the two halves' pixels as 0, 1, 4, 5, 2, 3, 6, 7.
  const __m256i order =
      up ? _mm256_setr_epi32(7, 6, 3, 2, 5, 4, 1, 0) : _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
  auto first = [&](int i) { return column + ((up ? y - i - 7 : y + i) & mask); };
  int i = 0;
  for (; i + 8 <= count; i += 8) sink.Put(i, SampleColumn8<kOp>(first(i), fy, colour, order));
  if (i == count) return;
  sink.PutLast(i, SampleColumn8<kOp>(first(i), fy, colour, order), count - i);
}

template <int kFactor>
VEXEL_AVX2 inline __m256i Factorx16(__m256i source, __m256i dest) {
  if constexpr (kFactor == kBlendSrcColor) {
    return source;
  } else if constexpr (kFactor == kBlendSrcAlpha || kFactor == kBlendInvSrcAlpha) {
    // Each pixel's alpha over its four lanes, in one shuffle of bytes.
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,
                                            6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i alpha = _mm256_shuffle_epi8(source, spread);
    if constexpr (kFactor == kBlendSrcAlpha) return alpha;
    return _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  } else {
    static_assert(kFactor == kBlendInvDestColor);
    return _mm256_sub_epi16(_mm256_set1_epi16(255), dest);
  }
}

template <int kFactor>
VEXEL_AVX2 inline __m256i Weightedx16(__m256i value, __m256i source, __m256i dest) {
  if constexpr (kFactor == kBlendZero) {
    return _mm256_setzero_si256();
  } else if constexpr (kFactor == kBlendOne) {
    return value;
  } else {
    return MulDiv255x16(value, Factorx16<kFactor>(source, dest));
  }
}

template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 inline __m256i Blend8(__m256i src, __m256i dst) {
  __m256i result = src;
  if constexpr (kBlend) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s_lo = _mm256_unpacklo_epi8(src, zero), s_hi = _mm256_unpackhi_epi8(src, zero);
    const __m256i d_lo = _mm256_unpacklo_epi8(dst, zero), d_hi = _mm256_unpackhi_epi8(dst, zero);
    const __m256i lo = _mm256_adds_epu16(Weightedx16<kSource>(s_lo, s_lo, d_lo),
                                         Weightedx16<kDest>(d_lo, s_lo, d_lo));
    const __m256i hi = _mm256_adds_epu16(Weightedx16<kSource>(s_hi, s_hi, d_hi),
                                         Weightedx16<kDest>(d_hi, s_hi, d_hi));
    result = _mm256_packus_epi16(lo, hi);
  }
  if constexpr (kAlphaTest) {
    const __m256i dropped =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(128), _mm256_srli_epi32(src, 24));
    result = _mm256_blendv_epi8(result, dst, dropped);
  }
  return result;
}

// Whether the blend is "over": source alpha and its inverse.
constexpr bool Over(bool blend, int source, int dest) {
  return blend && source == kBlendSrcAlpha && dest == kBlendInvSrcAlpha;
}

// Eight packed pixels blended into the eight at target. Over the frame,
// eight opaque pixels come out as they are and eight clear ones leave it
// as it is: the blend's own roundings give exactly that, so those runs
// skip it.
template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 inline void BlendStep(__m256i src, std::uint32_t* target) {
  if constexpr (Over(kBlend, kSource, kDest)) {
    constexpr int kAlphas = static_cast<int>(0x88888888u);
    const int opaque =
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(src, _mm256_set1_epi8(-1))) & kAlphas;
    if (opaque == kAlphas) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(target), src);
      return;
    }
    const int clear =
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(src, _mm256_setzero_si256())) & kAlphas;
    if (clear == kAlphas) return;
  }
  const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(target),
                      Blend8<kBlend, kSource, kDest, kAlphaTest>(src, dst));
}

// SpanInside's bounds on a surface's 16.16 coordinates: a sample's index
// a >> 16 lies within lo .. hi just where lo * 65536 <= a < (hi + 1) * 65536.
struct InsideBounds {
  // The least coordinate inside and the first past it, across and down.
  std::int64_t s_low, s_past, t_low, t_past;
};

inline InsideBounds BoundsInside(int width, int height, bool filtered, bool wrap) {
  const std::int64_t low = wrap ? 0 : -1;
  const std::int64_t x_high = (filtered ? width - 1 : width) - (wrap ? 1 : 0);
  const std::int64_t y_high = (filtered ? height - 1 : height) - (wrap ? 1 : 0);
  return {low * 65536, (x_high + 1) * 65536, low * 65536, (y_high + 1) * 65536};
}

// All ones in the 64-bit lanes of the four spans that start at from and
// run on steps steps of step to below low or to past.
VEXEL_AVX2 inline __m256i OutsideQuad(__m128i from, __m128i steps, std::int32_t step,
                                      std::int64_t low, std::int64_t past) {
  const __m256i a = _mm256_cvtepi32_epi64(from);
  const __m256i b = _mm256_add_epi64(
      a, _mm256_mul_epi32(_mm256_cvtepi32_epi64(steps), _mm256_set1_epi64x(step)));
  const __m256i least = _mm256_set1_epi64x(low), last = _mm256_set1_epi64x(past - 1);
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpgt_epi64(least, a), _mm256_cmpgt_epi64(least, b)),
      _mm256_or_si256(_mm256_cmpgt_epi64(a, last), _mm256_cmpgt_epi64(b, last)));
}

// SpanInside of four spans that share their steps and surface, span r
// starting at lane r of s and t and running steps (its count less one)
// more pixels: bit r set where span r is inside.
VEXEL_AVX2 inline int InsideQuad(__m128i s, __m128i t, __m128i steps, std::int32_t ds,
                                 std::int32_t dt, const InsideBounds& bounds) {
  const __m256i outside =
      _mm256_or_si256(OutsideQuad(s, steps, ds, bounds.s_low, bounds.s_past),
                      OutsideQuad(t, steps, dt, bounds.t_low, bounds.t_past));
  return ~_mm256_movemask_pd(_mm256_castsi256_pd(outside)) & 15;
}

// Which of eight lanes hold the first left pixels.
VEXEL_AVX2 inline __m256i FirstLanes(int left) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The first left (1 to 7) of eight packed pixels blended into target
// through a mask, which neither reads nor writes the lanes past them.
template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 inline void BlendLast(__m256i src, std::uint32_t* target, int left) {
  const __m256i lanes = FirstLanes(left);
  auto* at = reinterpret_cast<int*>(target);
  _mm256_maskstore_epi32(
      at, lanes, Blend8<kBlend, kSource, kDest, kAlphaTest>(src, _mm256_maskload_epi32(at, lanes)));
}

// The first left (1 to 7) of eight packed pixels blended into target,
// whose eight pixels may all be written: the lanes past left get their
// own pixels back, in one store of all eight, which costs less than a
// masked one and waits on no store before it to the pixels past the
// last. Lanes past left count as clear, so that eight clear lanes skip
// the blend as BlendStep's do.
template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 inline void BlendRoom(__m256i src, std::uint32_t* target, int left) {
  const __m256i lanes = FirstLanes(left);
  if constexpr (Over(kBlend, kSource, kDest)) {
    constexpr int kAlphas = static_cast<int>(0x88888888u);
    const int clear = _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(src, lanes),
                                                             _mm256_setzero_si256())) &
                      kAlphas;
    if (clear == kAlphas) return;
  }
  auto* at = reinterpret_cast<__m256i*>(target);
  const __m256i dst = _mm256_loadu_si256(at);
  _mm256_storeu_si256(
      at, _mm256_blendv_epi8(dst, Blend8<kBlend, kSource, kDest, kAlphaTest>(src, dst), lanes));
}

}  // namespace vexel::platform::raster::wide
