/*
 * Parses a signed integer in base 10, 16 or 2, building the magnitude in 64 bits and saturating it
 * at one past the 32-bit maximum.
 */
#include "engine/platform/text_to_int.h"

#include <cstdint>
#include <limits>

namespace vexel {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// 99 marks a non-digit. It is at least every base used, so the digit loop stops there. Letters
// count only when below the base: "$ff" reads 255, "12ab" reads 12.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  // One past the largest magnitude, so that -2147483648 still fits.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) break;
    magnitude = magnitude * base + digit;
    // Clamping at every step keeps long digit runs from overflowing the 64-bit product.
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  // A clamped negative gives -2147483648, and a clamped positive drops to the maximum:
  // "99999999999" reads 2147483647.
  return static_cast<std::int32_t>(magnitude == kLimit ? kLimit - 1 : magnitude);
}

}  // namespace vexel
