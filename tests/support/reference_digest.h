// SHA-1 from OpenSSL, for tests that check the client's own digest and
// signatures against an independent implementation. Any thread may call.
#pragma once

#include <string>
#include <string_view>

namespace tavik::test {

// 40 lower-case hexadecimal digits.
std::string ReferenceSha1Hex(std::string_view bytes);

}  // namespace tavik::test
