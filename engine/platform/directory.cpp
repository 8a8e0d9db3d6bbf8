/*
 * Lists a folder through a descriptor opened with O_DIRECTORY and classifies each entry with
 * fstatat relative to that descriptor, without following links. It then sorts the listing by name.
 */
#include "engine/platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace vexel::platform {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

EntryKind KindOf(int folder, const char* name) {
  struct stat info {};
  // An entry that vanished or cannot be examined counts as kOther, so the listing itself does not
  // fail.
  if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::kOther;
  if (S_ISDIR(info.st_mode)) return EntryKind::kFolder;
  if (S_ISREG(info.st_mode)) return EntryKind::kFile;
  return EntryKind::kOther;
}

}  // namespace

std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& path) {
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::nullopt;
  std::unique_ptr<DIR, DirCloser> dir(fdopendir(folder));
  // fdopendir failed, so no DIR owns the descriptor yet and it must be closed here; once dir holds
  // it, closedir closes it.
  if (!dir) {
    close(folder);
    return std::nullopt;
  }
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({name, KindOf(folder, entry->d_name)});
  }
  // std::string's < compares byte values, so "B" sorts before "a".
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace vexel::platform
