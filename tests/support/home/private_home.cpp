// Linked into every test program: before the first test, the player's
// folders move into a folder of this run's own, removed after the last
// test, so no test writes settings or scores into the real home.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome : public ::testing::Environment {
 public:
  void SetUp() override {
    std::error_code no_tmpdir;
    std::filesystem::path root = std::filesystem::temp_directory_path(no_tmpdir);
    if (no_tmpdir) root = "/tmp";
    root_ = root / ("tavik-home-" + std::to_string(getpid()));
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};

const ::testing::Environment* const kPrivateHome = ::testing::AddGlobalTestEnvironment(new PrivateHome);

}  // namespace
