/*
 * Keeps one process-wide key-stream position into kPackKeys, guarded by the mutex that callers
 * take through LockPackKeyStream. Position -1 means the next draw returns the first key. Layer-2
 * helpers draw only from a generator the caller owns.
 */
#include "engine/resources/pack_cipher.h"

namespace vexel {

namespace {

struct KeyStream {
  std::mutex mutex;
  int position = -1;
};

KeyStream& TheKeyStream() {
  static KeyStream stream;
  return stream;
}

int Modulo(int value, int divisor) {
  const int rest = value % divisor;
  // Keeps results in 0 to divisor - 1 for negative values: Modulo(-3, 256) is 253.
  return rest < 0 ? rest + divisor : rest;
}

int AddKey(int value, int key, bool encipher) {
  if (encipher) return Modulo(value + key, 256);
  const int plain = value - key;
  // Raised by 256 only as far as zero; a plain value above 255 stays as is.
  return plain < 0 ? Modulo(plain, 256) : plain;
}

}  // namespace

std::unique_lock<std::mutex> LockPackKeyStream() {
  return std::unique_lock<std::mutex>(TheKeyStream().mutex);
}

int PackKeyStream(int mode, int n) {
  int& position = TheKeyStream().position;
  if (mode == 1) {
    // Set one before n, because each draw steps forward first. Example: n = 70 gives position 2,
    // so the next draw uses index 3, which is 70 mod 67.
    position = n == 0 ? -1 : Modulo(n - 1, kPackKeyCount);
    return 0;
  }
  if (n != 0) {
    position = Modulo(position + n, kPackKeyCount);
    return 0;
  }
  position = Modulo(position + 1, kPackKeyCount);
  return kPackKeys[position];
}

int CipherByte(int value, bool encipher) { return AddKey(value, PackKeyStream(0, 0), encipher); }

int CipherShort(int value, bool encipher) {
  const int high = (value >> 8) & 255;
  const int low = value & 255;
  // Encipher draws for the low byte first and decipher for the high byte first, matching the order
  // each side meets the key bytes.
  if (encipher) {
    const int low_out = CipherByte(low, true);
    const int high_out = CipherByte(high, true);
    return (high_out << 8) | low_out;
  }
  const int high_out = CipherByte(high, false);
  const int low_out = CipherByte(low, false);
  return (high_out << 8) | low_out;
}

int RandomCipherByte(int value, bool encipher, platform::MinStdRandom& random) {
  return AddKey(value, PackRandomByte(random), encipher);
}

platform::MinStdRandom PackLayer2Random(std::size_t length) {
  // The unsigned sum wraps modulo 2^32 before it is reinterpreted as a signed seed.
  const std::uint32_t seed = static_cast<std::uint32_t>(length) + kPackSeedAddend;
  return platform::MinStdRandom(static_cast<std::int32_t>(seed));
}

}  // namespace vexel
