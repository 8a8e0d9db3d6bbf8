/*
 * Builds and animates the DEFORM_FX grid. SetDeform makes the cells at once, while SetDeformLater
 * records only the sizes. Cells makes the grid on demand, and both effects reach the grid through
 * it. ToRipple and ToDisturb read the sine and cosine tables, indexed in tenths of a degree
 * through Tenths.
 */
#include "engine/effects/deform_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/trig_tables.h"

namespace vexel {

namespace {

// The table position, in tenths of a degree, of an angle of turns x 360
// brought into one turn.
float Tenths(float turns) { return std::fmod(360.0f * turns, 360.0f) * 10.0f; }

}  // namespace

DEFORM_FX::DEFORM_FX() { SetDeform(1, 1); }

DEFORM_FX& DEFORM_FX::SetDeform(int columns, int rows) {
  deformx = std::max(columns, 0);
  deformy = std::max(rows, 0);
  deform.assign(deformy, std::vector<DeformCell>(deformx, DeformCell{}));
  return *this;
}

DEFORM_FX& DEFORM_FX::SetDeformLater(int columns, int rows) {
  deformx = std::max(columns, 0);
  deformy = std::max(rows, 0);
  deform.clear();
  deform.shrink_to_fit();
  return *this;
}

std::vector<std::vector<DeformCell>>& DEFORM_FX::Cells() {
  // Only the row count is compared, so after SetDeformLater(50, 50) the first call builds all 50
  // rows of 50 cells.
  if (deform.size() != static_cast<std::size_t>(deformy)) SetDeform(deformx, deformy);
  return deform;
}

void DEFORM_FX::ToRipple(float amplitude, float waves, float phase) {
  // With no columns there are no boundaries, and this return also keeps the division below from
  // dividing by 0.
  if (deformx == 0) return;
  // g is the height at the current column's left edge. Each column's right height h becomes the
  // next column's left, so neighbouring cells meet. With waves 1, 4 columns and phase 0, the
  // boundaries fall at 0.25, 0.5, 0.75 and 1 turns.
  float g = amplitude * SinTable[TrigIndex(Tenths(phase))];
  for (int c = 0; c < deformx; ++c) {
    const float boundary = phase + waves * static_cast<float>(c + 1) / static_cast<float>(deformx);
    const float h = amplitude * SinTable[TrigIndex(Tenths(boundary))];
    // Both left corners get g and both right corners get h, with x offsets 0.
    for (auto& row : Cells()) row[c] = DeformCell{0, g, 0, h, 0, h, 0, g};
    g = h;
  }
}

void DEFORM_FX::ToDisturb(float amplitude, float step, float phase) {
  // A point's offset depends only on x + y, so a corner shared by neighbouring cells gets the same
  // offset in each.
  auto offset = [&](int x, int y, float& dx, float& dy) {
    const int index = TrigIndex(Tenths(phase + step * static_cast<float>(x + y)));
    dx = amplitude * CosTable[index];
    dy = amplitude * SinTable[index];
  };
  // Fetched first so the cells exist before they are indexed by deformy and deformx.
  auto& cells = Cells();
  for (int r = 0; r < deformy; ++r) {
    for (int c = 0; c < deformx; ++c) {
      DeformCell& cell = cells[r][c];
      offset(c, r, cell[0], cell[1]);
      offset(c + 1, r, cell[2], cell[3]);
      offset(c + 1, r + 1, cell[4], cell[5]);
      offset(c, r + 1, cell[6], cell[7]);
    }
  }
}

}  // namespace vexel
