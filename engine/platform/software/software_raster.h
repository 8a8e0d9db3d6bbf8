// The software device's span kernels: one row of pixels of one triangle,
// first shaded (texture sample and colour operation) into a scratch row,
// then blended into the frame. Every combination of state is its own
// function, picked once per triangle, so the per-pixel loops carry no test
// of device state. Internal to the software device; any thread may run the
// kernels, which keep only per-thread scratch rows.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vexel::platform::raster {

struct LevelMix;

// Everything a shading kernel reads, for one span.
struct ShadeSpan {
  const std::uint32_t* texels = nullptr;  // texel (0, 0) of a bordered surface
  int stride = 0;                         // texels from one row to the next
  int width_mask = 0;                     // width - 1
  int height_mask = 0;                    // height - 1
  // Texture position of the first pixel centre, 16.16 fixed point in
  // texels (bilinear kernels have the half-texel offset taken off already).
  std::int32_t s = 0, t = 0, ds = 0, dt = 0;
  // Colour, 16.16 fixed point per channel on 0..255, in the frame's byte
  // order (no kernel tells red from blue).
  std::int32_t colour[4] = {};
  std::int32_t dcolour[4] = {};
  // The surface's columns laid out as rows (Surface::Columns), for the
  // wide kernel of wrapped spans down a column; null elsewhere.
  const std::uint32_t* columns = nullptr;
  int column_stride = 0;
  // The two mip levels of a span mixed between them; null elsewhere.
  const LevelMix* levels = nullptr;
};

using ShadeFunction = void (*)(const ShadeSpan& span, std::uint32_t* out, int count);

// What the kernel of PickShadeBetweenLevels needs beyond its span, which
// holds the first (larger) level's texels, coordinates and colour: the
// second level's texels and steps, and the bilinear kernels that sample
// each level, picked with no colour operation, as PickShade gives them.
struct LevelMix {
  // The second level's texels, stride, masks and steps ds, dt; its
  // position follows from the first level's, span by span.
  ShadeSpan second;
  int first_width = 0, first_height = 0, second_width = 0, second_height = 0;
  // Whether the second level is half the first across, and down (a side
  // of 1 stays 1).
  bool halve_s = false, halve_t = false;
  bool wrap = false;
  // For spans that may reach past a level's border, and for those within it.
  ShadeFunction shade = nullptr, shade_inside = nullptr;
  // The second level's share of each texel, 1..255 out of 256.
  int weight = 0;
};

enum class ColourOp { kNone, kModulate, kAddSmooth };
// How texel indices are brought into the texture: wrapped, clamped, or
// left alone because the whole span stays within the surface's border.
enum class Address { kWrap, kClamp, kInside };

using BlendFunction = void (*)(const std::uint32_t* source, std::uint32_t* target, int count);

// The instruction sets the kernels come in. Every set gives the same
// pixels; kAvx2 runs only on processors that have it.
enum class Isa { kSse2, kAvx2 };
// The widest set this processor runs.
Isa HostIsa();

// textured false ignores filtered, address and the op (the colour alone).
// gouraud false takes the span's first colour for every pixel. A kernel
// may write up to three pixels past count into out.
ShadeFunction PickShade(bool textured, bool filtered, Address address, ColourOp op, bool gouraud,
                        Isa isa = HostIsa());
// Bilinear samples of two mip levels (the span's levels), mixed by the
// weight as OpenGL's linear-mipmap-linear filter mixes them, a texel
// a + ((b - a) * weight + 128) / 256 rounded down, then the colour
// operation. gouraud false takes the span's first colour for every pixel.
ShadeFunction PickShadeBetweenLevels(ColourOp op, bool gouraud);
// Whether the span runs a texel a pixel down or up one texel column with
// its samples on the column's centre, as an image turned a quarter and
// drawn at its own size does.
bool DownColumn(const ShadeSpan& span, int count);
// Flat-coloured bilinear spans that are DownColumn, wrapped or clamped,
// with the pixels of the general bilinear kernels (clamping reads as the
// surface's border does). The wrapped ones read the span's columns where
// ColumnsRead says so.
ShadeFunction PickShadeColumn(bool wrap, ColourOp op, Isa isa = HostIsa());
// Whether PickShadeColumn's kernel reads ShadeSpan::columns.
bool ColumnsRead(bool wrap, Isa isa = HostIsa());
// Whether every sample of the span, and its right and lower neighbour when
// filtered, lies within the surface and its one-texel border, so that the
// kInside kernels give what clamping gives. Wrapped, the border stands
// for the edge and not for the opposite side, so the samples must lie
// within the surface itself: then no index wraps, and the kInside kernels
// give what wrapping gives. Inline, since it runs for every span.
inline bool SpanInside(const ShadeSpan& span, int count, int width, int height, bool filtered,
                       bool wrap = false) {
  const std::int64_t steps = count - 1;
  const std::int64_t s_end = span.s + std::int64_t{span.ds} * steps;
  const std::int64_t t_end = span.t + std::int64_t{span.dt} * steps;
  // The border makes index -1 and index size read the edge texel.
  const std::int64_t low = wrap ? 0 : -1;
  const std::int64_t x_high = (filtered ? width - 1 : width) - (wrap ? 1 : 0);
  const std::int64_t y_high = (filtered ? height - 1 : height) - (wrap ? 1 : 0);
  auto within = [](std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi) {
    return std::min(a, b) >> 16 >= lo && std::max(a, b) >> 16 <= hi;
  };
  return within(span.s, s_end, low, x_high) && within(span.t, t_end, low, y_high);
}

// A coordinate n steps on, wrapping round as the kernels' own steps do.
inline std::int32_t Advance(std::int32_t v, std::int32_t step, int n) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(v) +
      static_cast<std::uint32_t>(step) * static_cast<std::uint32_t>(n));
}

// The pixels lead .. keep - 1 of a wrapped span (none when lead >= keep)
// whose samples, and their right and lower neighbours when filtered, lie
// on one repeat of the surface, and the coordinates of pixel lead brought
// onto the surface itself: there the kInside kernels give what wrapping
// gives. A span that starts on the surface's last texel and runs on into
// the next repeat (an image whose first pixel samples half a texel before
// its edge) has its run on that next repeat.
struct SurfaceRun {
  int lead = 0, keep = 0;
  std::int32_t s = 0, t = 0;
};
SurfaceRun RunOnSurface(const ShadeSpan& span, int count, int width, int height, bool filtered);

// blend false writes the shaded colour; alpha_test keeps the target pixel
// wherever the shaded alpha is below 128 (0.5). Factors are BlendFactor.
BlendFunction PickBlend(bool blend, int source_factor, int dest_factor, bool alpha_test,
                        Isa isa = HostIsa());
// PickBlend's blend for a target whose count pixels rounded up to a
// whole step of eight all lie within its row: it may store into the
// pixels past count, giving each its own value back, so no other thread
// may draw them meanwhile. The source is read in whole steps, past count
// too.
BlendFunction PickBlendInRow(bool blend, int source_factor, int dest_factor, bool alpha_test,
                             Isa isa = HostIsa());

}  // namespace vexel::platform::raster
