// Test helper: runs a piece of a test in a child process whose files cannot
// grow past a given size, as on a disk that is full, and gives back what the
// child wrote to standard error and the status it ended with. The limit ends
// with the child, so the test program's own files never meet it. Test
// threads only, and only while the test runs no other threads.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/platform/process_start.h"

namespace vexel::testing {

struct ChildOutcome {
  std::string said;  // all the child wrote to standard error
  int status = -1;   // the child's exit status; -1 when it did not exit
};

// Without a limit the child's files grow as the disk lets them.
inline constexpr rlim_t kNoFileLimit = RLIM_INFINITY;

// body runs in the child and gives its exit status.
inline ChildOutcome RunWithFileLimit(rlim_t bytes, const std::function<int()>& body) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {"no pipe", -1};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    dup2(pipe_ends[1], 2);
    // The child starts as the game does, and meets the limit as the game
    // would.
    vexel::platform::StartProcess(nullptr);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  close(pipe_ends[1]);
  ChildOutcome outcome;
  char c = 0;
  while (read(pipe_ends[0], &c, 1) == 1) outcome.said += c;
  close(pipe_ends[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace vexel::testing
