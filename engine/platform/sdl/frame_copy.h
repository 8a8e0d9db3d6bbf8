// Copies and scales rows of R, G, B, A bytes into a 32-bit window surface,
// swapping red and blue where the surface keeps B, G, R in memory. Built
// optimised: they run over the whole frame every presented frame.
#pragma once

#include <cstdint>
#include <vector>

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
// the result matches a texture drawn scaled with linear filtering. Keeps
// what depends on the sizes alone from one frame to the next.
class FrameScaler {
 public:
  void Scale(const FrameRows& source, const SurfaceRows& target, bool swap_red_blue);

  // For each target position along one axis: the first of the two
  // neighbouring source positions it blends, and the second's weight in
  // 1/256 (0 to 256: a clamped edge leans wholly on one of them).
  struct Taps {
    std::vector<int> first;
    std::vector<std::uint16_t> weight;
  };
  // Per eight target pixels: where in the row one wide load reaches all
  // their source pixels (-1 where none does), which of its eight pixels are
  // their first and second ones, and their seconds' weights, once per
  // channel; each group's tables side by side, as the wide step reads them.
  struct Gather {
    alignas(32) std::int32_t first[8];
    std::int32_t second[8];
    std::int16_t weight[32];
  };
  struct Gathers {
    std::vector<int> offset;
    std::vector<Gather> groups;
  };

 private:
  Taps across_, down_;
  // Per target column: the weights of both neighbours for all four
  // channels, eight 16-bit values.
  std::vector<std::int16_t> weights_;
  Gathers gathers_;
  // Two source rows filtered across, each channel times 256.
  std::vector<std::uint16_t> upper_, lower_;
  int source_width_ = 0, source_height_ = 0, target_width_ = 0, target_height_ = 0;
};

}  // namespace vexel::platform::sdl
