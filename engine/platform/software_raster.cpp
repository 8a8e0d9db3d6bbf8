/*
 * Holds the SSE2 span kernels that the software device runs on each triangle row. ShadeTextured
 * and ShadeColour turn a ShadeSpan, whose 16.16 start values and per-pixel steps come from the
 * device, into packed pixels in a scratch row, two pixels per step. Blend then merges four scratch
 * pixels at a time into the frame using the chosen factors and the alpha test. Each state
 * combination is its own template instance; PickShade and PickBlend reach it through chained
 * switches and return null for a value no case lists. SpanInside decides whether a span may skip
 * the addressing step.
 */
#include "engine/platform/software_raster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/software_device.h"

namespace vexel::platform::raster {

namespace {

// Rounds x / 255 to nearest for every 16-bit lane, x at most 65025.
inline __m128i Div255(__m128i x) {
  // For 65025 the lane becomes 65153, adding 65153 >> 8 = 254 gives 65407, and shifting leaves
  // 255; no lane passes 65535.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The low 16-bit product is exact because both inputs are at most 255.
inline __m128i MulDiv255(__m128i a, __m128i b) { return Div255(_mm_mullo_epi16(a, b)); }

// Two pixels' colours as 16-bit lanes R, G, B, A, R, G, B, A.
template <bool kGouraud>
inline __m128i SpanColour(const ShadeSpan& span, int i) {
  if constexpr (!kGouraud) {
    // The integer part of each channel is repeated for both pixels; _mm_set_epi16 lists lanes from
    // the top, so red lands in the lowest lane.
    return _mm_set_epi16(
        static_cast<short>(span.colour[3] >> 16), static_cast<short>(span.colour[2] >> 16),
        static_cast<short>(span.colour[1] >> 16), static_cast<short>(span.colour[0] >> 16),
        static_cast<short>(span.colour[3] >> 16), static_cast<short>(span.colour[2] >> 16),
        static_cast<short>(span.colour[1] >> 16), static_cast<short>(span.colour[0] >> 16));
  } else {
    short c[8];
    for (int p = 0; p < 2; ++p) {
      for (int k = 0; k < 4; ++k) {
        // Adds i steps to the start in 64 bits so long spans cannot overflow, then clamps to 0-255
        // so a value extrapolated past the vertex colours stays a byte.
        const std::int64_t value = span.colour[k] + std::int64_t{span.dcolour[k]} * (i + p);
        c[p * 4 + k] = static_cast<short>(std::clamp<std::int64_t>(value >> 16, 0, 255));
      }
    }
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  }
}

template <Address kAddress>
inline int Wrap(int index, int mask) {
  // Masking repeats the texture when its size is a power of two, clamping pins to the edge texels,
  // and the inside mode relies on the caller's range check.
  if constexpr (kAddress == Address::kWrap) {
    return index & mask;
  } else if constexpr (kAddress == Address::kClamp) {
    return std::clamp(index, 0, mask);
  } else {
    return index;
  }
}

// Bilinear sample of two neighbouring pixels, as 16-bit lanes.
template <Address kWrap>
inline __m128i SampleBilinear2(const ShadeSpan& span, std::uint32_t s, std::uint32_t t) {
  const __m128i zero = _mm_setzero_si128();
  __m128i horizontal[2];
  for (int p = 0; p < 2; ++p) {
    // Shifting the signed 16.16 value floors it, so -0.25 gives texel -1.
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
    // The top 8 fraction bits are weights out of 256: a coordinate of 5.25 gives fx = 64.
    const short fy = static_cast<short>((t >> 8) & 255);
    const short fx = static_cast<short>((s >> 8) & 255);
    // Weights sum to 256, so 255 * 256 + 128 is the largest lane.
    const __m128i vertical = _mm_srli_epi16(
        _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                          _mm_mullo_epi16(bottom, _mm_set1_epi16(fy))),
            _mm_set1_epi16(128)),
        8);
    const short wx0 = static_cast<short>(256 - fx);
    // The left texel's lanes take weight 256 - fx and the right texel's lanes take fx. With fx =
    // 64, values 100 and 200 give (100*192 + 200*64 + 128) >> 8 = 125.
    horizontal[p] =
        _mm_mullo_epi16(vertical, _mm_set_epi16(fx, fx, fx, fx, wx0, wx0, wx0, wx0));
    s += static_cast<std::uint32_t>(span.ds);
    t += static_cast<std::uint32_t>(span.dt);
  }
  // Pairs the left-texel halves of both pixels against their right-texel halves, so one add
  // finishes both pixels, with pixel 0 in the low lanes.
  const __m128i left = _mm_unpacklo_epi64(horizontal[0], horizontal[1]);
  const __m128i right = _mm_unpackhi_epi64(horizontal[0], horizontal[1]);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(left, right), _mm_set1_epi16(128)), 8);
}

template <Address kWrap>
inline __m128i SampleNearest2(const ShadeSpan& span, std::uint32_t s, std::uint32_t t) {
  std::uint32_t texel[2];
  for (int p = 0; p < 2; ++p) {
    const int x = Wrap<kWrap>(static_cast<std::int32_t>(s) >> 16, span.width_mask);
    const int y = Wrap<kWrap>(static_cast<std::int32_t>(t) >> 16, span.height_mask);
    texel[p] = span.texels[y * span.stride + x];
    s += static_cast<std::uint32_t>(span.ds);
    t += static_cast<std::uint32_t>(span.dt);
  }
  // Loads both texels as one 64-bit pair and widens them to 16-bit lanes, with pixel 0 low.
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
    // Lanes 3 and 7 hold alpha and are masked out here. With t = 200 and c = 100, the product is
    // 78, the colour becomes 300 - 78 = 222 and alpha becomes 78.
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
    __m128i texel;
    if constexpr (kFiltered) {
      texel = SampleBilinear2<kWrap>(span, s, t);
    } else {
      texel = SampleNearest2<kWrap>(span, s, t);
    }
    __m128i colour = _mm_setzero_si128();
    if constexpr (kOp != ColourOp::kNone) colour = SpanColour<kGouraud>(span, i);
    const __m128i shaded = ApplyOp<kOp>(texel, colour);
    // _mm_packus_epi16 saturates each lane to 0-255, and the low eight bytes hold the two pixels.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(shaded, shaded));
    // The samplers step only on their own copies within a pair, so the pair start advances two
    // steps.
    s += static_cast<std::uint32_t>(span.ds) * 2;
    t += static_cast<std::uint32_t>(span.dt) * 2;
  }
}

template <bool kGouraud>
void ShadeColour(const ShadeSpan& span, std::uint32_t* out, int count) {
  for (int i = 0; i < count; i += 2) {
    const __m128i colour = SpanColour<kGouraud>(span, i);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(colour, colour));
  }
}

// Four pixels at once: lo and hi hold two each as 16-bit lanes.
template <int kFactor>
inline __m128i Factor(__m128i source, __m128i dest) {
  if constexpr (kFactor == kBlendSrcColor) {
    return source;
  } else if constexpr (kFactor == kBlendSrcAlpha || kFactor == kBlendInvSrcAlpha) {
    // Shuffle 0xff copies lane 3 within each half, which spreads each pixel's alpha over all four
    // of its lanes.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    if constexpr (kFactor == kBlendSrcAlpha) return alpha;
    return _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  } else {
    static_assert(kFactor == kBlendInvDestColor);
    // Applies 255 - dest to every channel, alpha included.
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
    // One to three trailing pixels are copied out of the frame so the 16-byte load and store stay
    // inside the row; the padded scratch row lets source load whole.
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
      // A lane may exceed 255, for example one-one with 200 and 100 gives 300, and
      // _mm_packus_epi16 then saturates it to 255.
      const __m128i lo = _mm_adds_epu16(Weighted<kSource>(s_lo, s_lo, d_lo),
                                        Weighted<kDest>(d_lo, s_lo, d_lo));
      const __m128i hi = _mm_adds_epu16(Weighted<kSource>(s_hi, s_hi, d_hi),
                                        Weighted<kDest>(d_hi, s_hi, d_hi));
      result = _mm_packus_epi16(lo, hi);
    } else {
      result = src;
    }
    if constexpr (kAlphaTest) {
      // Pixels whose shaded source alpha is below 128 keep the destination, whether or not
      // blending is on.
      const __m128i dropped = _mm_cmplt_epi32(_mm_srli_epi32(src, 24), _mm_set1_epi32(128));
      result = _mm_or_si128(_mm_and_si128(dropped, dst), _mm_andnot_si128(dropped, result));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), result);
    // Only the valid tail pixels are written back to the frame.
    if (partial) std::memcpy(target + i, tail, static_cast<std::size_t>(count - i) * 4);
  }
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

template <bool kBlend, int kSource, int kDest>
BlendFunction PickTest(bool alpha_test) {
  return alpha_test ? Blend<kBlend, kSource, kDest, true> : Blend<kBlend, kSource, kDest, false>;
}

template <int kSource>
BlendFunction PickDest(int dest, bool alpha_test) {
  switch (dest) {
    case kBlendZero: return PickTest<true, kSource, kBlendZero>(alpha_test);
    case kBlendOne: return PickTest<true, kSource, kBlendOne>(alpha_test);
    case kBlendSrcColor: return PickTest<true, kSource, kBlendSrcColor>(alpha_test);
    case kBlendSrcAlpha: return PickTest<true, kSource, kBlendSrcAlpha>(alpha_test);
    case kBlendInvSrcAlpha: return PickTest<true, kSource, kBlendInvSrcAlpha>(alpha_test);
    case kBlendInvDestColor: return PickTest<true, kSource, kBlendInvDestColor>(alpha_test);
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

ShadeFunction PickShade(bool textured, bool filtered, Address address, ColourOp op, bool gouraud) {
  // Untextured spans ignore filtering, addressing and the colour op; otherwise each choice fixes
  // one template argument in turn.
  if (!textured) return gouraud ? ShadeColour<true> : ShadeColour<false>;
  return filtered ? PickAddress<true>(address, op, gouraud)
                  : PickAddress<false>(address, op, gouraud);
}

bool SpanInside(const ShadeSpan& span, int count, int width, int height, bool filtered) {
  // The kernels step in pairs, so the last pair's second sample counts too.
  const std::int64_t steps = count + (count & 1) - 1;
  // Uses 64 bits so start plus steps times delta cannot overflow on long spans.
  const std::int64_t s_end = span.s + std::int64_t{span.ds} * steps;
  const std::int64_t t_end = span.t + std::int64_t{span.dt} * steps;
  // The border makes index -1 and index size read the edge texel.
  const std::int64_t low = -1;
  // Filtered sampling also reads index + 1, so its highest start is size - 1, whose neighbour is
  // the border column.
  const std::int64_t x_high = filtered ? width - 1 : width;
  const std::int64_t y_high = filtered ? height - 1 : height;
  auto within = [](std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi) {
    // The coordinates change linearly along the span, so the two ends bound every sample; >> 16
    // floors, which matches the samplers.
    return std::min(a, b) >> 16 >= lo && std::max(a, b) >> 16 <= hi;
  };
  return within(span.s, s_end, low, x_high) && within(span.t, t_end, low, y_high);
}

BlendFunction PickBlend(bool blend, int source_factor, int dest_factor, bool alpha_test) {
  // Without blending the source is copied through, and the alpha test still applies if it is
  // enabled.
  if (!blend) return PickTest<false, kBlendOne, kBlendZero>(alpha_test);
  switch (source_factor) {
    case kBlendZero: return PickDest<kBlendZero>(dest_factor, alpha_test);
    case kBlendOne: return PickDest<kBlendOne>(dest_factor, alpha_test);
    case kBlendSrcColor: return PickDest<kBlendSrcColor>(dest_factor, alpha_test);
    case kBlendSrcAlpha: return PickDest<kBlendSrcAlpha>(dest_factor, alpha_test);
    case kBlendInvSrcAlpha: return PickDest<kBlendInvSrcAlpha>(dest_factor, alpha_test);
    case kBlendInvDestColor: return PickDest<kBlendInvDestColor>(dest_factor, alpha_test);
  }
  return nullptr;
}

}  // namespace vexel::platform::raster
