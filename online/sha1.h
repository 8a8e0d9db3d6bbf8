// SHA-1 digests for the score service's request signatures, with the word
// helpers the digest is built from. Pure functions, callable from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavik::online {

// The five chaining words a, b, c, d, e.
using Sha1State = std::array<std::uint32_t, 5>;

// Eight upper-case hexadecimal digits, most significant first, leading zeros kept.
std::string HexWord(std::uint32_t word);

// The word rotated left by count mod 32.
std::uint32_t RotateLeft32(std::uint32_t word, int count);

// One round step: e <- d, d <- c, c <- b rotated left by 30, b <- a, a <- new_word.
void Sha1ShiftState(Sha1State& state, std::uint32_t new_word);

// The SHA-1 digest (FIPS 180) of the text's bytes, as 40 lower-case
// hexadecimal digits.
std::string Sha1Hex(std::string_view text);

}  // namespace tavik::online
