// Internal to the HTTPS client: the one owner of a libcurl easy handle.
// Depends on libcurl. A handle belongs to the thread that uses it.
#pragma once

#include <curl/curl.h>

#include <utility>

namespace vexel::platform {

// Move-only; frees its transfer with curl_easy_cleanup. Get() is null when
// the library could not make one.
class CurlHandle {
 public:
  CurlHandle() : handle_(curl_easy_init()) {}
  ~CurlHandle() {
    if (handle_) curl_easy_cleanup(handle_);
  }
  CurlHandle(CurlHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  CurlHandle& operator=(CurlHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  CURL* Get() const { return handle_; }

 private:
  CURL* handle_;
};

}  // namespace vexel::platform
