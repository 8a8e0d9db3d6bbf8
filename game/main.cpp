// The game's entry point: only here are engine errors caught; their message
// goes to standard error and the process ends with status 255.
#include <cstdio>
#include <exception>

#include "engine/platform/process.h"
#include "engine/platform/sdl/sdl_system.h"

int main() {
  try {
    vexel::platform::sdl::InstallSdl();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    vexel::platform::ExitProcess(-1);
  }
  vexel::platform::ExitProcess(0);
}
