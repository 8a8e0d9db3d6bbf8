/*
 * Decodes an Ogg Vorbis stream held in memory into interleaved 16-bit PCM. MemorySource and its
 * read, seek and tell callbacks let vorbisfile pull bytes from the buffer instead of a file.
 * VorbisFile opens the decoder over that source and clears it only if opening succeeded. DecodeOgg
 * takes channels and rate from the whole stream, then appends chunks until the end, rejecting any
 * chain link whose format differs.
 */
#include "engine/platform/sound/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace vexel::platform {

namespace {

struct MemorySource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto& memory = *static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  // Copies whole items only: with 10 bytes left and size 4 it copies 8 bytes and returns 2.
  const std::size_t wanted = std::min(count, (memory.size - memory.position) / size);
  std::memcpy(out, memory.data + memory.position, wanted * size);
  memory.position += wanted * size;
  return wanted;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& memory = *static_cast<MemorySource*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(memory.position);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(memory.size);
  const ogg_int64_t target = base + offset;
  // Seeking exactly to the end is allowed; a target before the start or past the end returns -1
  // and leaves the position as it was.
  if (target < 0 || target > static_cast<ogg_int64_t>(memory.size)) return -1;
  memory.position = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemorySource*>(source)->position);
}

// Owns the vorbisfile decoder once it has opened.
class VorbisFile {
 public:
  VorbisFile(MemorySource& source) {
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    open_ = ov_open_callbacks(&source, &file_, nullptr, 0, callbacks) == 0;
  }
  ~VorbisFile() {
    if (open_) ov_clear(&file_);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  bool open() const { return open_; }
  OggVorbis_File* get() { return &file_; }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
};

}  // namespace

std::shared_ptr<SoundSample> DecodeOgg(const std::uint8_t* data, std::size_t size) {
  MemorySource source{data, size};
  VorbisFile file(source);
  if (!file.open()) return nullptr;
  const vorbis_info* info = ov_info(file.get(), -1);
  if (!info || info->channels <= 0 || info->rate <= 0) return nullptr;

  auto sample = std::make_shared<SoundSample>();
  sample->channels = info->channels;
  sample->rate = static_cast<int>(info->rate);
  const ogg_int64_t frames = ov_pcm_total(file.get(), -1);
  if (frames > 0) sample->samples.reserve(static_cast<std::size_t>(frames) * info->channels);

  char buffer[16384];
  int link = 0;
  for (;;) {
    // Asks for little-endian, 16-bit, signed values; link receives the chain link the bytes came
    // from.
    const long got = ov_read(file.get(), buffer, sizeof buffer, 0, 2, 1, &link);
    if (got == 0) break;
    // A hole is a gap vorbisfile reports and passes over, so decoding goes on.
    if (got == OV_HOLE) continue;
    if (got < 0) return nullptr;
    const vorbis_info* part = ov_info(file.get(), link);
    if (!part || part->channels != sample->channels || part->rate != sample->rate) return nullptr;
    // got counts bytes, two per value.
    const std::size_t values = static_cast<std::size_t>(got) / 2;
    const std::size_t at = sample->samples.size();
    sample->samples.resize(at + values);
    std::memcpy(sample->samples.data() + at, buffer, values * 2);
  }
  return sample;
}

}  // namespace vexel::platform
