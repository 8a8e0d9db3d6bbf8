// A small xorshift32 generator, so tests that draw random cases draw the
// same ones on every run.
#pragma once

#include <cstdint>

namespace vexel::testing {

class SeededDraws {
 public:
  explicit SeededDraws(std::uint32_t seed = 0x5eed1234u) : s_(seed) {}
  std::uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  // Uniform on low..high, both ends included; the width is counted
  // unsigned, so that ranges wider than an int holds work too.
  int Between(int low, int high) {
    const std::uint32_t width =
        static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    const std::uint32_t offset = width == 0 ? Next() : Next() % width;
    return static_cast<int>(std::int64_t{low} + offset);
  }
  // Uniform on low..high, in steps of 1/1024.
  float Real(float low, float high) { return low + (high - low) * static_cast<float>(Below(1025)) / 1024.0f; }

 private:
  std::uint32_t s_;
};

}  // namespace vexel::testing
