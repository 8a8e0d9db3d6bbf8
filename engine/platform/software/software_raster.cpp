#include "engine/platform/software/software_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/software/software_device.h"

namespace vexel::platform::raster {

namespace {

// Rounds x / 255 to nearest for every 16-bit lane, x at most 65025: with
// y = x + 128, (y + (y >> 8)) >> 8 is (y * 257) >> 16, one multiply.
inline __m128i Div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

inline __m128i MulDiv255(__m128i a, __m128i b) { return Div255(_mm_mullo_epi16(a, b)); }

// Two pixels' colours as 16-bit lanes R, G, B, A, R, G, B, A.
template <bool kGouraud>
inline __m128i SpanColour(const ShadeSpan& span, int i) {
  if constexpr (!kGouraud) {
    return _mm_set_epi16(
        static_cast<short>(span.colour[3] >> 16), static_cast<short>(span.colour[2] >> 16),
        static_cast<short>(span.colour[1] >> 16), static_cast<short>(span.colour[0] >> 16),
        static_cast<short>(span.colour[3] >> 16), static_cast<short>(span.colour[2] >> 16),
        static_cast<short>(span.colour[1] >> 16), static_cast<short>(span.colour[0] >> 16));
  } else {
    short c[8];
    for (int p = 0; p < 2; ++p) {
      for (int k = 0; k < 4; ++k) {
        const std::int64_t value = span.colour[k] + std::int64_t{span.dcolour[k]} * (i + p);
        c[p * 4 + k] = static_cast<short>(std::clamp<std::int64_t>(value >> 16, 0, 255));
      }
    }
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  }
}

template <Address kAddress>
inline int Wrap(int index, int mask) {
  if constexpr (kAddress == Address::kWrap) {
    return index & mask;
  } else if constexpr (kAddress == Address::kClamp) {
    return std::clamp(index, 0, mask);
  } else {
    return index;
  }
}

// Texels of two rows blended by fy / 256 of the lower, 16-bit lanes. Weights
// sum to 256, so 255 * 256 + 128 is the largest lane.
inline __m128i Vertical(__m128i top, __m128i bottom, short fy) {
  const __m128i top_weighted = _mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy)));
  const __m128i bottom_weighted = _mm_mullo_epi16(bottom, _mm_set1_epi16(fy));
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(top_weighted, bottom_weighted), _mm_set1_epi16(128)), 8);
}

// Bilinear sample of two neighbouring pixels, the second ds, dt on from the
// first, as 16-bit lanes.
template <Address kWrap>
inline __m128i SampleBilinear2(const ShadeSpan& span, std::uint32_t s, std::uint32_t t,
                               std::uint32_t ds, std::uint32_t dt) {
  const __m128i zero = _mm_setzero_si128();
  __m128i horizontal[2];
  for (int p = 0; p < 2; ++p) {
    const int x = static_cast<std::int32_t>(s) >> 16, y = static_cast<std::int32_t>(t) >> 16;
    const int x0 = Wrap<kWrap>(x, span.width_mask), x1 = Wrap<kWrap>(x + 1, span.width_mask);
    const int y0 = Wrap<kWrap>(y, span.height_mask), y1 = Wrap<kWrap>(y + 1, span.height_mask);
    const std::uint32_t* row0 = span.texels + y0 * span.stride;
    const std::uint32_t* row1 = span.texels + y1 * span.stride;
    __m128i top, bottom;
    if constexpr (kWrap == Address::kInside) {
      // Neighbours are adjacent in memory: one load fetches both.
      top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + x0)), zero);
      bottom =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + x0)), zero);
    } else {
      top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[x0])),
                                                 _mm_cvtsi32_si128(static_cast<int>(row0[x1]))),
                              zero);
      bottom =
          _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row1[x0])),
                                               _mm_cvtsi32_si128(static_cast<int>(row1[x1]))),
                            zero);
    }
    const short fy = static_cast<short>((t >> 8) & 255);
    const short fx = static_cast<short>((s >> 8) & 255);
    const __m128i vertical = Vertical(top, bottom, fy);
    const short wx0 = static_cast<short>(256 - fx);
    horizontal[p] =
        _mm_mullo_epi16(vertical, _mm_set_epi16(fx, fx, fx, fx, wx0, wx0, wx0, wx0));
    s += ds;
    t += dt;
  }
  const __m128i left = _mm_unpacklo_epi64(horizontal[0], horizontal[1]);
  const __m128i right = _mm_unpackhi_epi64(horizontal[0], horizontal[1]);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(left, right), _mm_set1_epi16(128)), 8);
}

template <Address kWrap>
inline __m128i SampleNearest2(const ShadeSpan& span, std::uint32_t s, std::uint32_t t,
                              std::uint32_t ds, std::uint32_t dt) {
  std::uint32_t texel[2];
  for (int p = 0; p < 2; ++p) {
    const int x = Wrap<kWrap>(static_cast<std::int32_t>(s) >> 16, span.width_mask);
    const int y = Wrap<kWrap>(static_cast<std::int32_t>(t) >> 16, span.height_mask);
    texel[p] = span.texels[y * span.stride + x];
    s += ds;
    t += dt;
  }
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel)),
                           _mm_setzero_si128());
}

template <ColourOp kOp>
inline __m128i ApplyOp(__m128i texel, __m128i colour) {
  if constexpr (kOp == ColourOp::kNone) {
    return texel;
  } else if constexpr (kOp == ColourOp::kModulate) {
    return MulDiv255(texel, colour);
  } else {
    // Colour: t + c - t * c; alpha still modulates.
    const __m128i product = MulDiv255(texel, colour);
    const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i sum = _mm_sub_epi16(_mm_add_epi16(texel, colour), product);
    return _mm_or_si128(_mm_and_si128(rgb, sum), _mm_andnot_si128(rgb, product));
  }
}

// The kernels write whole pairs; the scratch row has room for the odd one.
template <bool kFiltered, Address kWrap, ColourOp kOp, bool kGouraud>
void ShadeTextured(const ShadeSpan& span, std::uint32_t* out, int count) {
  // Unsigned, so that wrapped coordinates may run past the int range.
  std::uint32_t s = static_cast<std::uint32_t>(span.s), t = static_cast<std::uint32_t>(span.t);
  for (int i = 0; i < count; i += 2) {
    // The odd pixel at the end samples its own place twice, so that no
    // sample lies past the span.
    const bool pair = i + 1 < count;
    const std::uint32_t ds = pair ? static_cast<std::uint32_t>(span.ds) : 0;
    const std::uint32_t dt = pair ? static_cast<std::uint32_t>(span.dt) : 0;
    __m128i texel;
    if constexpr (kFiltered) {
      texel = SampleBilinear2<kWrap>(span, s, t, ds, dt);
    } else {
      texel = SampleNearest2<kWrap>(span, s, t, ds, dt);
    }
    __m128i colour = _mm_setzero_si128();
    if constexpr (kOp != ColourOp::kNone) colour = SpanColour<kGouraud>(span, i);
    const __m128i shaded = ApplyOp<kOp>(texel, colour);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(shaded, shaded));
    s += static_cast<std::uint32_t>(span.ds) * 2;
    t += static_cast<std::uint32_t>(span.dt) * 2;
  }
}

// A span that runs down (or up) one texel column, a texel a pixel, its
// samples on the column's centre: the horizontal weights are 256 and 0,
// which give back the vertical blend exactly, and the vertical fraction is
// the same for every pixel. So each pixel blends two texels of the column
// by the general kernel's rounding, and its right neighbours are never read.
template <Address kAddress, ColourOp kOp>
void ShadeColumn(const ShadeSpan& span, std::uint32_t* out, int count) {
  const std::uint32_t* column = span.texels + Wrap<kAddress>(span.s >> 16, span.width_mask);
  const int y = span.t >> 16, step = span.dt >> 16;
  const auto fy = static_cast<short>((span.t >> 8) & 255);
  const __m128i zero = _mm_setzero_si128();
  __m128i colour = zero;
  if constexpr (kOp != ColourOp::kNone) colour = SpanColour<false>(span, 0);
  auto texel = [&](int row) {
    return _mm_cvtsi32_si128(
        static_cast<int>(column[Wrap<kAddress>(row, span.height_mask) * span.stride]));
  };
  for (int i = 0; i < count; i += 2) {
    // The odd pixel at the end samples its own place twice, as the general kernel does.
    const int y0 = y + i * step, y1 = i + 1 < count ? y0 + step : y0;
    const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(texel(y0), texel(y1)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(texel(y0 + 1), texel(y1 + 1)), zero);
    const __m128i shaded = ApplyOp<kOp>(Vertical(top, bottom, fy), colour);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(shaded, shaded));
  }
}

// Both levels are sampled with their own kernels, the first into out and
// the second aside, then mixed in out. A side that halves halves the
// coordinate measured from the texel's edge: with the half-texel offset,
// s' + 1/2 = (s + 1/2) / 2.
template <ColourOp kOp, bool kGouraud>
void ShadeBetweenLevels(const ShadeSpan& span, std::uint32_t* out, int count) {
  const LevelMix& mix = *span.levels;
  const auto shade = [&mix, count](const ShadeSpan& level, int width, int height) {
    return SpanInside(level, count, width, height, true, mix.wrap) ? mix.shade_inside
                                                                      : mix.shade;
  };
  shade(span, mix.first_width, mix.first_height)(span, out, count);
  ShadeSpan second = mix.second;
  constexpr std::int32_t kHalf = 1 << 15;
  second.s = mix.halve_s ? ((span.s + kHalf) >> 1) - kHalf : span.s;
  second.t = mix.halve_t ? ((span.t + kHalf) >> 1) - kHalf : span.t;
  thread_local std::vector<std::uint32_t> smaller;
  if (smaller.size() < static_cast<std::size_t>(count) + 8) smaller.resize(count + 8);
  shade(second, mix.second_width, mix.second_height)(second, smaller.data(), count);
  const __m128i zero = _mm_setzero_si128();
  const auto weight = static_cast<short>(mix.weight);
  __m128i colour = zero;
  if constexpr (kOp != ColourOp::kNone && !kGouraud) colour = SpanColour<false>(span, 0);
  for (int i = 0; i < count; i += 2) {
    const __m128i first =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
    const __m128i next = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(smaller.data() + i)), zero);
    if constexpr (kOp != ColourOp::kNone && kGouraud) colour = SpanColour<true>(span, i);
    const __m128i shaded = ApplyOp<kOp>(Vertical(first, next, weight), colour);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(shaded, shaded));
  }
}

// Each pixel's colour multiplied out in 64 bits, for spans whose colour
// runs past the 32-bit range.
void ShadeGouraudGeneral(const ShadeSpan& span, std::uint32_t* out, int count) {
  for (int i = 0; i < count; i += 2) {
    const __m128i colour = SpanColour<true>(span, i);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(colour, colour));
  }
}

// The colour is packed once, before the loop: out may alias the span's
// colour as far as the compiler knows, so it would otherwise pack it anew
// for every pixel.
void ShadeFlat(const ShadeSpan& span, std::uint32_t* out, int count) {
  const __m128i colour = SpanColour<false>(span, 0);
  const __m128i pixels = _mm_packus_epi16(colour, colour);
  for (int i = 0; i < count; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pixels);
  }
}

// Per-vertex colour stepped pixel by pixel in 32-bit lanes. Where both ends
// of the span lie in the 32-bit range every pixel between does, so each
// wrapping sum is the exact value the general form multiplies out, and the
// saturating packs clamp its whole part to 0..255 as that form does. The
// lanes past the span may wrap; their pixels are never blended.
void ShadeGouraud(const ShadeSpan& span, std::uint32_t* out, int count) {
  for (int k = 0; k < 4; ++k) {
    const std::int64_t last = span.colour[k] + std::int64_t{span.dcolour[k]} * (count - 1);
    if (last < INT32_MIN || last > INT32_MAX) return ShadeGouraudGeneral(span, out, count);
  }
  const __m128i step = _mm_loadu_si128(reinterpret_cast<const __m128i*>(span.dcolour));
  __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(span.colour));
  __m128i c1 = _mm_add_epi32(c0, step);
  __m128i c2 = _mm_add_epi32(c1, step);
  __m128i c3 = _mm_add_epi32(c2, step);
  const __m128i step4 = _mm_slli_epi32(step, 2);
  for (int i = 0; i < count; i += 4) {
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(c0, 16), _mm_srai_epi32(c1, 16));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(c2, 16), _mm_srai_epi32(c3, 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    c0 = _mm_add_epi32(c0, step4);
    c1 = _mm_add_epi32(c1, step4);
    c2 = _mm_add_epi32(c2, step4);
    c3 = _mm_add_epi32(c3, step4);
  }
}

// Four pixels at once: lo and hi hold two each as 16-bit lanes.
template <int kFactor>
inline __m128i Factor(__m128i source, __m128i dest) {
  if constexpr (kFactor == kBlendSrcColor) {
    return source;
  } else if constexpr (kFactor == kBlendSrcAlpha || kFactor == kBlendInvSrcAlpha) {
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    if constexpr (kFactor == kBlendSrcAlpha) return alpha;
    return _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  } else {
    static_assert(kFactor == kBlendInvDestColor);
    return _mm_sub_epi16(_mm_set1_epi16(255), dest);
  }
}

template <int kFactor>
inline __m128i Weighted(__m128i value, __m128i source, __m128i dest) {
  if constexpr (kFactor == kBlendZero) {
    return _mm_setzero_si128();
  } else if constexpr (kFactor == kBlendOne) {
    return value;
  } else {
    return MulDiv255(value, Factor<kFactor>(source, dest));
  }
}

template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
void Blend(const std::uint32_t* source, std::uint32_t* target, int count) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i < count; i += 4) {
    std::uint32_t tail[4];
    const bool partial = count - i < 4;
    std::uint32_t* at = target + i;
    if (partial) {
      std::memcpy(tail, at, static_cast<std::size_t>(count - i) * 4);
      at = tail;
    }
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i result;
    if constexpr (kBlend) {
      const __m128i s_lo = _mm_unpacklo_epi8(src, zero), s_hi = _mm_unpackhi_epi8(src, zero);
      const __m128i d_lo = _mm_unpacklo_epi8(dst, zero), d_hi = _mm_unpackhi_epi8(dst, zero);
      const __m128i lo = _mm_adds_epu16(Weighted<kSource>(s_lo, s_lo, d_lo),
                                        Weighted<kDest>(d_lo, s_lo, d_lo));
      const __m128i hi = _mm_adds_epu16(Weighted<kSource>(s_hi, s_hi, d_hi),
                                        Weighted<kDest>(d_hi, s_hi, d_hi));
      result = _mm_packus_epi16(lo, hi);
    } else {
      result = src;
    }
    if constexpr (kAlphaTest) {
      const __m128i dropped = _mm_cmplt_epi32(_mm_srli_epi32(src, 24), _mm_set1_epi32(128));
      result = _mm_or_si128(_mm_and_si128(dropped, dst), _mm_andnot_si128(dropped, result));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), result);
    if (partial) std::memcpy(target + i, tail, static_cast<std::size_t>(count - i) * 4);
  }
}

// The same kernels sixteen lanes wide, for processors with AVX2. They give
// the pixels of the kernels above exactly: the same fixed-point steps, in
// the same order, with the same roundings.
#define VEXEL_AVX2 __attribute__((target("avx2")))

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

// Four shaded pixels as 16-bit lanes to bytes at out.
VEXEL_AVX2 inline void Store4(std::uint32_t* out, __m256i words) {
  const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
}

// Eight: first's four, then second's, with one pack and one store.
VEXEL_AVX2 inline void Store8(std::uint32_t* out, __m256i first, __m256i second) {
  const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xd8);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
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

// Eight pixels of a merged row that reach over eight columns at most, as
// spans moving at most kNarrowStep a pixel do: one load holds them all.
constexpr std::int32_t kNarrowStep = 6 * 65536 / 7;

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
  const __m256i left = _mm256_sub_epi32(x, _mm256_set1_epi32(least));
  const __m256i right = _mm256_add_epi32(left, _mm256_set1_epi32(1));
  const __m256i left_texels = _mm256_permutevar8x32_epi32(texels, left);
  const __m256i right_texels = _mm256_permutevar8x32_epi32(texels, right);
  const __m256i zero = _mm256_setzero_si256();
  first = Lerp(_mm256_unpacklo_epi8(left_texels, zero), _mm256_unpacklo_epi8(right_texels, zero),
               PairFractions(s, 0));
  second = Lerp(_mm256_unpackhi_epi8(left_texels, zero), _mm256_unpackhi_epi8(right_texels, zero),
                PairFractions(s, 1));
}

// The pixels of a span across a merged row, eight a step.
template <ColourOp kOp, bool kForward>
VEXEL_AVX2 inline void StepMerged(const ShadeSpan& span, const std::uint32_t* row,
                                  std::uint32_t* out, int count) {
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
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                          _mm256_packus_epi16(ApplyOpx16<kOp>(first, colour),
                                              ApplyOpx16<kOp>(second, colour)));
      s = _mm256_add_epi32(s, step8);
    }
    if (i == count) return;
    // The last few in one step, their coordinates held at the last pixel's,
    // so that they reach over fewer columns still.
    SampleMerged8<kForward>(row, Coordinates8(s0, ds, i, count), first, second);
    StoreLast(out + i,
              _mm256_packus_epi16(ApplyOpx16<kOp>(first, colour),
                                  ApplyOpx16<kOp>(second, colour)),
              count - i);
    return;
  }
  __m128i s = Coordinates(s0, ds, 0, count);
  const __m128i step = _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint32_t>(ds) * 4));
  for (; i + 8 <= count; i += 8) {
    const __m256i first = ApplyOpx16<kOp>(SampleMerged4<kForward>(row, s), colour);
    s = _mm_add_epi32(s, step);
    Store8(out + i, first, ApplyOpx16<kOp>(SampleMerged4<kForward>(row, s), colour));
    s = _mm_add_epi32(s, step);
  }
  for (; i < count; i += 4) {
    const __m128i at = Coordinates(s0, ds, i, count);
    Store4(out + i, ApplyOpx16<kOp>(SampleMerged4<kForward>(row, at), colour));
  }
}

// A span that stays on one pair of texel rows (an unrotated quad): each
// texel column is merged vertically once, into a row of its own, and the
// pixels only step across it. The span moves at most kLevelStepLimit a pixel.
template <ColourOp kOp>
VEXEL_AVX2 void ShadeLevelRow(const ShadeSpan& span, std::uint32_t* out, int count) {
  const std::int32_t s0 = span.s, ds = span.ds;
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
  // the overrun. Each half of a register widened within itself (texels
  // 0, 1 | 4, 5 and 2, 3 | 6, 7) packs back in order, with no shuffle
  // across the halves.
  const __m256i zero = _mm256_setzero_si256();
  for (int k = 0; k < columns; k += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + k));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + k));
    const __m256i low = Lerp(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), fy);
    const __m256i high = Lerp(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), fy);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(merging + k), _mm256_packus_epi16(low, high));
  }
  const std::uint32_t* row = merging - column_first;
  if (ds >= 0) {
    StepMerged<kOp, true>(span, row, out, count);
  } else {
    StepMerged<kOp, false>(span, row, out, count);
  }
}

// Bilinear samples of a span within the surface's border, under one colour.
template <ColourOp kOp>
VEXEL_AVX2 void ShadeInsideFlat(const ShadeSpan& span, std::uint32_t* out, int count) {
  if (span.dt == 0 && span.ds >= -kLevelStepLimit && span.ds <= kLevelStepLimit) {
    ShadeLevelRow<kOp>(span, out, count);
    return;
  }
  // Wider surfaces than the multiply-add takes go the general way (rows
  // fit, as 16.16 coordinates reach no further than 32767).
  if (span.stride > 32767) {
    ShadeTextured<true, Address::kInside, kOp, false>(span, out, count);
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
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_packus_epi16(ApplyOpx16<kOp>(first, colour),
                                            ApplyOpx16<kOp>(second, colour)));
    s = _mm256_add_epi32(s, s_step);
    t = _mm256_add_epi32(t, t_step);
  }
  if (i == count) return;
  // The last few in one step.
  SampleInside8(texels, stride, Coordinates8(s0, ds, i, count), Coordinates8(t0, dt, i, count),
                first, second);
  StoreLast(out + i,
            _mm256_packus_epi16(ApplyOpx16<kOp>(first, colour), ApplyOpx16<kOp>(second, colour)),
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
template <ColourOp kOp>
VEXEL_AVX2 void ShadeColumnWide(const ShadeSpan& span, std::uint32_t* out, int count) {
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
  for (; i + 8 <= count; i += 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        SampleColumn8<kOp>(first(i), fy, colour, order));
  }
  if (i == count) return;
  StoreLast(out + i, SampleColumn8<kOp>(first(i), fy, colour, order), count - i);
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

template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 void BlendWide(const std::uint32_t* source, std::uint32_t* target, int count) {
  // Over the frame, eight opaque pixels come out as they are and eight
  // clear ones leave it as it is: the blend's own roundings give exactly
  // that, so those runs skip it.
  constexpr bool kOver = kBlend && kSource == kBlendSrcAlpha && kDest == kBlendInvSrcAlpha;
  constexpr int kAlphas = static_cast<int>(0x88888888u);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    if constexpr (kOver) {
      const int opaque =
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(src, _mm256_set1_epi8(-1))) & kAlphas;
      if (opaque == kAlphas) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), src);
        continue;
      }
      const int clear =
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(src, _mm256_setzero_si256())) & kAlphas;
      if (clear == kAlphas) continue;
    }
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i),
                        Blend8<kBlend, kSource, kDest, kAlphaTest>(src, dst));
  }
  if (i == count) return;
  // The last few pixels through a mask, which neither reads nor writes the
  // lanes past count.
  const __m256i tail =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  auto* at = reinterpret_cast<int*>(target + i);
  const __m256i result = Blend8<kBlend, kSource, kDest, kAlphaTest>(
      _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), tail),
      _mm256_maskload_epi32(at, tail));
  _mm256_maskstore_epi32(at, tail, result);
}

template <bool kFiltered, Address kWrap, ColourOp kOp>
ShadeFunction PickGouraud(bool gouraud) {
  return gouraud ? ShadeTextured<kFiltered, kWrap, kOp, true>
                 : ShadeTextured<kFiltered, kWrap, kOp, false>;
}

template <bool kFiltered, Address kWrap>
ShadeFunction PickOp(ColourOp op, bool gouraud) {
  switch (op) {
    case ColourOp::kNone: return PickGouraud<kFiltered, kWrap, ColourOp::kNone>(gouraud);
    case ColourOp::kModulate: return PickGouraud<kFiltered, kWrap, ColourOp::kModulate>(gouraud);
    case ColourOp::kAddSmooth: return PickGouraud<kFiltered, kWrap, ColourOp::kAddSmooth>(gouraud);
  }
  return nullptr;
}

template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
BlendFunction PickIsa(Isa isa) {
  return isa == Isa::kAvx2 ? BlendWide<kBlend, kSource, kDest, kAlphaTest>
                           : Blend<kBlend, kSource, kDest, kAlphaTest>;
}

template <bool kBlend, int kSource, int kDest>
BlendFunction PickTest(bool alpha_test, Isa isa) {
  return alpha_test ? PickIsa<kBlend, kSource, kDest, true>(isa)
                    : PickIsa<kBlend, kSource, kDest, false>(isa);
}

template <int kSource>
BlendFunction PickDest(int dest, bool alpha_test, Isa isa) {
  switch (dest) {
    case kBlendZero: return PickTest<true, kSource, kBlendZero>(alpha_test, isa);
    case kBlendOne: return PickTest<true, kSource, kBlendOne>(alpha_test, isa);
    case kBlendSrcColor: return PickTest<true, kSource, kBlendSrcColor>(alpha_test, isa);
    case kBlendSrcAlpha: return PickTest<true, kSource, kBlendSrcAlpha>(alpha_test, isa);
    case kBlendInvSrcAlpha: return PickTest<true, kSource, kBlendInvSrcAlpha>(alpha_test, isa);
    case kBlendInvDestColor: return PickTest<true, kSource, kBlendInvDestColor>(alpha_test, isa);
  }
  return nullptr;
}

template <bool kFiltered>
ShadeFunction PickAddress(Address address, ColourOp op, bool gouraud) {
  switch (address) {
    case Address::kWrap: return PickOp<kFiltered, Address::kWrap>(op, gouraud);
    case Address::kClamp: return PickOp<kFiltered, Address::kClamp>(op, gouraud);
    case Address::kInside: return PickOp<kFiltered, Address::kInside>(op, gouraud);
  }
  return nullptr;
}

}  // namespace

Isa HostIsa() {
  static const Isa isa = __builtin_cpu_supports("avx2") ? Isa::kAvx2 : Isa::kSse2;
  return isa;
}

ShadeFunction PickShade(bool textured, bool filtered, Address address, ColourOp op, bool gouraud,
                        Isa isa) {
  if (!textured) return gouraud ? ShadeGouraud : ShadeFlat;
  if (isa == Isa::kAvx2 && filtered && address == Address::kInside && !gouraud) {
    switch (op) {
      case ColourOp::kNone: return ShadeInsideFlat<ColourOp::kNone>;
      case ColourOp::kModulate: return ShadeInsideFlat<ColourOp::kModulate>;
      case ColourOp::kAddSmooth: return ShadeInsideFlat<ColourOp::kAddSmooth>;
    }
  }
  return filtered ? PickAddress<true>(address, op, gouraud)
                  : PickAddress<false>(address, op, gouraud);
}

ShadeFunction PickShadeBetweenLevels(ColourOp op, bool gouraud) {
  switch (op) {
    case ColourOp::kNone: return ShadeBetweenLevels<ColourOp::kNone, false>;
    case ColourOp::kModulate:
      return gouraud ? ShadeBetweenLevels<ColourOp::kModulate, true>
                     : ShadeBetweenLevels<ColourOp::kModulate, false>;
    case ColourOp::kAddSmooth:
      return gouraud ? ShadeBetweenLevels<ColourOp::kAddSmooth, true>
                     : ShadeBetweenLevels<ColourOp::kAddSmooth, false>;
  }
  return nullptr;
}

ShadeFunction PickShadeColumn(bool wrap, ColourOp op, Isa isa) {
  if (ColumnsRead(wrap, isa)) {
    switch (op) {
      case ColourOp::kNone: return ShadeColumnWide<ColourOp::kNone>;
      case ColourOp::kModulate: return ShadeColumnWide<ColourOp::kModulate>;
      case ColourOp::kAddSmooth: return ShadeColumnWide<ColourOp::kAddSmooth>;
    }
  }
  auto pick = [op]<Address kAddress>() -> ShadeFunction {
    switch (op) {
      case ColourOp::kNone: return ShadeColumn<kAddress, ColourOp::kNone>;
      case ColourOp::kModulate: return ShadeColumn<kAddress, ColourOp::kModulate>;
      case ColourOp::kAddSmooth: return ShadeColumn<kAddress, ColourOp::kAddSmooth>;
    }
    return nullptr;
  };
  return wrap ? pick.operator()<Address::kWrap>() : pick.operator()<Address::kClamp>();
}

bool ColumnsRead(bool wrap, Isa isa) { return wrap && isa == Isa::kAvx2; }

bool DownColumn(const ShadeSpan& span, int count) {
  return span.ds == 0 && (span.dt == 1 << 16 || span.dt == -(1 << 16)) &&
         ((span.s >> 8) & 255) == 0 &&
         std::abs(span.t + std::int64_t{span.dt} * count) <= INT32_MAX;
}

BlendFunction PickBlend(bool blend, int source_factor, int dest_factor, bool alpha_test,
                        Isa isa) {
  if (!blend) return PickTest<false, kBlendOne, kBlendZero>(alpha_test, isa);
  switch (source_factor) {
    case kBlendZero: return PickDest<kBlendZero>(dest_factor, alpha_test, isa);
    case kBlendOne: return PickDest<kBlendOne>(dest_factor, alpha_test, isa);
    case kBlendSrcColor: return PickDest<kBlendSrcColor>(dest_factor, alpha_test, isa);
    case kBlendSrcAlpha: return PickDest<kBlendSrcAlpha>(dest_factor, alpha_test, isa);
    case kBlendInvSrcAlpha: return PickDest<kBlendInvSrcAlpha>(dest_factor, alpha_test, isa);
    case kBlendInvDestColor: return PickDest<kBlendInvDestColor>(dest_factor, alpha_test, isa);
  }
  return nullptr;
}

}  // namespace vexel::platform::raster
