/*
 * Decodes a RIFF WAVE buffer of integer PCM into interleaved 16-bit samples. DecodeWav walks the
 * chunks after the 12-byte header. ReadFormat parses a fmt chunk, and the first data chunk is
 * converted value by value with Widen, which keeps each value's top 16 bits. The result is null
 * when a data chunk comes before a usable fmt chunk, when the format is not accepted, or when a
 * non-data chunk runs past the buffer.
 */
#include "engine/platform/sound/wav_decoder.h"

#include <cstring>

namespace vexel::platform {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatExtensible = 0xFFFE;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;

std::uint32_t Little32(const std::uint8_t* p) {
  // The top byte is widened before shifting so that a byte of 128 or more cannot shift into an
  // int's sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
int Little16(const std::uint8_t* p) { return p[0] | p[1] << 8; }

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// The format chunk, or channels 0 when it is not integer PCM we take.
Format ReadFormat(const std::uint8_t* chunk, std::size_t size) {
  if (size < 16) return {};
  int tag = Little16(chunk);
  // The extensible format names its real encoding in the first two bytes
  // of its sub-format GUID.
  if (tag == kFormatExtensible && size >= 26) tag = Little16(chunk + 24);
  // Channels are at offset 2, the rate at 4 and the bits per sample at 14.
  Format format{Little16(chunk + 2), static_cast<int>(Little32(chunk + 4)), Little16(chunk + 14)};
  const bool bits_ok =
      format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
  if (tag != kFormatPcm || !bits_ok || format.channels <= 0 || format.rate <= 0) return {};
  return format;
}

std::int16_t Widen(const std::uint8_t* p, int bytes) {
  // 8-bit data is unsigned around 128: 0 becomes -32768 and 255 becomes 32512.
  if (bytes == 1) return static_cast<std::int16_t>((p[0] - 128) * 256);
  // Little-endian: the top 16 bits are the last two bytes.
  return static_cast<std::int16_t>(p[bytes - 2] | p[bytes - 1] << 8);
}

}  // namespace

std::shared_ptr<SoundSample> DecodeWav(const std::uint8_t* data, std::size_t size) {
  if (size < kRiffHeader || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    return nullptr;
  }
  Format format;
  std::size_t at = kRiffHeader;
  while (size - at >= kChunkHeader) {
    const std::uint8_t* chunk = data + at;
    const std::size_t length = Little32(chunk + 4);
    const std::size_t body = at + kChunkHeader;
    const std::size_t available = size - body;
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (format.channels == 0) return nullptr;
      const std::size_t bytes = format.bits / 8;
      const std::size_t frame = bytes * format.channels;
      // A data chunk longer than the buffer is cut to what is there, then to whole frames: 10
      // bytes of 16-bit stereo give 2 frames.
      const std::size_t frames = (length < available ? length : available) / frame;
      auto sample = std::make_shared<SoundSample>();
      sample->channels = format.channels;
      sample->rate = format.rate;
      sample->samples.resize(frames * format.channels);
      for (std::size_t i = 0; i < sample->samples.size(); ++i) {
        sample->samples[i] = Widen(data + body + i * bytes, static_cast<int>(bytes));
      }
      return sample;
    }
    // Any other chunk must fit entirely, or the file is rejected.
    if (length > available) return nullptr;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      format = ReadFormat(data + body, length);
      if (format.channels == 0) return nullptr;
    }
    // Chunks are padded to an even length.
    const std::size_t padded = length + (length & 1);
    // A pad byte missing after the last chunk ends the walk, and with no data chunk found the
    // result is null.
    if (padded > available) break;
    at = body + padded;
  }
  return nullptr;
}

}  // namespace vexel::platform
