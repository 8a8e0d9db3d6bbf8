// DEFORM_FX: a grid of corner offsets for deformable images. Each cell
// holds the x, y offsets of its corners top left, top right, bottom right,
// bottom left. Phases are in turns. Depends on engine/trig_tables. Main
// thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/platform/object.h"

namespace vexel {

using DeformCell = std::array<float, 8>;

class DEFORM_FX : public Object {
 public:
  // A 1 x 1 grid.
  DEFORM_FX();

  // [row][column]
  std::vector<std::vector<DeformCell>> deform;
  int deformx = 0;
  int deformy = 0;

  // A fresh grid of the given columns and rows, every offset 0. Sizes
  // below 0 make an empty grid.
  DEFORM_FX& SetDeform(int columns, int rows);
  // The same grid, its cells made only when an effect first moves them
  // (until then deform is empty, which every reader takes as unmoved): a
  // text's grid of 50 x 50 cells mostly never moves.
  DEFORM_FX& SetDeformLater(int columns, int rows);
  // The cells, made now if they were left for later.
  std::vector<std::vector<DeformCell>>& Cells();
  // Vertical offsets following a sine across the columns: waves whole waves
  // over the grid's width.
  void ToRipple(float amplitude, float waves, float phase);
  // Every grid point circles with radius amplitude; neighbouring points
  // are step turns apart, and neighbouring cells share corners.
  void ToDisturb(float amplitude, float step, float phase);
};

}  // namespace vexel
