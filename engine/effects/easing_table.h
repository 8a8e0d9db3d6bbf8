// The engine's easing table: 3601 rows (t = row / 3600) of 17 easing
// curves, each running from 0 at row 0 to 1 at row 3600. Built once per
// run, on first use. Depends on engine/platform/numbers. Main thread only.
#pragma once

#include <array>
#include <vector>

namespace vexel {

inline constexpr int kEasingRows = 3601;
inline constexpr int kEasingCurves = 17;

using EasingRow = std::array<float, kEasingCurves>;

// The table, built on the first call.
const std::vector<EasingRow>& EasingTable();

}  // namespace vexel
