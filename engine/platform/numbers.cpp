/*
 * Implements the number helpers: a saturating truncation to 32 bits and degree-based wrappers over
 * the C library's sine, cosine and atan2.
 */
#include "engine/platform/numbers.h"

#include <cmath>
#include <limits>

namespace vexel {

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
}

std::int32_t Trunc(double value) {
  if (std::isnan(value)) return 0;
  // Range is checked before the cast because converting an out-of-range double to a 32-bit integer
  // is undefined behaviour.
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

double SinDeg(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double CosDeg(double degrees) { return std::cos(degrees * kRadiansPerDegree); }
double ATan2Deg(double y, double x) { return std::atan2(y, x) / kRadiansPerDegree; }

}  // namespace vexel
