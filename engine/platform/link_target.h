// Where a path leads once its links are followed, for a write that must
// replace the file a link names instead of the link itself. Any thread.
//
// Depends on: POSIX lstat and readlink.
#pragma once

#include <optional>
#include <string>

namespace vexel::platform {

// The path reached by following the links that the path's last part is,
// one after another, each relative one taken from the folder of the link
// that holds it; the path itself when it is no link. The end may not
// exist yet. Nullopt with errno set when a link cannot be read or the
// links go round (ELOOP).
std::optional<std::string> FileBehindLinks(const std::string& path);

// The folder that holds the path: "." for a bare name, "/" at the top.
std::string FolderOf(const std::string& path);

// True when the folder that holds the path exists (through links).
bool FolderOfExists(const std::string& path);

}  // namespace vexel::platform
