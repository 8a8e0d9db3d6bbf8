#include "engine/platform/software/span_fills.h"

#include <immintrin.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/software/software_device.h"
#include "engine/platform/software/wide_steps.h"

namespace vexel::platform::raster {

namespace {

using namespace wide;

// Eight shaded pixels at a time blended into the frame, where the shading
// kernels of wide_steps.h would store them in a row.
template <bool kBlend, int kSource, int kDest>
struct BlendTo {
  std::uint32_t* target;
  VEXEL_AVX2 void Put(int i, __m256i pixels) const {
    BlendStep<kBlend, kSource, kDest, false>(pixels, target + i);
  }
  VEXEL_AVX2 void PutLast(int i, __m256i pixels, int left) const {
    BlendLast<kBlend, kSource, kDest, false>(pixels, target + i, left);
  }
};

// What no fill takes on: the span shaded into a row, then blended from it.
template <bool kBlend, int kSource, int kDest>
void TwoPasses(ShadeFunction shade, const ShadeSpan& span, std::uint32_t* target, int count) {
  thread_local std::vector<std::uint32_t> shaded;
  if (shaded.size() < static_cast<std::size_t>(count) + 8) shaded.resize(count + 8);
  shade(span, shaded.data(), count);
  PickBlend(kBlend, kSource, kDest, false, Isa::kAvx2)(shaded.data(), target, count);
}

// ShadeFlat's one pixel, eight times.
VEXEL_AVX2 inline __m256i FlatPixels(const ShadeSpan& span) {
  const __m128i colour =
      _mm_setr_epi16(static_cast<short>(span.colour[0] >> 16),
                     static_cast<short>(span.colour[1] >> 16),
                     static_cast<short>(span.colour[2] >> 16),
                     static_cast<short>(span.colour[3] >> 16), 0, 0, 0, 0);
  return _mm256_broadcastd_epi32(_mm_packus_epi16(colour, colour));
}

// A flat colour. Where it replaces what is under it (no blend, or "over"
// with an opaque colour) it is a plain fill; clear under "over", it
// leaves the frame as it is.
template <bool kBlend, int kSource, int kDest>
VEXEL_AVX2 void FillFlat(const ShadeSpan& span, std::uint32_t* target, int count) {
  const __m256i pixels = FlatPixels(span);
  const auto alpha = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(pixels)) >> 24;
  constexpr bool kOver = Over(kBlend, kSource, kDest);
  if (kOver && alpha == 0) return;
  int i = 0;
  if (!kBlend || (kOver && alpha == 255)) {
    for (; i + 8 <= count; i += 8) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), pixels);
    }
    if (i < count) {
      _mm256_maskstore_epi32(reinterpret_cast<int*>(target + i), FirstLanes(count - i), pixels);
    }
    return;
  }
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(target + i);
    _mm256_storeu_si256(at, Blend8<kBlend, kSource, kDest, false>(pixels, _mm256_loadu_si256(at)));
  }
  if (i < count) BlendLast<kBlend, kSource, kDest, false>(pixels, target + i, count - i);
}

// The colour lanes of pixels 0 | 4, 1 | 5, 2 | 6 and 3 | 7 of the span,
// as ShadeGouraud steps them: the start plus as many wrapping steps.
VEXEL_AVX2 inline void GouraudLanes(const ShadeSpan& span, __m256i& c0, __m256i& c1, __m256i& c2,
                                    __m256i& c3) {
  const __m256i step = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(span.dcolour)));
  const __m256i start = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(span.colour)));
  c0 = _mm256_add_epi32(
      start, _mm256_blend_epi32(_mm256_setzero_si256(), _mm256_slli_epi32(step, 2), 0xf0));
  c1 = _mm256_add_epi32(c0, step);
  c2 = _mm256_add_epi32(c1, step);
  c3 = _mm256_add_epi32(c2, step);
}

// How far a span's colour runs: every channel's whole part within 0..255
// at both ends, and so at every pixel between (kNear); within the 32-bit
// range at both ends, and so at every pixel between, as ShadeGouraud
// steps it (kWithin); or past it somewhere (kPast). start: the colour at
// the first pixel; steps: the steps as 64-bit lanes.
enum class ColourReach { kNear, kWithin, kPast };

VEXEL_AVX2 inline ColourReach ReachOf(__m128i start, __m256i steps, int count) {
  const __m256i first = _mm256_cvtepi32_epi64(start);
  const __m256i last =
      _mm256_add_epi64(first, _mm256_mul_epi32(steps, _mm256_set1_epi64x(count - 1)));
  if (_mm256_testz_si256(_mm256_or_si256(first, last), _mm256_set1_epi64x(~0xffffffll))) {
    return ColourReach::kNear;
  }
  const __m256i past = _mm256_or_si256(_mm256_cmpgt_epi64(last, _mm256_set1_epi64x(INT32_MAX)),
                                       _mm256_cmpgt_epi64(_mm256_set1_epi64x(INT32_MIN), last));
  return _mm256_testz_si256(past, past) ? ColourReach::kWithin : ColourReach::kPast;
}

VEXEL_AVX2 inline __m256i StepsOf(const ShadeSpan& span) {
  return _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(span.dcolour)));
}

VEXEL_AVX2 inline ColourReach ReachOf(const ShadeSpan& span, int count) {
  return ReachOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(span.colour)), StepsOf(span),
                 count);
}

// The pixels of lanes a and b (0 | 4 and 1 | 5, or 2 | 6 and 3 | 7) as
// 16-bit lanes, 0, 1 | 4, 5 or 2, 3 | 6, 7: each whole part, which always
// fits 16 bits, so the pack saturates none.
VEXEL_AVX2 inline __m256i GouraudWords(__m256i a, __m256i b) {
  return _mm256_packs_epi32(_mm256_srai_epi32(a, 16), _mm256_srai_epi32(b, 16));
}

// Pixels 0 .. 7 from the lanes of 0 | 4, 1 | 5, 2 | 6 and 3 | 7, as
// ShadeGouraud packs them.
VEXEL_AVX2 inline __m256i GouraudPixels(__m256i c0, __m256i c1, __m256i c2, __m256i c3) {
  return _mm256_packus_epi16(GouraudWords(c0, c1), GouraudWords(c2, c3));
}

// Eight pixels given as 16-bit lanes on 0..255 (pixels 0, 1 | 4, 5 in low,
// 2, 3 | 6, 7 in high) added into dst by their alpha, as Blend8 adds them:
// each product over 255 is at most 255, so its sum with the frame clamped
// at 255 is a saturating add of bytes, with no need to widen the frame.
VEXEL_AVX2 inline __m256i AddByAlpha(__m256i low, __m256i high, __m256i dst) {
  const __m256i part_low = Weightedx16<kBlendSrcAlpha>(low, low, low);
  const __m256i part_high = Weightedx16<kBlendSrcAlpha>(high, high, high);
  return _mm256_adds_epu8(_mm256_packus_epi16(part_low, part_high), dst);
}

// ShadeGouraud's pixels, eight a step: its 32-bit colour lanes held as
// pixels 0 | 4, 1 | 5, 2 | 6 and 3 | 7, which the packs of each half put
// back in order. Each lane steps by the same wrapping sums, so every pixel
// is ShadeGouraud's; spans whose colour leaves the 32-bit range go the
// general way, as there.
template <int kSource, int kDest>
VEXEL_AVX2 void FillGouraud(const ShadeSpan& span, std::uint32_t* target, int count) {
  if (ReachOf(span, count) == ColourReach::kPast) {
    return TwoPasses<true, kSource, kDest>(
        PickShade(false, false, Address::kWrap, ColourOp::kNone, true, Isa::kAvx2), span, target,
        count);
  }
  __m256i c0, c1, c2, c3;
  GouraudLanes(span, c0, c1, c2, c3);
  const __m256i step8 = _mm256_slli_epi32(_mm256_sub_epi32(c1, c0), 3);
  const BlendTo<true, kSource, kDest> sink{target};
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    sink.Put(i, GouraudPixels(c0, c1, c2, c3));
    c0 = _mm256_add_epi32(c0, step8);
    c1 = _mm256_add_epi32(c1, step8);
    c2 = _mm256_add_epi32(c2, step8);
    c3 = _mm256_add_epi32(c3, step8);
  }
  if (i < count) sink.PutLast(i, GouraudPixels(c0, c1, c2, c3), count - i);
}

// FillGouraudAdd's colour lanes where it may leave 0..255 (ColourReach::
// kWithin): held as FillGouraud holds them, the whole parts clamped by its
// packs and widened again.
struct ClampedLanes {
  __m256i c0, c1, c2, c3, step8;
  VEXEL_AVX2 explicit ClampedLanes(const ShadeSpan& span) {
    GouraudLanes(span, c0, c1, c2, c3);
    step8 = _mm256_slli_epi32(_mm256_sub_epi32(c1, c0), 3);
  }
  VEXEL_AVX2 __m256i Add(__m256i dst) const {
    const __m256i pixels = GouraudPixels(c0, c1, c2, c3);
    const __m256i zero = _mm256_setzero_si256();
    return AddByAlpha(_mm256_unpacklo_epi8(pixels, zero), _mm256_unpackhi_epi8(pixels, zero),
                      dst);
  }
  VEXEL_AVX2 void Step() {
    c0 = _mm256_add_epi32(c0, step8);
    c1 = _mm256_add_epi32(c1, step8);
    c2 = _mm256_add_epi32(c2, step8);
    c3 = _mm256_add_epi32(c3, step8);
  }
};

// FillGouraudAdd's colour lanes where it stays on 0..255 (ColourReach::
// kNear): one register a channel, pixels 0 .. 7 in its lanes, each the
// start plus as many wrapping steps, so the same values as ShadeGouraud's.
// Every whole part is a byte as it stands; channels 0 and 2, and 1 and 3,
// share the 32-bit lanes of a pixel as 16-bit halves, which the products
// by alpha keep apart, and the two then interleave into the pixels' bytes
// with one shift, no packing or widening between. NearSteps holds what a
// job's spans share: every lane's steps from its span's start, and eight
// pixels' steps.
struct NearSteps {
  __m256i from0, from1, from2, from3, step0, step1, step2, step3;
  VEXEL_AVX2 explicit NearSteps(const ShadeSpan& span) {
    const __m256i pixels = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const auto lanes = [&](int k, __m256i& from, __m256i& step8) VEXEL_AVX2 {
      const __m256i step = _mm256_set1_epi32(span.dcolour[k]);
      from = _mm256_mullo_epi32(step, pixels);
      step8 = _mm256_slli_epi32(step, 3);
    };
    lanes(0, from0, step0);
    lanes(1, from1, step1);
    lanes(2, from2, step2);
    lanes(3, from3, step3);
  }
};

struct NearLanes {
  __m256i c0, c1, c2, c3;
  VEXEL_AVX2 NearLanes(const std::int32_t* colour, const NearSteps& steps)
      : c0(_mm256_add_epi32(_mm256_set1_epi32(colour[0]), steps.from0)),
        c1(_mm256_add_epi32(_mm256_set1_epi32(colour[1]), steps.from1)),
        c2(_mm256_add_epi32(_mm256_set1_epi32(colour[2]), steps.from2)),
        c3(_mm256_add_epi32(_mm256_set1_epi32(colour[3]), steps.from3)) {}
  VEXEL_AVX2 __m256i Add(__m256i dst) const {
    const __m256i even = _mm256_blend_epi16(_mm256_srli_epi32(c0, 16), c2, 0xaa);
    const __m256i odd = _mm256_blend_epi16(_mm256_srli_epi32(c1, 16), c3, 0xaa);
    const __m256i alpha = _mm256_shuffle_epi8(
        odd, _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15,  //
                              2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15));
    const __m256i parts = _mm256_or_si256(
        MulDiv255x16(even, alpha), _mm256_slli_epi32(MulDiv255x16(odd, alpha), 8));
    return _mm256_adds_epu8(parts, dst);
  }
  VEXEL_AVX2 void Step(const NearSteps& steps) {
    c0 = _mm256_add_epi32(c0, steps.step0);
    c1 = _mm256_add_epi32(c1, steps.step1);
    c2 = _mm256_add_epi32(c2, steps.step2);
    c3 = _mm256_add_epi32(c3, steps.step3);
  }
};

// A span of near colour added in, eight pixels a step. The last step,
// where the row holds the eight pixels it reaches over (room), adds the
// lanes past the span too and writes the frame's own pixels back there
// unchanged, which costs less than a masked store; else it goes through
// a mask.
VEXEL_AVX2 inline void AddNear(const std::int32_t* colour, const NearSteps& steps,
                               std::uint32_t* target, int count, bool room) {
  NearLanes lanes(colour, steps);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(target + i);
    _mm256_storeu_si256(at, lanes.Add(_mm256_loadu_si256(at)));
    lanes.Step(steps);
  }
  if (i == count) return;
  const __m256i first = FirstLanes(count - i);
  if (room) {
    auto* at = reinterpret_cast<__m256i*>(target + i);
    const __m256i dst = _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(dst, lanes.Add(dst), first));
    return;
  }
  auto* at = reinterpret_cast<int*>(target + i);
  _mm256_maskstore_epi32(at, first, lanes.Add(_mm256_maskload_epi32(at, first)));
}

template <typename Lanes>
VEXEL_AVX2 inline void AddGouraudSteps(const ShadeSpan& span, std::uint32_t* target, int count) {
  Lanes lanes(span);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(target + i);
    _mm256_storeu_si256(at, lanes.Add(_mm256_loadu_si256(at)));
    lanes.Step();
  }
  if (i == count) return;
  const __m256i first = FirstLanes(count - i);
  auto* at = reinterpret_cast<int*>(target + i);
  _mm256_maskstore_epi32(at, first, lanes.Add(_mm256_maskload_epi32(at, first)));
}

// FillGouraud under additive blending (source alpha, one), the glow's:
// eight pixels a step added straight into the frame.
VEXEL_AVX2 void FillGouraudAdd(const ShadeSpan& span, std::uint32_t* target, int count) {
  switch (ReachOf(span, count)) {
    case ColourReach::kNear: return AddNear(span.colour, NearSteps(span), target, count, false);
    case ColourReach::kWithin: return AddGouraudSteps<ClampedLanes>(span, target, count);
    case ColourReach::kPast:
      return TwoPasses<true, kBlendSrcAlpha, kBlendOne>(
          PickShade(false, false, Address::kWrap, ColourOp::kNone, true, Isa::kAvx2), span,
          target, count);
  }
}

// FillGouraudAdd over a band's rows of one job, with what its spans share
// worked out once.
VEXEL_AVX2 void FillGouraudAddRows(const ShadeSpan& span, const RowSpans& rows) {
  const NearSteps steps(span);
  const __m256i steps64 = StepsOf(span);
  ShadeSpan other = span;
  // Held here: the frame's pixels might hold the rows as far as the
  // compiler knows, and every store to them would have it read them anew.
  const RowSpans at = rows;
  for (int i = 0; i < at.rows; ++i) {
    const int first = at.firsts[i], count = at.ends[i] - first;
    if (count <= 0) continue;
    const std::int32_t* colour = at.colours[i];
    std::uint32_t* target = at.band + i * at.pitch + first;
    if (ReachOf(_mm_load_si128(reinterpret_cast<const __m128i*>(colour)), steps64, count) ==
        ColourReach::kNear) {
      AddNear(colour, steps, target, count, first + (count + 7) / 8 * 8 <= at.width);
      continue;
    }
    std::memcpy(other.colour, colour, sizeof other.colour);
    FillGouraudAdd(other, target, count);
  }
}

// Eight shaded pixels put into the frame as they are, for pixels that
// replace what is under them.
struct StoreTo {
  std::uint32_t* target;
  VEXEL_AVX2 void Put(int i, __m256i pixels) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), pixels);
  }
  VEXEL_AVX2 void PutLast(int i, __m256i pixels, int left) const {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(target + i), FirstLanes(left), pixels);
  }
};

template <ColourOp kOp, int kSource, int kDest>
VEXEL_AVX2 void FillColumn(const ShadeSpan& span, std::uint32_t* target, int count) {
  ColumnWide<kOp>(span, BlendTo<true, kSource, kDest>{target}, count);
}

// Down an opaque texture in a colour of alpha 255 every sample is opaque,
// which a copy and "over" alike put in the frame as it is: no step need
// look at its alphas.
template <ColourOp kOp>
VEXEL_AVX2 void FillOpaqueColumn(const ShadeSpan& span, std::uint32_t* target, int count) {
  ColumnWide<kOp>(span, StoreTo{target}, count);
}

// Texels k (0..15) of the sixteen held in low and high, per lane.
VEXEL_AVX2 inline __m256i Pick16(__m256i low, __m256i high, __m256i k) {
  // The permutes take k's low three bits, so k - 8 picks from high.
  return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, k),
                            _mm256_permutevar8x32_epi32(high, k),
                            _mm256_cmpgt_epi32(k, _mm256_set1_epi32(7)));
}

// Each of eight pixels' 0..255 weight (one per 32-bit lane), as Lerp's
// weights over the 16-bit lanes of pixels 0, 1 | 2, 3 (from 0) or
// 4, 5 | 6, 7 (from 4), as the widened halves hold them.
VEXEL_AVX2 inline __m256i PixelWeights(__m256i weights, int from) {
  const __m256i spread = _mm256_permutevar8x32_epi32(
      weights, _mm256_setr_epi32(from, from, from + 1, from + 1, from + 2, from + 2, from + 3,
                                 from + 3));
  return _mm256_slli_epi32(_mm256_or_si256(spread, _mm256_slli_epi32(spread, 16)), 7);
}

// A wrapped span down a texel column whose step is near a texel a pixel
// but not one (a tile whose side is no whole number of pixels): each pixel
// has its own row and fraction, t + i dt, as the general kernel takes
// them, and blends the two texels of the column there by its rounding,
// with the horizontal weights 256 and 0 that give the vertical blend back.
// Eight pixels reach over at most ten texels (kMaxNearStep), all within
// the sixteen read from the column laid out as a row.
template <ColourOp kOp, typename Sink>
VEXEL_AVX2 void NearColumnWide(const ShadeSpan& span, const Sink& sink, int count) {
  const std::uint32_t* column =
      span.columns + ((span.s >> 16) & span.width_mask) * span.column_stride;
  const __m256i colour = FlatColour(span);
  const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
  const __m256i one = _mm256_set1_epi32(1), low_byte = _mm256_set1_epi32(255);
  __m256i t = _mm256_add_epi32(
      _mm256_set1_epi32(span.t),
      _mm256_mullo_epi32(_mm256_set1_epi32(span.dt), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  const __m256i step8 =
      _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(span.dt) * 8));
  for (int i = 0; i < count; i += 8, t = _mm256_add_epi32(t, step8)) {
    const __m256i rows = _mm256_srai_epi32(t, 16);
    const int base = _mm256_cvtsi256_si32(rows);
    const std::uint32_t* first = column + (base & span.height_mask);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 8));
    const __m256i k = _mm256_sub_epi32(rows, _mm256_set1_epi32(base));
    const __m256i top = Pick16(low, high, k);
    const __m256i bottom = Pick16(low, high, _mm256_add_epi32(k, one));
    const __m256i weights = _mm256_and_si256(_mm256_srli_epi32(t, 8), low_byte);
    // Pixels 0..3 and 4..7 widened, as in SampleColumn8.
    const __m256i first_half = Lerp(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(top)),
                                    _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bottom)),
                                    PixelWeights(weights, 0));
    const __m256i second_half = Lerp(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(top, 1)),
                                     _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bottom, 1)),
                                     PixelWeights(weights, 4));
    const __m256i pixels = _mm256_permutevar8x32_epi32(
        _mm256_packus_epi16(ApplyOpx16<kOp>(first_half, colour),
                            ApplyOpx16<kOp>(second_half, colour)),
        order);
    if (i + 8 <= count) {
      sink.Put(i, pixels);
    } else {
      sink.PutLast(i, pixels, count - i);
    }
  }
}

template <ColourOp kOp, int kSource, int kDest>
VEXEL_AVX2 void FillNearColumn(const ShadeSpan& span, std::uint32_t* target, int count) {
  NearColumnWide<kOp>(span, BlendTo<true, kSource, kDest>{target}, count);
}

template <ColourOp kOp>
VEXEL_AVX2 void FillOpaqueNearColumn(const ShadeSpan& span, std::uint32_t* target, int count) {
  NearColumnWide<kOp>(span, StoreTo{target}, count);
}

// The blends the fills come in.
enum class FillBlend { kNone, kCopy, kOver, kAdd };

FillBlend BlendOf(bool blend, int source, int dest, bool alpha_test) {
  if (alpha_test) return FillBlend::kNone;
  if (!blend || (source == kBlendOne && dest == kBlendZero)) return FillBlend::kCopy;
  if (source == kBlendSrcAlpha && dest == kBlendInvSrcAlpha) return FillBlend::kOver;
  if (source == kBlendSrcAlpha && dest == kBlendOne) return FillBlend::kAdd;
  return FillBlend::kNone;
}

}  // namespace

FillFunction PickFill(bool gouraud, bool blend, int source_factor, int dest_factor,
                      bool alpha_test, Isa isa) {
  const FillBlend how = BlendOf(blend, source_factor, dest_factor, alpha_test);
  if (isa != Isa::kAvx2) return nullptr;
  if (!gouraud) {
    switch (how) {
      case FillBlend::kCopy: return FillFlat<false, kBlendOne, kBlendZero>;
      case FillBlend::kOver: return FillFlat<true, kBlendSrcAlpha, kBlendInvSrcAlpha>;
      case FillBlend::kAdd: return FillFlat<true, kBlendSrcAlpha, kBlendOne>;
      case FillBlend::kNone: return nullptr;
    }
  }
  switch (how) {
    case FillBlend::kOver: return FillGouraud<kBlendSrcAlpha, kBlendInvSrcAlpha>;
    case FillBlend::kAdd: return FillGouraudAdd;
    default: return nullptr;
  }
}

FillRowsFunction PickFillRows(bool gouraud, bool blend, int source_factor, int dest_factor,
                              bool alpha_test, Isa isa) {
  if (isa != Isa::kAvx2 || !gouraud ||
      BlendOf(blend, source_factor, dest_factor, alpha_test) != FillBlend::kAdd) {
    return nullptr;
  }
  return FillGouraudAddRows;
}

namespace {

// The fill of a column kernel followed by PickBlend's, from the kernel's
// fills: Blended under "over", Opaque where every pixel replaces the frame.
template <template <ColourOp, int, int> class Blended, template <ColourOp> class Opaque>
FillFunction PickColumnFill(bool wrap, ColourOp op, bool blend, int source_factor,
                            int dest_factor, bool alpha_test, bool opaque, Isa isa) {
  if (!ColumnsRead(wrap, isa)) return nullptr;
  const FillBlend how = BlendOf(blend, source_factor, dest_factor, alpha_test);
  if (opaque && (how == FillBlend::kCopy || how == FillBlend::kOver)) {
    switch (op) {
      case ColourOp::kNone: return Opaque<ColourOp::kNone>::kFill;
      case ColourOp::kModulate: return Opaque<ColourOp::kModulate>::kFill;
      case ColourOp::kAddSmooth: return Opaque<ColourOp::kAddSmooth>::kFill;
    }
  }
  if (how != FillBlend::kOver) return nullptr;
  switch (op) {
    case ColourOp::kNone: return Blended<ColourOp::kNone, kBlendSrcAlpha, kBlendInvSrcAlpha>::kFill;
    case ColourOp::kModulate:
      return Blended<ColourOp::kModulate, kBlendSrcAlpha, kBlendInvSrcAlpha>::kFill;
    case ColourOp::kAddSmooth: return nullptr;
  }
  return nullptr;
}

template <ColourOp kOp, int kSource, int kDest>
struct ColumnFill {
  static constexpr FillFunction kFill = FillColumn<kOp, kSource, kDest>;
};
template <ColourOp kOp>
struct OpaqueColumnFill {
  static constexpr FillFunction kFill = FillOpaqueColumn<kOp>;
};
template <ColourOp kOp, int kSource, int kDest>
struct NearColumnFill {
  static constexpr FillFunction kFill = FillNearColumn<kOp, kSource, kDest>;
};
template <ColourOp kOp>
struct OpaqueNearColumnFill {
  static constexpr FillFunction kFill = FillOpaqueNearColumn<kOp>;
};

}  // namespace

FillFunction PickFillColumn(bool wrap, ColourOp op, bool blend, int source_factor,
                            int dest_factor, bool alpha_test, bool opaque, Isa isa) {
  return PickColumnFill<ColumnFill, OpaqueColumnFill>(wrap, op, blend, source_factor, dest_factor,
                                              alpha_test, opaque, isa);
}

FillFunction PickFillNearColumn(bool wrap, ColourOp op, bool blend, int source_factor,
                                int dest_factor, bool alpha_test, bool opaque, Isa isa) {
  return PickColumnFill<NearColumnFill, OpaqueNearColumnFill>(wrap, op, blend, source_factor,
                                                      dest_factor, alpha_test, opaque, isa);
}

bool NearColumn(const ShadeSpan& span, int count) {
  return span.ds == 0 && span.dt > 0 && span.dt <= kMaxNearStep && span.dt != 1 << 16 &&
         ((span.s >> 8) & 255) == 0 &&
         std::abs(span.t + std::int64_t{span.dt} * count) <= INT32_MAX;
}

}  // namespace vexel::platform::raster
