// Number helpers shared by every module: truncation toward zero and
// trigonometry in degrees. Pure functions, callable from any thread.
#pragma once

#include <cstdint>

namespace vexel {

// Truncates toward zero, as the game's "int(x)" does. Values outside the
// 32-bit range saturate instead of being undefined; NaN gives 0.
std::int32_t Trunc(double value);

double SinDeg(double degrees);
double CosDeg(double degrees);
// atan2(y, x) in degrees, in (-180, 180].
double ATan2Deg(double y, double x);

}  // namespace vexel
