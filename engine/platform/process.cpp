/*
 * Ends the process and finds its shipped files from the /proc/self/exe symlink, a Linux path;
 * ChangeToDataFolder builds on ProgramDataFolders.
 */
#include "engine/platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vexel::platform {

void ExitProcess(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  // _exit skips atexit handlers and stdio flushing, which is why the streams are flushed just
  // before.
  _exit(status);
}

std::vector<std::string> ProgramDataFolders(const std::string& installed) {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path own = program.parent_path();
  return {own.string(), (own / installed).lexically_normal().string()};
}

bool ChangeToDataFolder(const std::string& file, const std::string& installed) {
  const std::vector<std::string> folders = ProgramDataFolders(installed);
  if (folders.empty()) return false;
  std::error_code error;
  for (const std::string& folder : folders) {
    if (std::filesystem::is_regular_file(std::filesystem::path(folder) / file, error)) {
      std::filesystem::current_path(folder, error);
      if (!error) return true;
    }
  }
  // If no folder held the file, or none could be entered, fall back to the program's own folder,
  // the first entry.
  std::filesystem::current_path(folders.front(), error);
  return !error;
}

}  // namespace vexel::platform
