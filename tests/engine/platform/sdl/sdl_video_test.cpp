#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/error.h"
#include "engine/platform/sdl/sdl_toolkit.h"
#include "tests/support/temp_folder.h"

namespace vexel::platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// A sanitized start-up, beside the rest of the suite, takes seconds of its
// own; the bound still tells an end from a run that goes on for ever.
constexpr std::chrono::seconds kEndsWithin{10};
#else
constexpr std::chrono::seconds kEndsWithin{2};
#endif

// The game itself, started with no display to show it on and no video
// driver asked for: it must say so and end, not run on unseen.
TEST(NoDisplayTest, TheGameEndsWithAMessageInsteadOfRunningUnseen) {
  const std::filesystem::path game =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/tavik";
  ASSERT_TRUE(std::filesystem::exists(game)) << game << " is built with the project";
  testing::TempFolder folder;
  const std::string err = folder / "err.txt";
  // A runtime folder of its own, so no other copy's single-instance lock
  // stops it first.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" +
                              folder.Path().string() + "' SDL_AUDIODRIVER=dummy '" + game.string() +
                              "' >/dev/null 2>'" + err + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = testing::RunCommand(command);
  EXPECT_LT(std::chrono::steady_clock::now() - start, kEndsWithin);
  EXPECT_EQ(status, 255);
  const auto text = testing::ReadFileBytes(err);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            " Graphics could not be opened: no display found.\n");
}

// Sets an environment variable for a scope (null: unset), as it was after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

TEST(NoDisplayTest, OnlyADriverThatWasAskedForMayShowNothing) {
  struct Case {
    const char* driver;  // SDL_VIDEODRIVER; null: not set
    bool starts;
  };
  for (const Case& c : {Case{"offscreen", true}, Case{"dummy", true}, Case{"x11,offscreen", true},
                        Case{nullptr, false}}) {
    SCOPED_TRACE(c.driver ? c.driver : "(not set)");
    const ScopedVariable no_x("DISPLAY", nullptr);
    const ScopedVariable no_wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable driver("SDL_VIDEODRIVER", c.driver);
    if (c.starts) {
      EXPECT_NO_THROW(sdl::SdlToolkit());
    } else {
      try {
        sdl::SdlToolkit toolkit;
        ADD_FAILURE() << "started without a display";
      } catch (const Error& error) {
        EXPECT_STREQ(error.what(), " Graphics could not be opened: no display found.");
      }
    }
  }
}

}  // namespace
}  // namespace vexel::platform
