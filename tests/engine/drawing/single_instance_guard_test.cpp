// Two copies of a program that guards itself: the second ends at once with
// status 0 and says nothing; the guard goes with the process that held it,
// even when a child it started lives on.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace vexel::testing {
namespace {

std::string ProbePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "single_instance_probe")
      .string();
}

// A probe with its standard streams on pipes.
class Probe {
 public:
  Probe(const std::string& name, const std::string& mode) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[1], out[0], err[0]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string path = ProbePath();
    std::string name_arg = name, mode_arg = mode;
    char* argv[] = {const_cast<char*>(path.c_str()), name_arg.data(), mode_arg.data(), nullptr};
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]), close(out[1]), close(err[1]);
    stdin_ = in[1], stdout_ = out[0], stderr_ = err[0];
  }
  ~Probe() {
    CloseInput();
    if (pid_ > 0) Wait();
    close(stdout_), close(stderr_);
  }

  bool Started() const { return pid_ > 0; }
  void CloseInput() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }
  // One line of its output, waiting up to five seconds for it.
  std::string ReadLine() {
    std::string line;
    char c = 0;
    pollfd ready{stdout_, POLLIN, 0};
    while (poll(&ready, 1, 5000) == 1 && read(stdout_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Everything left on both streams once it has ended.
  std::string RestOfOutput() {
    std::string text;
    char buffer[256];
    for (int fd : {stdout_, stderr_}) {
      ssize_t got = 0;
      while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, got);
    }
    return text;
  }
  // Its exit status, or -1 when it did not end normally.
  int Wait() {
    int status = 0;
    const pid_t pid = pid_;
    pid_ = -1;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1, stdout_ = -1, stderr_ = -1;
};

std::string UniqueName(const char* what) {
  return std::string("tavik-probe-") + what + "-" + std::to_string(getpid());
}

TEST(SingleInstanceGuard, ASecondCopyEndsAtOnceSilently) {
  const std::string name = UniqueName("copies");
  Probe first(name, "hold");
  ASSERT_TRUE(first.Started());
  ASSERT_EQ(first.ReadLine(), "claimed");

  Probe second(name, "hold");
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(second.RestOfOutput(), "");

  first.CloseInput();
  EXPECT_EQ(first.Wait(), 0);
  // The guard went with the first copy.
  Probe third(name, "hold");
  EXPECT_EQ(third.ReadLine(), "claimed");
}

TEST(SingleInstanceGuard, AChildDoesNotKeepTheGuard) {
  const std::string name = UniqueName("child");
  Probe parent(name, "spawn");
  ASSERT_TRUE(parent.Started());
  const std::string child = parent.ReadLine();
  EXPECT_EQ(parent.Wait(), 0);
  ASSERT_FALSE(child.empty());

  Probe next(name, "hold");
  EXPECT_EQ(next.ReadLine(), "claimed");
  kill(std::stoi(child), SIGTERM);
}

}  // namespace
}  // namespace vexel::testing
