// The single-instance guard: an advisory lock on a per-user file, held for
// the life of the process. Main thread, at start-up.
#pragma once

#include <string>

namespace vexel::platform {

enum class InstanceClaim {
  kClaimed,        // this process now holds the guard
  kHeldElsewhere,  // another running process holds it
  kUnavailable,    // the lock file could not be made or locked; carry on
};

// Locks "<name>.lock" in $XDG_RUNTIME_DIR when that is a folder of ours,
// else "<name>-<uid>.lock" in the temporary folder. The file is opened
// close-on-exec (programs started later never hold it), without following
// symbolic links, with mode 0600. Characters of the name other than letters,
// digits, '-' and '_' become '_', so the name cannot reach another folder.
InstanceClaim ClaimSingleInstance(const std::string& name);

// Where the lock for the name lives (tests, diagnostics).
std::string SingleInstanceLockPath(const std::string& name);

}  // namespace vexel::platform
