/*
 * Checks Sha1Hex against fixed known digests and against test::ReferenceSha1Hex at lengths around
 * the 64-byte block and padding edges, then checks the word helpers HexWord, RotateLeft32 and
 * Sha1ShiftState on hand-worked cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/sha1.h"
#include "tests/support/reference_digest.h"

namespace tavik::online {
namespace {

TEST(Sha1Test, PublishedDigests) {
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // 56 bytes: the length field no longer fits in the first block.
  EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // A million bytes runs the digest over many full blocks, not just one or two.
  EXPECT_EQ(Sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// Lengths around the block and padding boundaries, and bytes above 127,
// against OpenSSL.
TEST(Sha1Test, MatchesAnIndependentDigestAtBlockEdges) {
  // 55 is the longest input whose 1 pad byte and 8 length bytes still fit one block (55 + 1 + 8 =
  // 64); 56 spills into a second block, and 119 and 120 do the same at two blocks.
  for (std::size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u}) {
    std::string text;
    // Bytes go 200, 237, 18, …, so many are above 127 and show whether signed chars leak into the
    // digest.
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>((i * 37 + 200) & 0xFF));
    EXPECT_EQ(Sha1Hex(text), test::ReferenceSha1Hex(text)) << length << " bytes";
  }
}

TEST(Sha1Test, WordHelpers) {
  struct HexCase {
    std::uint32_t word;
    const char* hex;
  };
  // HexWord gives eight upper-case digits with leading zeros.
  for (const HexCase& c : {HexCase{0, "00000000"}, HexCase{0xABCDEFu, "00ABCDEF"},
                           HexCase{0xFFFFFFFFu, "FFFFFFFF"}, HexCase{0x10000000u, "10000000"}}) {
    EXPECT_EQ(HexWord(c.word), c.hex);
  }

  struct RotateCase {
    std::uint32_t word;
    int count;
    std::uint32_t rotated;
  };
  // Counts of 32 and 33 act like 0 and 1, so the count is taken modulo 32.
  for (const RotateCase& c : {RotateCase{0x80000001u, 1, 0x00000003u}, RotateCase{0x80000001u, 33, 0x00000003u},
                              RotateCase{0x12345678u, 0, 0x12345678u}, RotateCase{0x12345678u, 32, 0x12345678u},
                              RotateCase{0x00000002u, 30, 0x80000000u}, RotateCase{0x12345678u, 4, 0x23456781u}}) {
    EXPECT_EQ(RotateLeft32(c.word, c.count), c.rotated) << c.word << " by " << c.count;
  }

  Sha1State state{1, 2, 3, 4, 5};
  Sha1ShiftState(state, 9);
  // New first word is 9, the old first moves down, the old second (2) is rotated left by 30 to
  // 0x80000000, and the rest shift one place.
  EXPECT_EQ(state, (Sha1State{9, 1, 0x80000000u, 3, 4}));
}

}  // namespace
}  // namespace tavik::online
