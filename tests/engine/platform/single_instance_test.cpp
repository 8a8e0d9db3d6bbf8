/*
 * Tests the named single-instance guard across processes: forked children make the claim and carry
 * the InstanceClaim result back in their exit status, so a guard held in one process can be
 * checked from another. Names embed the test process's pid so concurrent runs do not share lock
 * files, and each test unlinks the lock files it made.
 */
#include "engine/platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace vexel::platform {
namespace {

std::string UniqueName(const char* what) {
  return std::string("tavik-test-") + what + "-" + std::to_string(getpid());
}

// Runs the claim in a child process and returns what the child saw.
InstanceClaim ClaimInChild(const std::string& name) {
  const pid_t child = fork();
  // _exit skips the test framework's teardown in the child, and WEXITSTATUS keeps only the low 8
  // bits, which the enum values have to fit in.
  if (child == 0) _exit(static_cast<int>(ClaimSingleInstance(name)));
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<InstanceClaim>(WEXITSTATUS(status));
}

TEST(SingleInstanceTest, ASecondProcessFindsTheGuardHeld) {
  const std::string name = UniqueName("held");
  // The parent keeps this guard for the rest of the test, so the child below must find it held.
  ASSERT_EQ(ClaimSingleInstance(name), InstanceClaim::kClaimed);
  EXPECT_EQ(ClaimInChild(name), InstanceClaim::kHeldElsewhere);
  EXPECT_EQ(ClaimInChild(UniqueName("other")), InstanceClaim::kClaimed);
  unlink(SingleInstanceLockPath(name).c_str());
  unlink(SingleInstanceLockPath(UniqueName("other")).c_str());
}

TEST(SingleInstanceTest, TheLockIsNotInheritedByStartedPrograms) {
  const std::string name = UniqueName("exec");
  const pid_t child = fork();
  if (child == 0) {
    // Exit codes 3 and 4 tell a failed claim and a failed exec apart from sleep's own 0.
    if (ClaimSingleInstance(name) != InstanceClaim::kClaimed) _exit(3);
    // The program that replaces this one must not keep the guard.
    execl("/bin/sleep", "sleep", "1", static_cast<char*>(nullptr));
    _exit(4);
  }
  // 300 ms lets the child claim and exec while sleep still runs for its full second, so the
  // guard's holder is alive during the check.
  usleep(300 * 1000);
  EXPECT_EQ(ClaimInChild(name), InstanceClaim::kClaimed);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  unlink(SingleInstanceLockPath(name).c_str());
}

TEST(SingleInstanceTest, TheLockFileIsPrivateAndNamesCannotLeaveTheFolder) {
  // A name climbing out of the lock folder: the path built from it must hold no "..", and the file
  // it makes must be readable and writable by its owner alone (0600).
  const std::string name = UniqueName("mode") + "/../x";
  const std::string path = SingleInstanceLockPath(name);
  EXPECT_EQ(path.find(".."), std::string::npos);
  ASSERT_EQ(ClaimInChild(name), InstanceClaim::kClaimed);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  unlink(path.c_str());
}

TEST(SingleInstanceTest, ASymlinkInPlaceOfTheLockFileIsNotFollowed) {
  const std::string name = UniqueName("link");
  const std::string path = SingleInstanceLockPath(name);
  const std::string target = path + ".target";
  // Removes any leftover file first so symlink can create the link; the link points at a target
  // that does not exist.
  unlink(path.c_str());
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  // The claim reports kUnavailable instead of following the link and creating its target.
  EXPECT_EQ(ClaimInChild(name), InstanceClaim::kUnavailable);
  struct stat info {};
  EXPECT_NE(stat(target.c_str(), &info), 0) << "the link's target was created";
  unlink(path.c_str());
}

}  // namespace
}  // namespace vexel::platform
