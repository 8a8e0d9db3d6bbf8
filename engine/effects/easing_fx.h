// EASING_FX: one eased change (MOVETO, SCALETO, OFFSETTO, ROTATETO and
// TURNTO effects): start, target and curve for x and y. The curves are the
// 17 columns of the engine's easing table, 3601 rows from the start (row 0)
// to the target (row 3600). Depends on engine/easing_table. Main thread
// only.
#pragma once

#include "engine/platform/object.h"

namespace vexel {

class EASING_FX : public Object {
 public:
  // Builds the easing table when it is still empty.
  EASING_FX();

  // 0 until the effect's first step.
  int defined = 0;
  float x1 = 0;
  float x2 = 0;
  float xvar = 0;
  float y1 = 0;
  float y2 = 0;
  float yvar = 0;
  // Curve columns, 0 to 16.
  int ex = 0;
  int ey = 0;

  // xvar = x2 - x1, yvar = y2 - y1.
  void SetPosVariation();
  // Beyond row 3600, exactly the targets; otherwise start + variation x the
  // curve's value at the row. Rows below 0 read row 0 and curve columns
  // outside 0 to 16 read the linear column 0.
  void GetPos(float& x, float& y, int row) const;
};

}  // namespace vexel
