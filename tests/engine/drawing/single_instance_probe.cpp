// A program that guards itself against a second copy, for the two-copies
// test. Usage: single_instance_probe <name> hold | spawn
//   hold   takes the guard, prints "claimed", then waits until its standard
//          input closes;
//   spawn  takes the guard, starts "sleep 30" as a child, prints the
//          child's process id and ends at once, leaving the child running.
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/process.h"
#include "engine/drawing/window_helpers.h"

extern char** environ;

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[2];
  vexel::EnsureSingleInstance(argv[1]);
  if (mode == "hold") {
    std::printf("claimed\n");
    std::fflush(stdout);
    char byte = 0;
    while (read(0, &byte, 1) > 0) {
    }
    vexel::platform::ExitProcess(0);
  }
  if (mode == "spawn") {
    pid_t child = 0;
    char sleep_path[] = "/bin/sleep";
    char seconds[] = "30";
    char* child_argv[] = {sleep_path, seconds, nullptr};
    if (posix_spawn(&child, sleep_path, nullptr, nullptr, child_argv, environ) != 0) return 3;
    std::printf("%d\n", static_cast<int>(child));
    vexel::platform::ExitProcess(0);
  }
  return 2;
}
