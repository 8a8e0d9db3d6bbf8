// How the process ends. Any thread.
#pragma once

namespace vexel::platform {

// Flushes the standard streams and ends the process with the status at once,
// without running static destructors, so that detached workers never see a
// torn-down program. Whatever must be written at an exit (the settings) is
// written by the caller before.
[[noreturn]] void ExitProcess(int status);

// Makes the folder that holds the running program the working folder, so
// that every file of the game is found by its plain name. False when the
// program's own path cannot be read.
bool ChangeToProgramFolder();

}  // namespace vexel::platform
