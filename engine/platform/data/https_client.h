// HTTPS form posts for the score-service client, over libcurl's easy
// interface. Depends on libcurl (OpenSSL). InitHttps runs on the main thread
// before any worker starts; after that any thread may post, each post on a
// transfer of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vexel::platform {

// Bounds of one post. A service that hangs must not hold the main thread,
// which waits for the game-start handshake, nor let a reply grow without end.
struct HttpsLimits {
  long connect_timeout_ms = 4000;
  long total_timeout_ms = 8000;
  long max_redirects = 5;
  std::size_t max_reply_bytes = 256 * 1024;
};

// Initialises libcurl once; later calls do nothing. Also makes a write to a
// peer that has hung up fail with an error instead of ending the process,
// since the transfers run without signals, and keeps the TLS library's
// state to the process's very end, so that a transfer still under way on
// a worker as the process ends never meets it freed. Before anything else
// of the process starts OpenSSL. Main thread only.
void InitHttps();

// POSTs `fields` (already form-encoded) to `url` and returns the reply body.
// The peer's certificate and host name are verified against the CA bundle
// in `ca_file` alone; redirects are followed, to https only, up to the cap.
// Returns nullopt when the transfer fails: no connection, a failed
// verification, a time limit passed, a redirect cap or a non-https target,
// a reply larger than the cap, or an HTTP status of 400 or above.
std::optional<std::string> HttpsPostForm(const std::string& url, const std::string& fields,
                                         const std::string& ca_file, const HttpsLimits& limits);

}  // namespace vexel::platform
