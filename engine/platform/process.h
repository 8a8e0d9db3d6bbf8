// How the process ends, and where the files it ships with are. Any thread.
#pragma once

#include <string>
#include <vector>

namespace vexel::platform {

// Flushes the standard streams and ends the process with the status at once,
// without running static destructors, so that detached workers never see a
// torn-down program. Whatever must be written at an exit (the settings) is
// written by the caller before.
[[noreturn]] void ExitProcess(int status);

// The folders the program's shipped files may lie in, in the order they are
// looked in: the running program's own folder (a build folder), then
// `installed` taken from it (an install keeps the program and its files in
// sibling trees, so a moved prefix still works). Empty when the program's
// own path cannot be read.
std::vector<std::string> ProgramDataFolders(const std::string& installed);

// Makes the first of ProgramDataFolders(installed) that holds `file` the
// working folder, so that every shipped file is found by its plain name; the
// program's own folder when none holds it. False when no folder could be
// entered.
bool ChangeToDataFolder(const std::string& file, const std::string& installed);

}  // namespace vexel::platform
