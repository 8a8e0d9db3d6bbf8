// The two cipher layers of the resource pack, shared by the pack reader, the
// pack writer and the score tables' in-memory scrambling.
//
// Layer 1 adds a key byte to every byte of the pack by its absolute file
// offset: stored = (plain + PackKeyAt(offset)) mod 256. The key table is
// fixed; the key stream (PackKeyStream, CipherByte, CipherShort) walks it
// from a reset. The stream's position is process-wide: any thread may use
// it, but only while holding LockPackKeyStream() from its reset to its last
// draw. Code that knows the offset of each byte (the pack reader and writer)
// calls PackKeyAt instead and needs no lock.
//
// Layer 2 adds a byte of a minimal standard generator seeded with the
// entry's length plus kPackSeedAddend. Its functions take the generator they
// draw from, so the pack never disturbs the game's own random sequence;
// engine/resources/pack_layer2.h applies it to whole entries.
//
// Depends on: engine/platform/random.h (MinStdRandom).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/platform/random.h"

namespace vexel {

inline constexpr int kPackKeyCount = 67;

// The layer-1 key table: K[i] = (97 i + 53) mod 256.
inline constexpr std::array<std::uint8_t, kPackKeyCount> kPackKeys = [] {
  std::array<std::uint8_t, kPackKeyCount> keys{};
  for (int i = 0; i < kPackKeyCount; ++i) keys[i] = static_cast<std::uint8_t>((97 * i + 53) % 256);
  return keys;
}();

// Added, as an unsigned 32-bit sum, to an entry's length to seed layer 2.
inline constexpr std::uint32_t kPackSeedAddend = 0x1F2E3D4Cu;

// The layer-1 key byte for an absolute file offset (offset >= 0).
inline std::uint8_t PackKeyAt(std::int64_t offset) {
  return kPackKeys[static_cast<std::size_t>(offset % kPackKeyCount)];
}

// Serialises users of the process-wide key stream. Hold the returned lock
// from the reset to the last CipherByte or CipherShort of one unit of use.
[[nodiscard]] std::unique_lock<std::mutex> LockPackKeyStream();

// Mode 1: resets the stream so that the next key byte is the one for
// absolute offset n; returns 0. Mode 0 with n = 0: draws the next key byte
// and returns it. Mode 0 with n != 0: skips n key bytes and returns 0.
int PackKeyStream(int mode, int n);

// Encipher: (value + next key byte) mod 256. Decipher: value - next key
// byte, raised by 256 until it is not negative. Draws one key byte.
int CipherByte(int value, bool encipher);

// Each byte of a 16-bit value through CipherByte. Decipher does the high
// byte with the first key byte drawn; encipher does the low byte first.
int CipherShort(int value, bool encipher);

// One layer-2 key byte: the generator's draw between 0 and 255 inclusive
// (two steps; bits 21 to 28 of the state after the first).
inline int PackRandomByte(platform::MinStdRandom& random) {
  const int key = (random.Step() >> 21) & 255;
  random.Step();
  return key;
}

// As CipherByte, with the next layer-2 key byte of the given generator.
int RandomCipherByte(int value, bool encipher, platform::MinStdRandom& random);

// A generator seeded for layer 2 of an entry of this many stored bytes.
platform::MinStdRandom PackLayer2Random(std::size_t length);

}  // namespace vexel
