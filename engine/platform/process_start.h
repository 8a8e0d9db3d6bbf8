// What the process sets up before anything else runs: the notice for a
// processor fault, and how a write past the file-size limit that a shell,
// a sandbox or a service unit may set is met. Called once by main, on the
// main thread, before any other thread starts.
#pragma once

#include "engine/platform/fatal_signal.h"

namespace vexel::platform {

// Installs the fault notice (InstallFatalSignalHandler) and ignores
// SIGXFSZ, so a write past RLIMIT_FSIZE fails with EFBIG ("File too
// large") as on a full disk, and the save that met it says so, instead of
// the signal ending the game without a word.
void StartProcess(FatalNotice notice);

}  // namespace vexel::platform
