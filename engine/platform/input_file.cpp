#include "engine/platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vexel::platform {

InputFile::InputFile(const std::string& path) {
  // "e": close-on-exec, so the launcher's child processes never inherit it.
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) return;
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return;
  }
  file_ = file;
  size_ = info.st_size;
}

InputFile::~InputFile() { Close(); }

InputFile::InputFile(InputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      position_(std::exchange(other.position_, 0)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    size_ = std::exchange(other.size_, 0);
    position_ = std::exchange(other.position_, 0);
  }
  return *this;
}

void InputFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool InputFile::Seek(std::int64_t offset) {
  if (!file_) return false;
  offset = std::clamp<std::int64_t>(offset, 0, size_);
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  position_ = offset;
  return true;
}

std::size_t InputFile::Read(std::uint8_t* out, std::size_t count) {
  if (!file_ || count == 0) return 0;
  const std::size_t got = std::fread(out, 1, count, file_);
  position_ += static_cast<std::int64_t>(got);
  return got;
}

int InputFile::ReadByte() {
  if (!file_) return -1;
  const int byte = std::getc(file_);
  if (byte == EOF) return -1;
  ++position_;
  return byte;
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  InputFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(file.Size()));
  if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::string& path, const Bytes& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool complete = written == bytes.size();
  // mkostemp makes the file 0600; a pack is an ordinary readable file.
  const bool readable = complete && fchmod(descriptor, 0644) == 0;
  const bool closed = close(descriptor) == 0;
  if (!readable || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace vexel::platform
