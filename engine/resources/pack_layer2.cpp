#include "engine/resources/pack_layer2.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/resources/pack_cipher.h"

namespace vexel {

namespace {

constexpr std::uint64_t kModulus = 0x7fffffff;
constexpr std::uint64_t kMultiplier = 48271;
constexpr std::size_t kHalfBlock = 2048;
constexpr std::size_t kBlock = 4096;

// factor x state mod 2^31 - 1, folding the high bits onto the low ones
// (2^31 = 1 mod 2^31 - 1). The result is left as 2^31 where the true state
// is 1: it multiplies the same, and bits 21 to 28, the key, are 0 in both.
constexpr std::uint32_t MulMod(std::uint64_t factor, std::uint32_t state) {
  const std::uint64_t product = factor * state;
  const std::uint64_t folded = (product & kModulus) + (product >> 31);
  return static_cast<std::uint32_t>((folded & kModulus) + (folded >> 31));
}

constexpr std::uint64_t MultiplierPower(int exponent) {
  std::uint32_t power = 1;
  for (int i = 0; i < exponent; ++i) power = MulMod(kMultiplier, power);
  return power;
}

// Every key byte takes two generator steps. kLanes independent chains each
// serve every kLanes-th byte, so each moves 2 x kLanes steps per byte, and
// the multiplies no longer wait on one long dependency.
constexpr int kLanes = 16;
constexpr std::uint64_t kLaneStride = MultiplierPower(2 * kLanes);

// The states of byte positions 0 .. kLanes-1: s1, s3, s5, ... of the seed.
std::array<std::uint32_t, kLanes> FirstStates(std::size_t length) {
  std::uint32_t state = static_cast<std::uint32_t>(PackLayer2Random(length).State());
  std::array<std::uint32_t, kLanes> states{};
  for (auto& lane : states) {
    lane = MulMod(kMultiplier, state);
    state = MulMod(kMultiplier, lane);
  }
  return states;
}

#if defined(__SSE2__)

// Eight registers of two 64-bit lanes, the state in each lane's low half.
// Packing the keys down to bytes interleaves the registers, so byte q of a
// round comes from register 2 (q / 4) + q % 2, lane (q % 4) / 2.
class Layer2Keys {
 public:
  explicit Layer2Keys(std::size_t length) {
    const auto states = FirstStates(length);
    alignas(16) std::uint64_t lanes[kLanes / 2][2];
    for (int q = 0; q < kLanes; ++q) lanes[2 * (q / 4) + q % 2][(q % 4) / 2] = states[q];
    for (int r = 0; r < kLanes / 2; ++r) {
      registers_[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[r]));
    }
  }

  // The next kHalfBlock key bytes.
  const std::uint8_t* Next() {
    const __m128i stride = _mm_set1_epi64x(static_cast<long long>(kLaneStride));
    const __m128i modulus = _mm_set1_epi64x(static_cast<long long>(kModulus));
    const __m128i low_byte = _mm_set1_epi64x(255);
    const auto key = [&](__m128i s) { return _mm_and_si128(_mm_srli_epi64(s, 21), low_byte); };
    const auto pair = [&](__m128i a, __m128i b) {
      return _mm_or_si128(key(a), _mm_slli_epi64(key(b), 32));
    };
    const auto step = [&](__m128i s) {
      const __m128i product = _mm_mul_epu32(s, stride);
      const __m128i folded =
          _mm_add_epi64(_mm_and_si128(product, modulus), _mm_srli_epi64(product, 31));
      return _mm_add_epi64(_mm_and_si128(folded, modulus), _mm_srli_epi64(folded, 31));
    };
    // Named registers rather than an array, so that they stay in registers.
    __m128i r0 = registers_[0], r1 = registers_[1], r2 = registers_[2], r3 = registers_[3];
    __m128i r4 = registers_[4], r5 = registers_[5], r6 = registers_[6], r7 = registers_[7];
    for (std::size_t k = 0; k < kHalfBlock; k += kLanes) {
      const __m128i low = _mm_packs_epi32(pair(r0, r1), pair(r2, r3));
      const __m128i high = _mm_packs_epi32(pair(r4, r5), pair(r6, r7));
      _mm_store_si128(reinterpret_cast<__m128i*>(keys_ + k), _mm_packus_epi16(low, high));
      r0 = step(r0), r1 = step(r1), r2 = step(r2), r3 = step(r3);
      r4 = step(r4), r5 = step(r5), r6 = step(r6), r7 = step(r7);
    }
    registers_[0] = r0, registers_[1] = r1, registers_[2] = r2, registers_[3] = r3;
    registers_[4] = r4, registers_[5] = r5, registers_[6] = r6, registers_[7] = r7;
    return keys_;
  }

 private:
  __m128i registers_[kLanes / 2];
  alignas(16) std::uint8_t keys_[kHalfBlock];
};

#else

class Layer2Keys {
 public:
  explicit Layer2Keys(std::size_t length) : lanes_(FirstStates(length)) {}

  // The next kHalfBlock key bytes.
  const std::uint8_t* Next() {
    auto lanes = lanes_;
    for (std::size_t k = 0; k < kHalfBlock; k += kLanes) {
      for (int q = 0; q < kLanes; ++q) {
        keys_[k + q] = static_cast<std::uint8_t>(lanes[q] >> 21);
        lanes[q] = MulMod(kLaneStride, lanes[q]);
      }
    }
    lanes_ = lanes;
    return keys_;
  }

 private:
  std::array<std::uint32_t, kLanes> lanes_;
  std::uint8_t keys_[kHalfBlock];
};

#endif

// Applies count keys from stored position `stored` to plain position
// `plain`, walking plain positions forward or (mirrored) backward.
void ApplyKeysScalar(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* keys,
                     std::size_t stored, std::size_t plain, std::size_t count, bool mirrored,
                     bool encipher) {
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t p = mirrored ? plain - j : plain + j;
    if (encipher) {
      out[stored + j] = in[p] + keys[j];
    } else {
      out[p] = in[stored + j] - keys[j];
    }
  }
}

#if defined(__SSE2__)

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

__m128i Reverse(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

void ApplyKeys(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* keys,
               std::size_t stored, std::size_t plain, std::size_t count, bool mirrored,
               bool encipher) {
  std::size_t j = 0;
  for (; j + 16 <= count; j += 16) {
    const __m128i key = Load(keys + j);
    if (!mirrored) {
      if (encipher)
        Store(out + stored + j, _mm_add_epi8(Load(in + plain + j), key));
      else
        Store(out + plain + j, _mm_sub_epi8(Load(in + stored + j), key));
    } else {
      // Plain positions plain - j - 15 .. plain - j, highest first.
      if (encipher)
        Store(out + stored + j, _mm_add_epi8(Reverse(Load(in + plain - j - 15)), key));
      else
        Store(out + plain - j - 15, Reverse(_mm_sub_epi8(Load(in + stored + j), key)));
    }
  }
  ApplyKeysScalar(in, out, keys + j, stored + j, mirrored ? plain - j : plain + j, count - j,
                  mirrored, encipher);
}

#else

const auto ApplyKeys = ApplyKeysScalar;

#endif

}  // namespace

std::vector<std::uint8_t> PackLayer2(const std::uint8_t* data, std::size_t size, bool encipher) {
  std::vector<std::uint8_t> out(size);
  Layer2Keys keys(size);
  std::size_t b = 0;
  for (; b + kBlock < size; b += kBlock) {
    ApplyKeys(data, out.data(), keys.Next(), b, b, kHalfBlock, false, encipher);
    ApplyKeys(data, out.data(), keys.Next(), b + kHalfBlock, b + kBlock - 1, kHalfBlock, true,
              encipher);
  }
  for (; b < size; b += kHalfBlock) {
    ApplyKeys(data, out.data(), keys.Next(), b, b, std::min(kHalfBlock, size - b), false, encipher);
  }
  return out;
}

}  // namespace vexel
