// Span kernels that shade a span and blend it into the frame in one pass,
// the pixels held in registers between the two, for the combinations of
// state that most of a frame's pixels are drawn with: flat and Gouraud
// colour under "over" and additive blending (and a flat colour that covers
// what is under it, as a plain fill), and wrapped spans down a texture
// column under "over", or stored as they are where every sample is opaque
// (the level's background). Each gives exactly the pixels of its shading
// kernel followed by its blend; the rest are shaded into a row and blended
// from it in turn. AVX2 only. Internal to the software device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/software/software_raster.h"

namespace vexel::platform::raster {

// Shades count pixels of the span and blends them into the count pixels
// at target, writing nothing past them.
using FillFunction = void (*)(const ShadeSpan& span, std::uint32_t* target, int count);

// The fill of PickShade's untextured kernel followed by PickBlend's, for
// the same arguments; null where there is none. Textured spans other than
// those down a column have none: the bilinear kernels spend most of their
// time sampling, and blending as they went made them slower than blending
// their row after them.
FillFunction PickFill(bool gouraud, bool blend, int source_factor, int dest_factor,
                      bool alpha_test, Isa isa = HostIsa());
// The spans of a band's rows of one job, as the device's set-up leaves
// them: row i's runs from pixel firsts[i] to ends[i] - 1 (none where that
// is empty) of the row at band + i * pitch, width pixels long, its colour
// at its first pixel colours[i] (16-byte aligned); the rest of each span
// is the job's own.
struct RowSpans {
  std::uint32_t* band;
  std::ptrdiff_t pitch;
  int width, rows;
  const std::int32_t* firsts;
  const std::int32_t* ends;
  const std::int32_t (*colours)[4];
};

// Fills the rows' spans as PickFill's fill would, span by span.
using FillRowsFunction = void (*)(const ShadeSpan& span, const RowSpans& rows);

// PickFill's fill over whole rows at once, for Gouraud spans added in
// (source alpha, one), the one kind whose spans are many and short enough
// for what they share to count; null for all others.
FillRowsFunction PickFillRows(bool gouraud, bool blend, int source_factor, int dest_factor,
                              bool alpha_test, Isa isa = HostIsa());
// The fill of PickShadeColumn's kernel followed by PickBlend's; null where
// there is none. opaque: every pixel the kernel shades has alpha 255 (an
// opaque texture, a flat colour of alpha 255).
FillFunction PickFillColumn(bool wrap, ColourOp op, bool blend, int source_factor,
                            int dest_factor, bool alpha_test, bool opaque, Isa isa = HostIsa());

// Spans down a texel column whose step is near a texel a pixel: more than
// none, at most kMaxNearStep, not exactly one.
constexpr std::int32_t kMaxNearStep = 74898;
// Whether the span, in a wrapped texture, runs down a texel column on its
// centre (as DownColumn) by a step that NearColumn's fills take: every
// eight pixels reach over at most ten texels.
bool NearColumn(const ShadeSpan& span, int count);
// PickFillColumn's fills for NearColumn spans; null where there is none.
FillFunction PickFillNearColumn(bool wrap, ColourOp op, bool blend, int source_factor,
                                int dest_factor, bool alpha_test, bool opaque,
                                Isa isa = HostIsa());

}  // namespace vexel::platform::raster
