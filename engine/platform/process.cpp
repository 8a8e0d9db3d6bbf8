#include "engine/platform/process.h"

#include <unistd.h>

#include <cstdio>

namespace vexel::platform {

void ExitProcess(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

}  // namespace vexel::platform
