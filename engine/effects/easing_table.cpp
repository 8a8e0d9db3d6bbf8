/*
 * Builds the easing table. Row computes the 17 curve values for one t in double and stores them as
 * float. EasingTable fills all 3601 rows once, in a function-local static initialised by a lambda
 * on its first call. The split curves use left and right to pick a formula for each half of t.
 */
#include "engine/effects/easing_table.h"

#include <cmath>

#include "engine/platform/numbers.h"

namespace vexel {

namespace {

// A small swing added to and taken from the elastic curves 13 to 15.
double Swing(double x) { return (1.0 + SinDeg(360.0 * x - 90.0)) * static_cast<double>(0.12f); }

EasingRow Row(int i) {
  // t is divided in float and then widened, so 1800 gives 0.5.
  const double t = static_cast<float>(i) / 3600.0f;
  const double s = t - 1.0;
  const double u = 2.0 * t;
  const double w = 2.0 * t - 2.0;
  // At t 0.5 left is still 1. Curve 3 at t 0.25 gives 0.5 × 0.5² = 0.125, and at 0.75 it gives 0.5
  // × (2 − 0.25) = 0.875.
  const double left = t <= 0.5 ? 1.0 : 0.0;
  const double right = 1.0 - left;
  const double k = CosDeg(2160.0 * t);
  // Each comparison converts to 0 or 1, so bounce steps down from 1 to 0.2, 0.1 and 0.05 as t
  // passes each threshold. At t 1 the cosine is of 630 degrees, which is 0, so the curve ends at
  // 1.
  const double bounce = 1.0 - 0.8 * (t >= 0.3983) - 0.1 * (t >= 0.6828) - 0.05 * (t >= 0.8626);
  const double values[kEasingCurves] = {
      t,
      std::pow(t, 4),
      1.0 - std::pow(s, 4),
      0.5 * left * u * u + 0.5 * right * (2.0 - w * w),
      std::pow(t, 8),
      1.0 - std::pow(s, 8),
      0.5 * left * std::pow(u, 5) + 0.5 * right * (2.0 + std::pow(w, 5)),
      std::pow(t, 19),
      1.0 + std::pow(s, 19),
      0.5 * left * std::pow(u, 19) + 0.5 * right * (2.0 + std::pow(w, 19)),
      std::pow(t, 6) * CosDeg(1620.0 * s),
      1.0 - std::pow(s, 6) * CosDeg(1620.0 * t),
      0.5 * left * std::pow(u, 5) * k + 0.5 * right * (2.0 + std::pow(w, 5) * k),
      std::pow(t, 9) - Swing(t),
      1.0 + std::pow(s, 9) + Swing(t),
      0.5 * left * (std::pow(u, 3) + Swing(u)) + 0.5 * right * (2.0 + std::pow(w, 3) - Swing(w)),
      1.0 - std::fabs(CosDeg(180.0 * t * (0.5 + 3.0 * std::pow(t, 1.5)))) * bounce,
  };
  EasingRow row{};
  for (int c = 0; c < kEasingCurves; ++c) row[c] = static_cast<float>(values[c]);
  return row;
}

}  // namespace

const std::vector<EasingRow>& EasingTable() {
  // The lambda runs once, and later calls return the same table.
  static const std::vector<EasingRow> table = [] {
    std::vector<EasingRow> rows(kEasingRows);
    for (int i = 0; i < kEasingRows; ++i) rows[i] = Row(i);
    return rows;
  }();
  return table;
}

}  // namespace vexel
