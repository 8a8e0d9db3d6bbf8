/*
 * Reports a fatal signal and ends the process: installing records the notice, gives the handler
 * its own stack and binds OnFatalSignal to each signal in kFatalSignals. On a fault the handler
 * names the signal, shows it through the notice or on standard error, then exits with status 0.
 */
#include "engine/platform/fatal_signal.h"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <vector>

namespace vexel::platform {

namespace {

constexpr const char* kTitle = "Windows exception";
// The signals that reach OnFatalSignal; FatalSignalName has a case for each of them, so none of
// them falls to the generic "signal".
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

FatalNotice installed_notice = nullptr;

void WriteToStderr(const char* title, const char* message) {
  // Each piece goes straight to the descriptor with write, with no stdio buffer that would need
  // flushing before _exit.
  const auto put = [](const char* text) {
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
  };
  put(title);
  put(": ");
  put(message);
  put("\n");
}

void OnFatalSignal(int signal_number) {
  const char* name = FatalSignalName(signal_number);
  if (installed_notice) installed_notice(kTitle, name);
  else WriteToStderr(kTitle, name);
  // _exit skips atexit handlers and stream flushing, so the process ends right after the notice,
  // with status 0.
  _exit(0);
}

}  // namespace

const char* FatalSignalName(int signal_number) {
  switch (signal_number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void InstallFatalSignalHandler(FatalNotice notice) {
  installed_notice = notice;
  // Its own stack, so that a stack overflow can still be reported.
  static std::vector<char> alternate_stack(64 * 1024);
  stack_t stack{};
  stack.ss_sp = alternate_stack.data();
  stack.ss_size = alternate_stack.size();
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  // A second fault inside the notice takes the default action instead of
  // looping.
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (const int signal_number : kFatalSignals) sigaction(signal_number, &action, nullptr);
}

}  // namespace vexel::platform
