/*
 * Percent-encodes a form value byte by byte and keeps only the unreserved characters as they are.
 */
#include "online/form_encoding.h"

namespace tavik::online {

std::string FormValue(std::string_view value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size());
  for (char ch : value) {
    // The cast makes bytes above 127 non-negative, so both shifts below index kDigits from 0 to
    // 15.
    const auto byte = static_cast<unsigned char>(ch);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                       byte == '_' || byte == '~';
    if (plain) {
      encoded.push_back(ch);
    } else {
      encoded.push_back('%');
      // The high nibble comes first, in upper case: a space (0x20) becomes %20 and the byte 0xE9
      // becomes %E9.
      encoded.push_back(kDigits[byte >> 4]);
      encoded.push_back(kDigits[byte & 0xF]);
    }
  }
  return encoded;
}

}  // namespace tavik::online
