// A small HTTPS server on 127.0.0.1 for tests of the score client. It
// listens on a free port, serves one connection at a time on its own
// thread and answers each request through the test's handler. It is bounded:
// it stops after a number of connections or a lifetime, whichever comes
// first, and its destructor stops it. Depends on OpenSSL and POSIX sockets.
// The test's thread owns it; the handler runs on the peer's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_certificate.h"

namespace tavik::test {

struct PeerRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct PeerReply {
  int status = 200;
  std::string body;
  std::string location;  // sent as "Location" when not empty
  bool answer = true;    // false: read the request, then stay silent
  bool sized = true;     // false: no Content-Length, the body ends with the connection
};

// A reply that answers, optionally redirecting to `location`.
PeerReply Reply(int status, std::string body, std::string location = "");

class HttpsTestPeer {
 public:
  using Handler = std::function<PeerReply(const PeerRequest&)>;

  // Starts listening at once. Throws std::runtime_error when the socket or
  // the TLS set-up fails.
  HttpsTestPeer(const TestCertificate& certificate, Handler handler, int max_connections = 16,
                int lifetime_ms = 20000);
  // The same peer without TLS, to show what a client will not talk to.
  struct PlainHttp {};
  HttpsTestPeer(PlainHttp, Handler handler, int max_connections = 16, int lifetime_ms = 20000);
  ~HttpsTestPeer();
  HttpsTestPeer(const HttpsTestPeer&) = delete;
  HttpsTestPeer& operator=(const HttpsTestPeer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:" + port, what the client's host setting takes.
  std::string Host() const;
  // Every request read in full, in arrival order.
  std::vector<PeerRequest> Requests() const;
  // How many replies were written out in full.
  int Answered() const { return answered_.load(); }
  // How many TCP connections were accepted.
  int Connections() const { return connections_.load(); }

 private:
  void Listen(int max_connections, int lifetime_ms);
  void Serve(int max_connections, int lifetime_ms);
  void ServeConnection(int socket);

  Handler handler_;
  void* context_ = nullptr;  // SSL_CTX, kept opaque to the tests; null when plain
  int listener_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point deadline_;  // set before serving starts
  std::atomic<bool> stop_{false};
  std::atomic<bool> serving_{false};
  std::atomic<int> answered_{0};
  std::atomic<int> connections_{0};
  mutable std::mutex requests_lock_;
  std::vector<PeerRequest> requests_;
  std::thread thread_;
};

// The form fields of a body "a=1&b=2" by name; values are percent-decoded.
std::map<std::string, std::string> FormFields(const std::string& body);

}  // namespace tavik::test
