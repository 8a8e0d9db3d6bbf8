// The two random generators. The global ones are for the main thread; a
// module that must not disturb the game's sequence (the pack's cipher) owns
// a private MinStdRandom instead.
//
// MinStdRandom is the minimal standard multiplicative generator
// (multiplier 48271, modulus 2^31-1), bit for bit: stored data depend on it.
// CRandom is a 15-bit generator (0..32767) in the role of the C runtime's
// rand, used by the game's random choices.
#pragma once

#include <cstdint>

namespace vexel::platform {

class MinStdRandom {
 public:
  explicit MinStdRandom(std::int32_t seed = 0x1234) { Seed(seed); }

  // state = seed AND 0x7fffffff, and 0x1234 when that is 0 or 0x7fffffff.
  void Seed(std::int32_t seed);
  std::int32_t State() const { return state_; }
  // Advances the state once and returns it.
  std::int32_t Step();
  // A real in [0, 1) from two steps, computed in double.
  double Real();
  // lower + Real() x difference.
  double RealBetween(double a, double b);
  // A whole number between a and b inclusive, in either order.
  std::int32_t IntBetween(std::int32_t a, std::int32_t b);

 private:
  std::int32_t state_ = 0x1234;
};

class CRandom {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }
  // 0..32767.
  int Next();

 private:
  std::uint32_t state_ = 1;
};

// The engine's generator and the C-runtime stand-in, both main thread.
MinStdRandom& EngineRandom();
CRandom& RuntimeRandom();

// Seeds both global generators with one value.
void SeedRandom(std::int32_t seed);

// Shorthands on EngineRandom().
double Rnd();
double Rnd(double a, double b);
std::int32_t Rand(std::int32_t a, std::int32_t b);
std::int32_t RndSeed();

}  // namespace vexel::platform
