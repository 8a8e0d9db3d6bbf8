/*
 * Builds a throwaway certificate chain with OpenSSL: a self-signed CA and a server certificate it
 * signs, each with a fresh P-256 key, returned as PEM text. NewCert fills the fields both share,
 * AddExtension adds X.509v3 extensions with the issuer in context, and the CA is signed before the
 * server is made. OpenSSL objects sit in unique_ptrs with matching free functions, so a Check
 * throw releases them.
 */
#include "tests/support/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace tavik::test {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// EVP_EC_gen makes an elliptic-curve key on the named curve; a null result means OpenSSL failed.
Key NewKey() {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

// The issuer in the context lets values such as "keyid" read the issuer's subject key identifier;
// X509_add_ext stores a copy, so the local extension is freed.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

Cert NewCert(EVP_PKEY* key, const char* common_name, long serial) {
  Cert cert(X509_new());
  Check(cert != nullptr, "certificate");
  // Version 2 is the zero-based encoding of X.509 v3, which extensions need; validity runs from
  // one hour before now to 24 hours after.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  X509_set_pubkey(cert.get(), key);
  return cert;
}

// The memory BIO owns the bytes data points to, so they are copied into the string before the BIO
// is freed.
std::string Pem(int (*write)(BIO*, void*), void* object) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  Check(bio && write(bio.get(), object) == 1, "PEM output");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

std::string CertPem(X509* cert) {
  return Pem([](BIO* bio, void* c) { return PEM_write_bio_X509(bio, static_cast<X509*>(c)); },
             cert);
}

std::string KeyPem(EVP_PKEY* key) {
  return Pem(
      [](BIO* bio, void* k) {
        return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0,
                                        nullptr, nullptr);
      },
      key);
}

}  // namespace

TestCertificate MakeTestCertificate(const std::string& alt_names) {
  // Atomic so concurrent calls get distinct serials; each call takes two, the first call giving
  // the CA 1 and the server 2.
  static std::atomic<long> serial{1};
  Key ca_key = NewKey();
  Cert ca = NewCert(ca_key.get(), "Tavik test CA", serial++);
  X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  Check(X509_sign(ca.get(), ca_key.get(), EVP_sha256()) > 0, "CA signature");

  Key server_key = NewKey();
  Cert server = NewCert(server_key.get(), "127.0.0.1", serial++);
  X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
  AddExtension(server.get(), ca.get(), NID_basic_constraints, "CA:FALSE");
  AddExtension(server.get(), ca.get(), NID_subject_alt_name, alt_names.c_str());
  AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
  // Works only because the CA already carries the subject key identifier that keyid copies.
  AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
  Check(X509_sign(server.get(), ca_key.get(), EVP_sha256()) > 0, "server signature");

  return {CertPem(ca.get()), CertPem(server.get()), KeyPem(server_key.get())};
}

}  // namespace tavik::test
