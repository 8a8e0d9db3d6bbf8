#include "engine/platform/data/zlib_codec.h"

#include <zlib.h>

#include <algorithm>

namespace vexel::platform {

namespace {

// Most entries inflate to a few times their stored size; starting there and
// doubling keeps the output buffer near its final size instead of zeroing
// the full capacity for every entry.
constexpr std::size_t kInitialRatio = 4;
constexpr std::size_t kMinimumOutput = 4096;

class Inflater {
 public:
  Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
  ~Inflater() {
    if (ok_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  bool ok() const { return ok_; }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

}  // namespace

std::optional<Bytes> ZlibCompress(const std::uint8_t* data, std::size_t size,
                                  std::size_t capacity) {
  Bytes out(capacity);
  uLongf length = static_cast<uLongf>(capacity);
  if (compress(out.data(), &length, data, static_cast<uLong>(size)) != Z_OK) return std::nullopt;
  out.resize(length);
  return out;
}

std::optional<Bytes> ZlibUncompress(const std::uint8_t* data, std::size_t size,
                                    std::size_t capacity) {
  Inflater inflater;
  if (!inflater.ok()) return std::nullopt;
  z_stream& stream = inflater.stream();
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);

  // One byte beyond the capacity tells an oversized entry from a full one.
  const std::size_t limit = capacity + 1;
  Bytes out(std::min(limit, std::max(kMinimumOutput, size * kInitialRatio)));
  std::size_t produced = 0;
  for (;;) {
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(out.size() - produced);
    const int status = inflate(&stream, Z_NO_FLUSH);
    produced = out.size() - stream.avail_out;
    if (status == Z_STREAM_END) break;
    if (status != Z_OK && status != Z_BUF_ERROR) return std::nullopt;
    if (stream.avail_out != 0) return std::nullopt;  // input ran out mid-stream
    if (out.size() >= limit) return std::nullopt;
    out.resize(std::min(limit, out.size() * 2));
  }
  if (produced > capacity) return std::nullopt;
  out.resize(produced);
  return out;
}

}  // namespace vexel::platform
