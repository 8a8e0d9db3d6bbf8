#include "engine/platform/input_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/platform/link_target.h"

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

// mkostemp puts six random letters or digits in place of the Xs.
constexpr char kRandomPattern[] = "XXXXXX";
constexpr std::size_t kRandomLength = sizeof kRandomPattern - 1;

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefixOf(const std::string& base) { return "." + base + kWriteMarker; }

std::string TemporaryPatternOf(const std::string& path) {
  return FolderOf(path) + "/" + TemporaryPrefixOf(NameOf(path)) + kRandomPattern;
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
  const std::string prefix = TemporaryPrefixOf(base);
  if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  return std::all_of(name.end() - kRandomLength, name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// Makes a rename in the folder durable; a folder that cannot be synced
// still holds the new file, so a failure here changes nothing.
void SyncFolderOf(const std::string& path) {
  const int descriptor = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  std::string temporary = TemporaryPatternOf(path);
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      // A write that takes nothing sets no errno; a full disk is why.
      if (n == 0) errno = ENOSPC;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // The bytes reach the disk before the name does, so a crash or a power
  // cut leaves the old file or the new one, never a part of either.
  bool complete = written == bytes.size() && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
  int error = errno;
  if (close(descriptor) != 0 && complete) {
    complete = false;
    error = errno;
  }
  if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
    if (complete) error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
  }
  SyncFolderOf(path);
  return true;
}

void RemoveInterruptedWrites(const std::string& path) {
  const std::string base = NameOf(path);
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* entries = fdopendir(folder);
  if (!entries) {
    close(folder);
    return;
  }
  const uid_t user = geteuid();
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryOf(name, base)) continue;
    // Looked at where it stands, never through a link.
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == user) unlinkat(folder, name.c_str(), 0);
  }
  closedir(entries);
}

}  // namespace vexel::platform
