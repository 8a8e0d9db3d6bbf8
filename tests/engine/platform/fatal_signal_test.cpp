/*
 * Checks the fatal signal handler in a forked child. The child installs a notice callback that
 * writes the title and message to a pipe, then raises the signal. The parent collects that text
 * and the exit status. For each of the five signals, the handler must report FatalSignalName under
 * the fixed title and end the process with status 0.
 */
#include "engine/platform/fatal_signal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

namespace vexel::platform {
namespace {

int notice_pipe = -1;

void NoticeToPipe(const char* title, const char* message) {
  const std::string text = std::string(title) + "|" + message;
  // A failed write exits with 5, so the parent sees a nonzero status.
  if (write(notice_pipe, text.data(), text.size()) < 0) _exit(5);
}

struct Outcome {
  int status;
  std::string notice;
};

Outcome FaultInChild(int signal_number) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    notice_pipe = fds[1];
    InstallFatalSignalHandler(NoticeToPipe);
    raise(signal_number);
    _exit(9);  // not reached
  }
  // The parent closes its write end so that read returns 0 once the child's end closes. Otherwise
  // the loop would block forever.
  close(fds[1]);
  std::string notice;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) notice.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by the signal, rather than exiting, reports -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, notice};
}

TEST(FatalSignalTest, AFaultIsNamedUnderTheTitleAndEndsWithStatusZero) {
  for (const int signal_number : {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT}) {
    const Outcome outcome = FaultInChild(signal_number);
    EXPECT_EQ(outcome.status, 0) << FatalSignalName(signal_number);
    EXPECT_EQ(outcome.notice, std::string("Windows exception|") + FatalSignalName(signal_number));
  }
}

}  // namespace
}  // namespace vexel::platform
