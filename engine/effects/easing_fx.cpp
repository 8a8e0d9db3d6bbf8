/*
 * Lookups into the shared easing table. The constructor forces the table to be built before the
 * first GetPos.
 */
#include "engine/effects/easing_fx.h"

#include "engine/effects/easing_table.h"

namespace vexel {

namespace {

float Curve(const EasingRow& row, int column) {
  return (column >= 0 && column < kEasingCurves) ? row[column] : row[0];
}

}  // namespace

EASING_FX::EASING_FX() { EasingTable(); }

void EASING_FX::SetPosVariation() {
  xvar = x2 - x1;
  yvar = y2 - y1;
}

void EASING_FX::GetPos(float& x, float& y, int row) const {
  // Past the last row, the exact targets avoid any float error left by the curve.
  if (row > kEasingRows - 1) {
    x = x2;
    y = y2;
    return;
  }
  // For example, row 1800 on linear column 0 gives the start plus half the variation.
  const EasingRow& values = EasingTable()[row < 0 ? 0 : row];
  x = x1 + xvar * Curve(values, ex);
  y = y1 + yvar * Curve(values, ey);
}

}  // namespace vexel
