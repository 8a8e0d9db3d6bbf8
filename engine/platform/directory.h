// Listing a folder on disk without following symbolic links. Any thread.
//
// Depends on: POSIX dirent and lstat.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexel::platform {

enum class EntryKind {
  kFolder,
  kFile,
  // Symbolic links, devices, pipes and sockets: never followed or read.
  kOther,
};

struct DirectoryEntry {
  std::string name;
  EntryKind kind = EntryKind::kOther;
};

// The folder's entries, "." and ".." left out, sorted by name byte by byte
// so that a listing is the same on every machine. nullopt when the path is
// not a folder that can be listed.
std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& path);

}  // namespace vexel::platform
