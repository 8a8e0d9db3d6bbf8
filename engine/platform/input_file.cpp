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
  // Opened without waiting, so a FIFO or a device is turned away instead of
  // blocking until a writer shows up; close-on-exec, so the launcher's
  // child processes never inherit it.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat info {};
  const int flags = fcntl(descriptor, F_GETFL);
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(descriptor);
    return;
  }
  std::FILE* file = fdopen(descriptor, "rb");
  if (!file) {
    close(descriptor);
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

namespace {

// Makes a rename in the folder durable; a folder that cannot be synced
// still holds the new file, so a failure here changes nothing.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  InputFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(file.Size()));
  if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::string& path, const Bytes& bytes, mode_t mode) {
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The bytes reach the disk before the name does, so a crash or a power
  // cut leaves the old file or the new one, never a part of either.
  const bool complete = written == bytes.size() && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
  const bool closed = close(descriptor) == 0;
  if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

}  // namespace vexel::platform
