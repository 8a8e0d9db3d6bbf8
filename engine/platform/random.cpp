/*
 * Implements the two generators and their global instances: a multiplicative generator stepped by
 * Schrage's method, whose steps feed reals and ranged integers, and a linear congruential
 * generator that returns bits 16..30 of its state.
 */
#include "engine/platform/random.h"

namespace vexel::platform {

namespace {
constexpr std::int32_t kMask31 = 0x7fffffff;
constexpr std::int32_t kZeroSeed = 0x1234;
}  // namespace

void MinStdRandom::Seed(std::int32_t seed) {
  state_ = seed & kMask31;
  // A state of 0 would stay 0 forever, and 0x7fffffff equals the modulus, so it is 0 as well.
  if (state_ == 0 || state_ == kMask31) state_ = kZeroSeed;
}

std::int32_t MinStdRandom::Step() {
  // Schrage's method: 44488 = modulus div 48271, 3399 = modulus mod 48271.
  std::int32_t next = 48271 * (state_ % 44488) - 3399 * (state_ / 44488);
  // Schrage's result lies between minus the modulus and the modulus; adding the modulus once
  // brings it into 1..modulus-1.
  if (next < 0) next += kMask31;
  state_ = next;
  return state_;
}

double MinStdRandom::Real() {
  // r1 keeps bits 2..28, and r2 keeps bits 3..28 scaled down by 2^27, so their sum over 2^29 stays
  // below 1.
  const double r1 = Step() & 0x1ffffffc;
  const double r2 = Step() & 0x1ffffff8;
  return (r1 + r2 / 134217728.0) / 536870912.0;
}

double MinStdRandom::RealBetween(double a, double b) {
  const double lower = a < b ? a : b;
  const double difference = a < b ? b - a : a - b;
  return lower + Real() * difference;
}

std::int32_t MinStdRandom::IntBetween(std::int32_t a, std::int32_t b) {
  const std::int64_t lower = a < b ? a : b;
  const std::int64_t difference = a < b ? std::int64_t{b} - a : std::int64_t{a} - b;
  // A 64-bit difference keeps the widest range from overflowing; for example, a=1 and b=6 give
  // Real()*6 truncated to 0..5, hence 1..6.
  return static_cast<std::int32_t>(lower + static_cast<std::int64_t>(Real() * (difference + 1)));
}

int CRandom::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7fff);
}

MinStdRandom& EngineRandom() {
  static MinStdRandom random;
  return random;
}

CRandom& RuntimeRandom() {
  static CRandom random;
  return random;
}

void SeedRandom(std::int32_t seed) {
  EngineRandom().Seed(seed);
  RuntimeRandom().Seed(static_cast<std::uint32_t>(seed));
}

double Rnd() { return EngineRandom().Real(); }
double Rnd(double a, double b) { return EngineRandom().RealBetween(a, b); }
std::int32_t Rand(std::int32_t a, std::int32_t b) { return EngineRandom().IntBetween(a, b); }
std::int32_t RndSeed() { return EngineRandom().State(); }

}  // namespace vexel::platform
