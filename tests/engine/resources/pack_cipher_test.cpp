#include "engine/resources/pack_cipher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/random.h"

namespace vexel {
namespace {

TEST(PackKeyStream, NextKeyAfterAResetIsTheKeyOfThatOffset) {
  auto lock = LockPackKeyStream();
  for (int offset : {0, 1, 66, 67, 68, 1000, 65535}) {
    PackKeyStream(1, offset);
    for (int k = 0; k < 70; ++k) {
      EXPECT_EQ(PackKeyStream(0, 0), PackKeyAt(offset + k)) << offset << "+" << k;
    }
  }
  EXPECT_EQ(PackKeyAt(0), 53);
  EXPECT_EQ(PackKeyAt(1), 150);
  EXPECT_EQ(PackKeyAt(66), (97 * 66 + 53) % 256);
}

TEST(PackKeyStream, CipherByteAndShortUndoThemselves) {
  auto lock = LockPackKeyStream();
  for (int value : {0, 1, 127, 200, 255}) {
    PackKeyStream(1, 40);
    const int stored = CipherByte(value, true);
    PackKeyStream(1, 40);
    EXPECT_EQ(CipherByte(stored, false), value);
  }
  // The writer stores a 16-bit value low byte first after swapping; read
  // back big-endian from the same offset it is the value again.
  const int value = 0xABCD;
  PackKeyStream(1, 0);
  const int stored = CipherShort(((value & 255) << 8) | (value >> 8), true);
  const int first = stored & 255;
  const int second = stored >> 8;
  EXPECT_EQ(first, (0xAB + PackKeyAt(0)) % 256);
  EXPECT_EQ(second, (0xCD + PackKeyAt(1)) % 256);
  PackKeyStream(1, 0);
  EXPECT_EQ(CipherShort((first << 8) | second, false), value);
}

TEST(PackKeyStream, OneLockKeepsEachUnitOfUseWhole) {
  // Each thread resets to its own offset and expects the keys that follow;
  // without the lock another thread's reset would cut into the run.
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int unit = 0; unit < 2000; ++unit) {
        auto lock = LockPackKeyStream();
        PackKeyStream(1, t * 17 + unit);
        for (int k = 0; k < 20; ++k) {
          if (PackKeyStream(0, 0) != PackKeyAt(t * 17 + unit + k)) ++failures[t];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(PackRandomByte, IsTheGeneratorsDrawBetween0And255) {
  for (std::int32_t seed : {1, 0x1234, 0x1F2E3D4C, 0x7ffffffe, 123456789}) {
    platform::MinStdRandom fast(seed);
    platform::MinStdRandom general(seed);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(PackRandomByte(fast), general.IntBetween(0, 255));
    EXPECT_EQ(fast.State(), general.State());
  }
}

}  // namespace
}  // namespace vexel
