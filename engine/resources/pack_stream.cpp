#include "engine/resources/pack_stream.h"

#include <algorithm>
#include <array>

#include "engine/resources/pack_cipher.h"

namespace vexel {

namespace {

// The key table repeated, so that the keys of any run of offsets lie side
// by side from the run's first key on: the cipher then is a plain byte-wise
// add or subtract that the compiler turns into vector code.
constexpr std::size_t kRun = kPackKeyCount * 64;
constexpr std::array<std::uint8_t, kRun + kPackKeyCount> kRepeatedKeys = [] {
  std::array<std::uint8_t, kRun + kPackKeyCount> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kPackKeys[i % kPackKeyCount];
  return keys;
}();

constexpr std::size_t kStep = 64;

template <bool kEncipher>
void ApplyLayer1(std::uint8_t* data, std::size_t size, std::int64_t offset) {
  const std::uint8_t* keys = kRepeatedKeys.data() + offset % kPackKeyCount;
  for (std::size_t done = 0; done < size; done += kRun) {
    const std::size_t count = std::min(kRun, size - done);
    std::uint8_t* run = data + done;
    std::size_t i = 0;
    // Fixed-length steps are what the optimiser vectorises at -O2.
    for (; i + kStep <= count; i += kStep) {
      for (std::size_t j = i; j < i + kStep; ++j)
        run[j] = kEncipher ? run[j] + keys[j] : run[j] - keys[j];
    }
    for (; i < count; ++i) run[i] = kEncipher ? run[i] + keys[i] : run[i] - keys[i];
  }
}

}  // namespace

int PackStream::ReadByte() {
  const std::int64_t offset = file_.Position();
  const int stored = file_.ReadByte();
  if (stored < 0) return 0;
  return (stored - PackKeyAt(offset)) & 255;
}

int PackStream::ReadShort() {
  const int high = ReadByte();
  return (high << 8) | ReadByte();
}

std::string PackStream::ReadText(int count) {
  std::string text;
  for (int i = 0; i < count && !file_.AtEnd(); ++i) text.push_back(static_cast<char>(ReadByte()));
  return text;
}

std::size_t PackStream::ReadBytes(std::uint8_t* out, std::size_t count) {
  const std::int64_t offset = file_.Position();
  const std::size_t got = file_.Read(out, count);
  std::fill(out + got, out + count, std::uint8_t{0});
  DecipherLayer1(out, got, offset);
  return got;
}

void DecipherLayer1(std::uint8_t* data, std::size_t size, std::int64_t offset) {
  ApplyLayer1<false>(data, size, offset);
}

void EncipherLayer1(std::uint8_t* data, std::size_t size, std::int64_t offset) {
  ApplyLayer1<true>(data, size, offset);
}

}  // namespace vexel
