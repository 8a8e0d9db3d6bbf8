// The folders a desktop user's own files belong in, as Linux desktops agree
// on them: settings under $XDG_CONFIG_HOME, data under $XDG_DATA_HOME, each
// with its usual place under the home folder when the variable is unset,
// empty or not an absolute path. Any thread; reads the environment each
// time, so a change of the variables is seen by the next call.
//
// Depends on: POSIX getpwuid, mkdir, stat and access.
#pragma once

#include <string>

namespace vexel::platform {

// $HOME when it is an absolute path, else the home folder of the user
// database's entry for this user; "/" when neither is known.
std::string HomeFolder();

// The value of the variable when it is an absolute path, else the home
// folder joined with fallback (".config", ".local/share"). No trailing "/".
std::string UserFolder(const char* variable, const std::string& fallback);

// Makes the folder and any missing parents, each new one with mode 0700
// (only the user may look inside), and checks that the folder can be
// written. True when it can; otherwise false with reason set to what went
// wrong, in words for the player ("Permission denied", "not a folder").
bool MakePrivateFolder(const std::string& path, std::string& reason);

}  // namespace vexel::platform
