// Test helper: takes write access away from a real file or folder for as
// long as it lives, then gives back the permissions it had. Root ignores
// permission bits, so for root it is also marked immutable. Test threads
// only.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace vexel::testing {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
    struct stat info {};
    if (stat(file_.c_str(), &info) == 0) mode_ = info.st_mode & 07777;
    made_ = chmod(file_.c_str(), mode_ & ~0222) == 0 && (geteuid() != 0 || SetImmutable(true));
  }
  ~ReadOnlyFile() {
    if (geteuid() == 0) SetImmutable(false);
    chmod(file_.c_str(), mode_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // False when the file could not be made read-only here.
  bool Made() const { return made_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
  }

  std::filesystem::path file_;
  mode_t mode_ = 0644;
  bool made_ = false;
};

}  // namespace vexel::testing
