/*
 * Works out the home folder and the desktop's settings and data folders from the environment or
 * the user database, and creates a folder path one level at a time.
 */
#include "engine/platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vexel::platform {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return home;
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      IsAbsolute(found->pw_dir)) {
    return found->pw_dir;
  }
  return "/";
}

std::string UserFolder(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  if (IsAbsolute(value)) {
    std::string folder = value;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  std::string home = HomeFolder();
  // HomeFolder always returns a path that starts with "/", so back() has a character to read. A
  // home of "/" with ".config" gives "/.config".
  if (home.back() != '/') home += '/';
  return home + fallback;
}

bool MakePrivateFolder(const std::string& path, std::string& reason) {
  // Parent by parent, so every folder this makes is private, not only the
  // last one.
  for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && !IsFolder(part) && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  // Catches a file that already sits at the path, which mkdir refused with EEXIST.
  if (!IsFolder(path)) {
    reason = "not a folder";
    return false;
  }
  // Both write and search rights are needed to create files inside the folder.
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace vexel::platform
