// Copies and scales rows of R, G, B, A bytes into a 32-bit window surface,
// swapping red and blue where the surface keeps B, G, R in memory. Built
// optimised: they run over the whole frame every presented frame.
#pragma once

#include <cstdint>

namespace vexel::platform::sdl {

struct FrameRows {
  const std::uint8_t* pixels;
  int pitch, width, height;
};

struct SurfaceRows {
  std::uint8_t* pixels;
  int pitch, width, height;
};

void CopyFrameRows(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue);

// Bilinear filtering by the pixel-centre rule OpenGL uses (sample point
// (x + 0.5) * source / target - 0.5, edges clamped, weights in 1/256), so
// the result matches a texture drawn scaled with linear filtering.
void ScaleFrameRows(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue);

}  // namespace vexel::platform::sdl
