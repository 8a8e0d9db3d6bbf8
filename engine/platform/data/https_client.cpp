#include "engine/platform/data/https_client.h"

#include <openssl/crypto.h>

#include <csignal>
#include <mutex>

#include "engine/platform/data/curl_handle.h"

namespace vexel::platform {
namespace {

struct ReplySink {
  std::string body;
  std::size_t cap;
};

// Returning less than was offered makes libcurl abort the transfer, which is
// how an oversized reply ends.
std::size_t CollectReply(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<ReplySink*>(user);
  const std::size_t bytes = size * count;
  if (sink->body.size() + bytes > sink->cap) return 0;
  sink->body.append(data, bytes);
  return bytes;
}

bool Configure(CURL* curl, const std::string& url, const std::string& fields,
               const std::string& ca_file, const HttpsLimits& limits, ReplySink& sink) {
  return curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectReply) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.max_redirects) == CURLE_OK &&
         // Binds the redirects too: none may leave https.
         curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.c_str()) == CURLE_OK &&
         // Only the bundle may vouch for the service, not the system's store.
         curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(fields.size())) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_POSTFIELDS, fields.c_str()) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
}

}  // namespace

void InitHttps() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::signal(SIGPIPE, SIG_IGN);
    // Left to itself, the TLS library frees its state in an exit handler,
    // under any worker whose request is still under way as the process
    // ends; the system takes it back with the process instead. Only the
    // library's first start decides, so it comes before curl's.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
}

std::optional<std::string> HttpsPostForm(const std::string& url, const std::string& fields,
                                         const std::string& ca_file, const HttpsLimits& limits) {
  CurlHandle transfer;
  if (!transfer.Get()) return std::nullopt;
  ReplySink sink{{}, limits.max_reply_bytes};
  if (!Configure(transfer.Get(), url, fields, ca_file, limits, sink)) return std::nullopt;
  if (curl_easy_perform(transfer.Get()) != CURLE_OK) return std::nullopt;
  long status = 0;
  if (curl_easy_getinfo(transfer.Get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
      status >= 400) {
    return std::nullopt;
  }
  return std::move(sink.body);
}

}  // namespace vexel::platform
