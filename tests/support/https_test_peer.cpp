/*
 * Implements the test HTTPS peer. A constructor optionally builds an OpenSSL server context from
 * the test certificate, binds a loopback listener on a kernel-chosen port and starts one thread
 * running Serve. Serve accepts one connection at a time until stop_, the connection limit or the
 * deadline. Each connection is read as one HTTP request, recorded under requests_lock_, passed to
 * the handler, and then answered or held silent. The destructor sets stop_ and joins, and Serve's
 * 20 ms polls keep that wait short. FormFields and percent decoding let tests read form bodies.
 */
#include "tests/support/https_test_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <chrono>
#include <stdexcept>

namespace tavik::test {
namespace {

SSL_CTX* Context(void* context) { return static_cast<SSL_CTX*>(context); }

void LoadCertificate(SSL_CTX* ctx, const TestCertificate& certificate) {
  BIO* cert_bio = BIO_new_mem_buf(certificate.cert_pem.data(), static_cast<int>(certificate.cert_pem.size()));
  X509* cert = PEM_read_bio_X509(cert_bio, nullptr, nullptr, nullptr);
  BIO_free(cert_bio);
  BIO* key_bio = BIO_new_mem_buf(certificate.key_pem.data(), static_cast<int>(certificate.key_pem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(key_bio, nullptr, nullptr, nullptr);
  BIO_free(key_bio);
  const bool ok = cert && key && SSL_CTX_use_certificate(ctx, cert) == 1 &&
                  SSL_CTX_use_PrivateKey(ctx, key) == 1;
  // X509_free and EVP_PKEY_free accept null, so both frees run whether or not parsing succeeded.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) throw std::runtime_error("test peer: certificate not usable");
}

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Parses the head; false when it is not a request line and headers.
bool ParseHead(const std::string& head, PeerRequest& request) {
  const std::size_t line_end = head.find("\r\n");
  const std::string line = head.substr(0, line_end);
  const std::size_t first = line.find(' ');
  // For "GET /a HTTP/1.1" the method is "GET" and the path "/a"; a line with fewer than two spaces
  // is rejected.
  const std::size_t second = line.find(' ', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  request.method = line.substr(0, first);
  request.path = line.substr(first + 1, second - first - 1);
  std::size_t at = line_end + 2;
  while (at < head.size()) {
    std::size_t end = head.find("\r\n", at);
    if (end == std::string::npos) end = head.size();
    const std::string header = head.substr(at, end - at);
    const std::size_t colon = header.find(':');
    if (colon != std::string::npos) {
      // Skips spaces after the colon, so "Content-Length:  12" is stored as "12" under
      // "content-length". Lines without a colon are ignored, and a repeated name keeps its last
      // value.
      std::size_t value = colon + 1;
      while (value < header.size() && header[value] == ' ') ++value;
      request.headers[Lower(header.substr(0, colon))] = header.substr(value);
    }
    at = end + 2;
  }
  return true;
}

// One accepted connection, spoken over TLS or, for a plain peer, as is.
struct Link {
  SSL* ssl;
  int socket;
  int Read(char* buffer, int size) {
    return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(recv(socket, buffer, size, 0));
  }
  int Write(const char* data, int size) {
    return ssl ? SSL_write(ssl, data, size) : static_cast<int>(send(socket, data, size, MSG_NOSIGNAL));
  }
};

bool ReadRequest(Link& link, PeerRequest& request) {
  std::string data;
  char buffer[4096];
  std::size_t head_end;
  // Gives up when the connection ends, errors or times out, or when more than 64 KiB arrive
  // without a blank line.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = link.Read(buffer, sizeof buffer);
    if (n <= 0 || data.size() > 65536) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  if (!ParseHead(data.substr(0, head_end), request)) return false;
  const auto length_header = request.headers.find("content-length");
  const std::size_t length =
      length_header == request.headers.end() ? 0 : std::strtoul(length_header->second.c_str(), nullptr, 10);
  // Body bytes that arrived with the head are kept, and bytes past Content-Length are dropped.
  std::string body = data.substr(head_end + 4);
  while (body.size() < length) {
    const int n = link.Read(buffer, sizeof buffer);
    if (n <= 0) return false;
    body.append(buffer, static_cast<std::size_t>(n));
  }
  request.body = body.substr(0, length);
  return true;
}

bool WriteAll(Link& link, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // A write may send fewer bytes than asked, so it loops until everything is out.
    const int n = link.Write(data.data() + sent, static_cast<int>(data.size() - sent));
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::string Response(const PeerReply& reply) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\n";
  head += "Content-Type: text/plain\r\nConnection: close\r\n";
  // Without Content-Length the client can only find the body's end when the connection closes,
  // which "Connection: close" allows.
  if (reply.sized) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  return head + "\r\n" + reply.body;
}

void SetSocketTimeouts(int socket, int ms) {
  // 3000 ms gives {3 s, 0 µs}, and 1500 ms would give {1 s, 500000 µs}. A silent client then makes
  // reads fail instead of stalling Serve.
  timeval tv{ms / 1000, (ms % 1000) * 1000};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' needs two hex digits after it: "%4A" becomes 'J', while a trailing "%4" stays as
    // written; '+' is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }
  return decoded;
}

}  // namespace

PeerReply Reply(int status, std::string body, std::string location) {
  PeerReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.location = std::move(location);
  return reply;
}

HttpsTestPeer::HttpsTestPeer(const TestCertificate& certificate, Handler handler,
                             int max_connections, int lifetime_ms)
    : handler_(std::move(handler)) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx) throw std::runtime_error("test peer: no TLS context");
  context_ = ctx;
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // A throwing constructor runs no destructor, so the context is freed here.
  try {
    LoadCertificate(ctx, certificate);
    Listen(max_connections, lifetime_ms);
  } catch (...) {
    SSL_CTX_free(ctx);
    throw;
  }
}

HttpsTestPeer::HttpsTestPeer(PlainHttp, Handler handler, int max_connections, int lifetime_ms)
    : handler_(std::move(handler)) {
  Listen(max_connections, lifetime_ms);
}

void HttpsTestPeer::Listen(int max_connections, int lifetime_ms) {
  // SOCK_CLOEXEC keeps the listener out of programs exec'd after a fork; port 0 lets the kernel
  // pick a free port, which getsockname then reads.
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error("test peer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this, max_connections, lifetime_ms] { Serve(max_connections, lifetime_ms); });
  // Tests fork the game right after; a fork while this thread is still
  // starting may leave the sanitizer runtime's locks held in the child.
  serving_.wait(false);
}

HttpsTestPeer::~HttpsTestPeer() {
  stop_ = true;
  thread_.join();
  close(listener_);
  if (context_) SSL_CTX_free(Context(context_));
}

std::string HttpsTestPeer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<PeerRequest> HttpsTestPeer::Requests() const {
  std::lock_guard<std::mutex> hold(requests_lock_);
  return requests_;
}

void HttpsTestPeer::Serve(int max_connections, int lifetime_ms) {
  // deadline_ is written before serving_ is published, so the constructor returns only after the
  // thread has set it.
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetime_ms);
  serving_ = true;
  serving_.notify_one();
  while (!stop_ && connections_ < max_connections && std::chrono::steady_clock::now() < deadline_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms timeout lets the loop recheck stop_ and the deadline between connections.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    // Counted on accept, even if the handshake or request later fails.
    ++connections_;
    ServeConnection(socket);
    close(socket);
  }
}

void HttpsTestPeer::ServeConnection(int socket) {
  SetSocketTimeouts(socket, 3000);
  Link link{nullptr, socket};
  if (context_) {
    link.ssl = SSL_new(Context(context_));
    SSL_set_fd(link.ssl, socket);
  }
  PeerRequest request;
  // A plain link skips the handshake. The request is recorded before the handler runs, so
  // Requests() lists it even when no reply follows.
  if ((!link.ssl || SSL_accept(link.ssl) == 1) && ReadRequest(link, request)) {
    {
      std::lock_guard<std::mutex> hold(requests_lock_);
      requests_.push_back(request);
    }
    const PeerReply reply = handler_(request);
    if (reply.answer) {
      if (WriteAll(link, Response(reply))) {
        // answered_ counts only responses written in full.
        ++answered_;
        if (link.ssl) SSL_shutdown(link.ssl);
      }
    } else {
      // Silent: hold the connection until the client hangs up or the peer ends.
      while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
        pollfd readable{socket, POLLIN, 0};
        if (poll(&readable, 1, 20) <= 0) continue;
        char byte;
        if (link.Read(&byte, 1) <= 0) break;
      }
    }
  }
  // Clears this thread's OpenSSL error queue so one connection's failures do not linger into the
  // next.
  ERR_clear_error();
  if (link.ssl) SSL_free(link.ssl);
}

std::map<std::string, std::string> FormFields(const std::string& body) {
  std::map<std::string, std::string> fields;
  std::size_t at = 0;
  // For "a=1&b=%41" this yields a="1" and b="A". Fields without '=' are skipped, a repeated name
  // keeps its last value, and an empty body gives an empty map.
  while (at <= body.size()) {
    std::size_t end = body.find('&', at);
    if (end == std::string::npos) end = body.size();
    const std::string field = body.substr(at, end - at);
    const std::size_t equals = field.find('=');
    if (equals != std::string::npos) {
      fields[field.substr(0, equals)] = PercentDecoded(field.substr(equals + 1));
    }
    at = end + 1;
  }
  return fields;
}

}  // namespace tavik::test
