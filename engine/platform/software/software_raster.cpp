#include "engine/platform/software/software_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/platform/software/software_device.h"
#include "engine/platform/software/wide_steps.h"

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

// The same kernels sixteen lanes wide, for processors with AVX2 (see
// wide_steps.h).
using namespace wide;

// Bilinear samples of a span within the surface's border, under one colour.
template <ColourOp kOp>
VEXEL_AVX2 void ShadeInsideFlat(const ShadeSpan& span, std::uint32_t* out, int count) {
  if (!InsideFlatTakes(span)) {
    ShadeTextured<true, Address::kInside, kOp, false>(span, out, count);
    return;
  }
  InsideFlat<kOp>(span, ShadeTo{out}, count);
}

template <ColourOp kOp>
VEXEL_AVX2 void ShadeColumnWide(const ShadeSpan& span, std::uint32_t* out, int count) {
  ColumnWide<kOp>(span, ShadeTo{out}, count);
}

template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 void BlendWide(const std::uint32_t* source, std::uint32_t* target, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    BlendStep<kBlend, kSource, kDest, kAlphaTest>(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i)), target + i);
  }
  if (i == count) return;
  // The source's lanes past count are read through the same mask.
  BlendLast<kBlend, kSource, kDest, kAlphaTest>(
      _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), FirstLanes(count - i)),
      target + i, count - i);
}

// BlendWide for a target with room for a whole last step: that step
// stores all eight lanes, those past count with the target's own pixels.
template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
VEXEL_AVX2 void BlendWideInRow(const std::uint32_t* source, std::uint32_t* target, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    BlendStep<kBlend, kSource, kDest, kAlphaTest>(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i)), target + i);
  }
  if (i == count) return;
  BlendRoom<kBlend, kSource, kDest, kAlphaTest>(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i)), target + i, count - i);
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

// The SSE2 blend writes nothing past count, in a row with room or not.
template <bool kBlend, int kSource, int kDest, bool kAlphaTest>
BlendFunction PickIsa(Isa isa, bool in_row) {
  if (isa != Isa::kAvx2) return Blend<kBlend, kSource, kDest, kAlphaTest>;
  return in_row ? BlendWideInRow<kBlend, kSource, kDest, kAlphaTest>
                : BlendWide<kBlend, kSource, kDest, kAlphaTest>;
}

template <bool kBlend, int kSource, int kDest>
BlendFunction PickTest(bool alpha_test, Isa isa, bool in_row) {
  return alpha_test ? PickIsa<kBlend, kSource, kDest, true>(isa, in_row)
                    : PickIsa<kBlend, kSource, kDest, false>(isa, in_row);
}

template <int kSource>
BlendFunction PickDest(int dest, bool alpha_test, Isa isa, bool in_row) {
  switch (dest) {
    case kBlendZero: return PickTest<true, kSource, kBlendZero>(alpha_test, isa, in_row);
    case kBlendOne: return PickTest<true, kSource, kBlendOne>(alpha_test, isa, in_row);
    case kBlendSrcColor: return PickTest<true, kSource, kBlendSrcColor>(alpha_test, isa, in_row);
    case kBlendSrcAlpha: return PickTest<true, kSource, kBlendSrcAlpha>(alpha_test, isa, in_row);
    case kBlendInvSrcAlpha:
      return PickTest<true, kSource, kBlendInvSrcAlpha>(alpha_test, isa, in_row);
    case kBlendInvDestColor:
      return PickTest<true, kSource, kBlendInvDestColor>(alpha_test, isa, in_row);
  }
  return nullptr;
}

BlendFunction PickBlendOf(bool blend, int source_factor, int dest_factor, bool alpha_test,
                          Isa isa, bool in_row) {
  if (!blend) return PickTest<false, kBlendOne, kBlendZero>(alpha_test, isa, in_row);
  switch (source_factor) {
    case kBlendZero: return PickDest<kBlendZero>(dest_factor, alpha_test, isa, in_row);
    case kBlendOne: return PickDest<kBlendOne>(dest_factor, alpha_test, isa, in_row);
    case kBlendSrcColor: return PickDest<kBlendSrcColor>(dest_factor, alpha_test, isa, in_row);
    case kBlendSrcAlpha: return PickDest<kBlendSrcAlpha>(dest_factor, alpha_test, isa, in_row);
    case kBlendInvSrcAlpha:
      return PickDest<kBlendInvSrcAlpha>(dest_factor, alpha_test, isa, in_row);
    case kBlendInvDestColor:
      return PickDest<kBlendInvDestColor>(dest_factor, alpha_test, isa, in_row);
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

namespace {

// The pixels lead .. keep - 1 of a span whose coordinate steps from s by
// ds whose coordinate lies in low .. high - 1, all in 16.16: an interval,
// since the coordinate moves one way.
std::pair<int, int> RunBetween(std::int64_t s, std::int64_t ds, int count, std::int64_t low,
                               std::int64_t high) {
  // The first i >= 0 with s + i * ds >= a (ds > 0), or < a (ds < 0).
  const auto from = [](std::int64_t a, std::int64_t step) {
    return a <= 0 ? 0 : (a + step - 1) / step;
  };
  std::int64_t lead = 0, keep = count;
  if (ds > 0) {
    lead = from(low - s, ds);
    keep = from(high - s, ds);
  } else if (ds < 0) {
    lead = from(s - high + 1, -ds);
    keep = from(s - low + 1, -ds);
  } else if (s < low || s >= high) {
    keep = 0;
  }
  return {static_cast<int>(std::clamp<std::int64_t>(lead, 0, count)),
          static_cast<int>(std::clamp<std::int64_t>(keep, 0, count))};
}

// The longest run of one coordinate on a repeat of size texels, of the
// repeats the span's first and last pixels lie on: its pixels, and the
// whole repeats (in 16.16) to take off their coordinates.
struct RepeatRun {
  int lead = 0, keep = 0;
  std::int64_t repeats = 0;
};

RepeatRun LongestRun(std::int64_t v, std::int64_t dv, int count, int size, int edge) {
  const std::int64_t repeat = std::int64_t{size} << 16;
  const std::int64_t last = v + dv * (count - 1);
  const auto repeat_of = [repeat](std::int64_t a) {
    return (a >= 0 ? a : a - repeat + 1) / repeat;
  };
  const std::int64_t from = repeat_of(std::min(v, last)), to = repeat_of(std::max(v, last));
  RepeatRun best;
  // A span over more repeats than its two ends' has short runs on each.
  for (std::int64_t k = from; k <= to && k <= from + 1; ++k) {
    const auto [lead, keep] =
        RunBetween(v - k * repeat, dv, count, 0, std::int64_t{size - edge + 1} << 16);
    if (keep - lead > best.keep - best.lead) best = {lead, keep, k * repeat};
  }
  return best;
}

}  // namespace

SurfaceRun RunOnSurface(const ShadeSpan& span, int count, int width, int height, bool filtered) {
  const int edge = filtered ? 2 : 1;
  const RepeatRun across = LongestRun(span.s, span.ds, count, width, edge);
  const RepeatRun down = LongestRun(span.t, span.dt, count, height, edge);
  SurfaceRun run;
  run.lead = std::max(across.lead, down.lead);
  run.keep = std::min(across.keep, down.keep);
  if (run.lead >= run.keep) return run;
  // On the surface, so within 32 bits.
  run.s = static_cast<std::int32_t>(span.s + std::int64_t{span.ds} * run.lead - across.repeats);
  run.t = static_cast<std::int32_t>(span.t + std::int64_t{span.dt} * run.lead - down.repeats);
  return run;
}

BlendFunction PickBlend(bool blend, int source_factor, int dest_factor, bool alpha_test,
                        Isa isa) {
  return PickBlendOf(blend, source_factor, dest_factor, alpha_test, isa, false);
}

BlendFunction PickBlendInRow(bool blend, int source_factor, int dest_factor, bool alpha_test,
                             Isa isa) {
  return PickBlendOf(blend, source_factor, dest_factor, alpha_test, isa, true);
}

}  // namespace vexel::platform::raster
