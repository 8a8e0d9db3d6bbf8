/*
 * Computes SHA-1 with OpenSSL's one-shot EVP_Digest and returns it as lower-case hex, throwing
 * when OpenSSL reports failure.
 */
#include "tests/support/reference_digest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>

namespace tavik::test {

std::string ReferenceSha1Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha1(), nullptr) != 1) {
    throw std::runtime_error("reference SHA-1 failed");
  }
  std::string hex;
  char pair[3];
  // pair holds two hex digits plus the NUL snprintf writes, so 20 digest bytes give 40 characters.
  for (unsigned int i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace tavik::test
