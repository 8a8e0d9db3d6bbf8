/*
 * Follows a chain of symbolic links by hand, one lstat and readlink per step, so a write can aim
 * at the file a link names even when that file does not exist yet; FolderOf gives the base for
 * relative targets and FolderOfExists checks that a destination's folder is there.
 */
#include "engine/platform/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vexel::platform {
namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

std::optional<std::string> ReadLink(const std::string& path, std::size_t size) {
  // One byte more than the recorded size lets a completely filled buffer reveal a cut-off target,
  // since readlink adds no terminator and never reports a longer length.
  std::string target(size + 1, '\0');
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return std::nullopt;
  // A link that grew since its size was taken is read again.
  if (static_cast<std::size_t>(length) == target.size()) return ReadLink(path, target.size() * 2);
  target.resize(static_cast<std::size_t>(length));
  return target;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // For example "a/b" gives "a", "/a" gives "/" and "b" gives ".".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> FileBehindLinks(const std::string& path) {
  std::string current = path;
  // Up to 41 passes: a chain of 40 links still ends on its target, while a 41st link leaves the
  // loop with ELOOP.
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    const auto target = ReadLink(current, static_cast<std::size_t>(info.st_size));
    if (!target) return std::nullopt;
    // A relative target is joined to the link's folder, so "saves/cur" pointing at "slot1" becomes
    // "saves/slot1".
    current = !target->empty() && (*target)[0] == '/' ? *target : FolderOf(current) + "/" + *target;
  }
  errno = ELOOP;
  return std::nullopt;
}

bool FolderOfExists(const std::string& path) {
  struct stat info {};
  return stat(FolderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace vexel::platform
