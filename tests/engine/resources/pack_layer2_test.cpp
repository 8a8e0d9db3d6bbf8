/*
 * Checks layer 2 of the pack format: the whole-buffer PackLayer2 is held against a byte-at-a-time
 * reference that draws one generator value per byte, with the generator seeded from the buffer's
 * length. Round trips over sizes around the 2048- and 4096-byte boundaries show that deciphering
 * undoes the writer. A position map shows which stored byte holds which plain byte.
 */
#include "engine/resources/pack_layer2.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/pack_cipher.h"
#include "engine/platform/random.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

// Layer 2 exactly as the format defines it, one RandomCipherByte at a time,
// for the fast whole-buffer pass to be held against.
std::vector<std::uint8_t> ReferenceDecipher(const std::vector<std::uint8_t>& in) {
  const std::size_t n = in.size();
  platform::MinStdRandom random = PackLayer2Random(n);
  std::vector<std::uint8_t> out(n);
  std::size_t b = 0;
  // The strict less-than mirrors a full block only when at least one byte follows it. With n 8192
  // the loop handles block 0 and leaves 4096..8191 to the straight tail. With n 8193 both blocks
  // are mirrored and byte 8192 is left over.
  for (; b + 4096 < n; b += 4096) {
    for (std::size_t j = 0; j < 2048; ++j) out[b + j] = RandomCipherByte(in[b + j], false, random);
    for (std::size_t j = 0; j < 2048; ++j) {
      // Draws stay in stored order while the writes land back to front, so j 0, read from stored
      // 2048, fills the block's last byte 4095.
      out[b + 4095 - j] = RandomCipherByte(in[b + 2048 + j], false, random);
    }
  }
  for (std::size_t i = b; i < n; ++i) out[i] = RandomCipherByte(in[i], false, random);
  return out;
}

TEST(PackLayer2, SeedIsTheLengthPlusTheAddendAsAnUnsignedSum) {
  EXPECT_EQ(PackLayer2Random(0).State(), 0x1F2E3D4C);
  // The length is chosen so that length plus addend is 0 modulo 2^32, and the expected state after
  // that wrap is 0x1234 rather than 0.
  EXPECT_EQ(PackLayer2Random(0xFFFFFFFFu - 0x1F2E3D4Cu + 1).State(), 0x1234);  // wraps to 0
}

class PackLayer2Sizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PackLayer2Sizes, DeciphersAsTheFormatSaysAndUndoesTheWriter) {
  const std::size_t n = GetParam();
  const auto stored = testing::NoiseBytes(n, static_cast<std::uint32_t>(n));
  EXPECT_EQ(PackLayer2(stored.data(), n, false), ReferenceDecipher(stored));

  const auto plain = testing::NoiseBytes(n, 7);
  const auto enciphered = PackLayer2(plain.data(), n, true);
  EXPECT_EQ(PackLayer2(enciphered.data(), n, false), plain);
}

INSTANTIATE_TEST_SUITE_P(StoredSizes, PackLayer2Sizes,
                         ::testing::Values(0, 1, 2047, 2048, 4095, 4096, 4097, 8192, 8193, 12288,
                                           100000));

TEST(PackLayer2, MirrorsTheSecondHalfOfEveryFullBlockWithAByteAfterIt) {
  // Plain bytes enciphered; the stored positions, deciphered in stored
  // order with the k-th draw, show where each plain byte went.
  for (std::size_t n : {4096u, 4097u, 8192u, 8193u}) {
    const auto plain = testing::NoiseBytes(n, 3);
    const auto stored = PackLayer2(plain.data(), n, true);
    platform::MinStdRandom random = PackLayer2Random(n);
    std::vector<std::uint8_t> in_stored_order(n);
    for (std::size_t k = 0; k < n; ++k)
      in_stored_order[k] = RandomCipherByte(stored[k], false, random);
    // Counts the 4096-byte blocks that have a byte after them: 0 for n 4096, 1 for 4097 and 8192,
    // 2 for 8193.
    const std::size_t mirrored_blocks = (n - 1) / 4096;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t block = k / 4096 * 4096;
      const std::size_t within = k % 4096;
      const bool mirrored = k / 4096 < mirrored_blocks && within >= 2048;
      // Example: stored 2050 in a mirrored first block comes from plain 4095 - 2 = 4093.
      const std::size_t source = mirrored ? block + 4095 - (within - 2048) : k;
      ASSERT_EQ(in_stored_order[k], plain[source]) << "n " << n << " stored " << k;
    }
  }
}

}  // namespace
}  // namespace vexel
