/*
 * Tests for the MinStd generator and the engine's seeding helpers, each pinning exact values from
 * a known seed. A MinStdRandom built from a seed is stepped directly, then a second one with the
 * same seed is drawn from, so every integer and real draw is checked against the raw steps it
 * consumes.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

namespace vexel::platform {
namespace {

TEST(MinStdRandomTest, SeedOneGivesTheStandardSequence) {
  MinStdRandom random(1);
  // With seed 1 each step multiplies by 48271 modulo 2^31-1: 48271 squared is 2330089441, less
  // 2147483647 gives the next value.
  EXPECT_EQ(random.Step(), 48271);
  EXPECT_EQ(random.Step(), 182605794);
  EXPECT_EQ(random.Step(), 1291394886);
  for (int i = 4; i < 10000; ++i) random.Step();
  EXPECT_EQ(random.Step(), 399268537);
}

TEST(MinStdRandomTest, DegenerateSeedsFallBackTo4660) {
  for (const std::int32_t seed : {0, -1, 0x7FFFFFFF}) {
    MinStdRandom random(seed);
    EXPECT_EQ(random.State(), 4660) << "seed " << seed;
  }
  // The sign bit is dropped before the degenerate check, so 0x80000005 keeps only 5.
  MinStdRandom masked(static_cast<std::int32_t>(0x80000005u));
  EXPECT_EQ(masked.State(), 5);
}

TEST(MinStdRandomTest, AByteDrawIsTheTopBitsOfTheFirstStep) {
  for (const std::int32_t seed : {1, 42, 123456, 99999999}) {
    MinStdRandom probe(seed);
    const std::int32_t s1 = probe.Step();
    MinStdRandom random(seed);
    // Bits 21 to 28 of the first step, so one draw consumes exactly one step.
    EXPECT_EQ(random.IntBetween(0, 255), (s1 >> 21) & 255) << "seed " << seed;
  }
}

TEST(MinStdRandomTest, RealsFollowTheTwoStepFormula) {
  MinStdRandom probe(7);
  const double r1 = probe.Step() & 0x1ffffffc;
  const double r2 = probe.Step() & 0x1ffffff8;
  MinStdRandom random(7);
  // r1 is below 2^29 and r2 / 2^27 below 4, so the sum stays under 2^29 and the real stays under
  // 1.
  EXPECT_DOUBLE_EQ(random.Real(), (r1 + r2 / 134217728.0) / 536870912.0);
}

TEST(MinStdRandomTest, BoundsInEitherOrderAreInclusive) {
  MinStdRandom forward(3);
  MinStdRandom backward(3);
  bool saw_low = false;
  bool saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    const int a = forward.IntBetween(-2, 2);
    // Swapped bounds must give the very same draws, not only the same range.
    const int b = backward.IntBetween(2, -2);
    EXPECT_EQ(a, b);
    EXPECT_GE(a, -2);
    EXPECT_LE(a, 2);
    saw_low |= a == -2;
    saw_high |= a == 2;
  }
  EXPECT_TRUE(saw_low);
  EXPECT_TRUE(saw_high);
  MinStdRandom real(9);
  const double x = real.RealBetween(5.0, 1.0);
  EXPECT_GE(x, 1.0);
  EXPECT_LT(x, 5.0);
}

// Reseeding with the same value must restart both Rand and RuntimeRandom.
TEST(RandomTest, OneSeedSeedsBothGenerators) {
  SeedRandom(77);
  const int engine_first = Rand(0, 1000000);
  const int runtime_first = RuntimeRandom().Next();
  SeedRandom(77);
  EXPECT_EQ(Rand(0, 1000000), engine_first);
  EXPECT_EQ(RuntimeRandom().Next(), runtime_first);
}

TEST(RandomTest, TheRuntimeStandInStaysWithin15Bits) {
  CRandom random;
  random.Seed(12345);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const int value = random.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
    highest = std::max(highest, value);
  }
  // Values must reach near 32767, so the whole 15-bit range is used.
  EXPECT_GT(highest, 32000);
}

}  // namespace
}  // namespace vexel::platform
