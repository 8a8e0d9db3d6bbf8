// Certificates made at test time for the HTTPS test peer: a fresh CA and a
// server certificate it signs for 127.0.0.1 and localhost. Depends on
// OpenSSL. Any thread may call.
#pragma once

#include <string>

namespace tavik::test {

struct TestCertificate {
  std::string ca_pem;    // the CA certificate, what a client's bundle holds
  std::string cert_pem;  // the server's certificate
  std::string key_pem;   // the server's private key
};

// Makes a new CA with its own key each call, so two calls never trust each
// other, and a server certificate for the given subject alternative names.
// Throws std::runtime_error when OpenSSL fails.
TestCertificate MakeTestCertificate(const std::string& alt_names = "IP:127.0.0.1,DNS:localhost");

}  // namespace tavik::test
