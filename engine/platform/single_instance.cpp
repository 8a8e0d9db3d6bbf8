/*
 * Keeps to one running process per name with an advisory flock on a per-user file.
 * SingleInstanceLockPath picks the folder and sanitises the name, and ClaimSingleInstance opens
 * and locks that file, keeping the descriptor open once the lock is held.
 */
#include "engine/platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vexel::platform {

namespace {

std::string SafeName(const std::string& name) {
  std::string safe = name.empty() ? std::string("instance") : name;
  for (char& c : safe) {
    // Example: "my game/1" becomes "my_game_1"; bytes outside ASCII are replaced too.
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    if (!keep) c = '_';
  }
  return safe;
}

bool IsOwnPrivateFolder(const char* path) {
  struct stat info {};
  // Accepted only as an absolute directory owned by the real uid with no group or other permission
  // bits.
  return path && path[0] == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

}  // namespace

std::string SingleInstanceLockPath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsOwnPrivateFolder(runtime)) return std::string(runtime) + "/" + SafeName(name) + ".lock";
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = (tmp && tmp[0] == '/') ? tmp : "/tmp";
  // The uid in the name keeps users apart in a shared folder such as /tmp.
  return folder + "/" + SafeName(name) + "-" + std::to_string(getuid()) + ".lock";
}

InstanceClaim ClaimSingleInstance(const std::string& name) {
  const std::string path = SingleInstanceLockPath(name);
  // The descriptor is deliberately never closed: the lock lasts as long as
  // the process does.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceClaim::kUnavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceClaim::kClaimed;
  const int error = errno;
  close(fd);
  // EWOULDBLOCK means another open file holds the lock; any other failure counts as unavailable.
  return error == EWOULDBLOCK ? InstanceClaim::kHeldElsewhere : InstanceClaim::kUnavailable;
}

}  // namespace vexel::platform
