#include "engine/platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vexel::platform {

void ExitProcess(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

bool ChangeToProgramFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return false;
  std::filesystem::current_path(program.parent_path(), error);
  return !error;
}

}  // namespace vexel::platform
