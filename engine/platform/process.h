// How the process ends. Any thread.
#pragma once

namespace vexel::platform {

// Flushes the standard streams and ends the process with the status at once,
// without running static destructors, so that detached workers never see a
// torn-down program. Whatever must be written at an exit (the settings) is
// written by the caller before.
[[noreturn]] void ExitProcess(int status);

}  // namespace vexel::platform
