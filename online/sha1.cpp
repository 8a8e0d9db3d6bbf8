/*
 * Computes SHA-1 over a whole string held in memory. Sha1Hex pads the text into 64-byte blocks.
 * CompressBlock folds each block into the five chaining words through 80 steps built from
 * RotateLeft32 and Sha1ShiftState. HexWord then prints those words as the digest.
 */
#include "online/sha1.h"

#include "engine/platform/text.h"

namespace tavik::online {
namespace {

void CompressBlock(Sha1State& digest, const unsigned char* block) {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    // Message words are read big-endian, so bytes 01 02 03 04 give 0x01020304.
    w[t] = static_cast<std::uint32_t>(block[4 * t]) << 24 |
           static_cast<std::uint32_t>(block[4 * t + 1]) << 16 |
           static_cast<std::uint32_t>(block[4 * t + 2]) << 8 |
           static_cast<std::uint32_t>(block[4 * t + 3]);
  }
  // This expands the 16 words to 80, each made from four earlier words rotated left by 1.
  for (int t = 16; t < 80; ++t) {
    w[t] = RotateLeft32(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  }
  // The steps run on a copy, and at the end the block's result is added back word by word, modulo
  // 2^32.
  Sha1State s = digest;
  for (int t = 0; t < 80; ++t) {
    const std::uint32_t b = s[1], c = s[2], d = s[3];
    std::uint32_t f, k;
    // Each of the four 20-step rounds uses its own mixing function and its own constant.
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    Sha1ShiftState(s, RotateLeft32(s[0], 5) + f + s[4] + k + w[t]);
  }
  for (int i = 0; i < 5; ++i) digest[i] += s[i];
}

}  // namespace

std::string HexWord(std::uint32_t word) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(8, '0');
  // Digits are filled from the last position, so 0x1A gives 0000001A.
  for (int i = 7; i >= 0; --i, word >>= 4) hex[i] = kDigits[word & 0xF];
  return hex;
}

std::uint32_t RotateLeft32(std::uint32_t word, int count) {
  const unsigned n = static_cast<unsigned>(count) & 31u;
  // A rotation by 0 returns the word as is, because shifting a 32-bit word by 32 is undefined. A
  // count of 33 rotates by 1, and a count of -1 rotates by 31.
  return n == 0 ? word : (word << n) | (word >> (32 - n));
}

void Sha1ShiftState(Sha1State& state, std::uint32_t new_word) {
  state[4] = state[3];
  state[3] = state[2];
  state[2] = RotateLeft32(state[1], 30);
  state[1] = state[0];
  state[0] = new_word;
}

std::string Sha1Hex(std::string_view text) {
  Sha1State digest{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
  std::string message(text);
  const std::uint64_t bit_length = static_cast<std::uint64_t>(message.size()) * 8;
  // The padding is a 0x80 byte, then zeros until the message is 8 bytes short of a block, then the
  // bit length big-endian. A 55-byte text fits in one block, while a 56-byte text needs two.
  message.push_back(static_cast<char>(0x80));
  while (message.size() % 64 != 56) message.push_back('\0');
  for (int shift = 56; shift >= 0; shift -= 8) {
    message.push_back(static_cast<char>((bit_length >> shift) & 0xFF));
  }
  for (std::size_t at = 0; at < message.size(); at += 64) {
    CompressBlock(digest, reinterpret_cast<const unsigned char*>(message.data() + at));
  }
  std::string hex;
  for (std::uint32_t word : digest) hex += HexWord(word);
  // HexWord writes upper case, so the joined digits are lowered here to give the lower-case
  // result.
  return vexel::Lower(hex);
}

}  // namespace tavik::online
