// What the process does on a processor fault (bad memory access, illegal
// instruction, arithmetic fault, bus error, abort): it tells the player the
// fault's name under the title "Windows exception" and ends with status 0.
// Installed once by main, before anything else runs.
#pragma once

namespace vexel::platform {

// Shows the notice; runs inside the signal handler, so it must not return
// to the faulting code. Null writes "title: message" to standard error.
using FatalNotice = void (*)(const char* title, const char* message);

void InstallFatalSignalHandler(FatalNotice notice);

// "SIGSEGV" and the like; "signal" for one it does not know.
const char* FatalSignalName(int signal_number);

}  // namespace vexel::platform
