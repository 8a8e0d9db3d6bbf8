// The whole start-up on the headless platform with the built pack, each run
// in a child process: what it leaves in the settings file, a second copy
// started meanwhile, and a pack that lacks the game font.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/shell/settings.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

using vexel::testing::ReadFileBytes;
using vexel::testing::TempFolder;

constexpr char kDefaults[] =
    "USERNAME       = TAVIK\r\n"
    "SOUNDLEVEL     = 10\r\n"
    "MUSICLEVEL     = 10\r\n"
    "SCREENMODE     = FULLSCREEN\r\n"
    "HIGHSCORE      = ONLINE\r\n"
    "GRAPHICSDRIVER = DIRECTX\r\n";

std::string ReadText(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

class StartUpRunTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
  TempFolder folder;
};

TEST_F(StartUpRunTest, AFreshStartWritesTheDefaultsAndASecondCopyEndsSilently) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        RunStartUp();
        struct stat before {};
        stat(kSettingsFile, &before);
        const std::string bytes = ReadText(kSettingsFile);
        // A copy of the game in the same folder, under the same guard.
        const std::string command = "'" + std::string(TAVIK_START_UP_PROBE) + "' 2>probe.err >probe.out";
        const int status = std::system(command.c_str());
        struct stat after {};
        stat(kSettingsFile, &after);
        if (WEXITSTATUS(status) != 0) HeadlessGame::Say("second copy status " + std::to_string(WEXITSTATUS(status)));
        if (ReadText("probe.err") + ReadText("probe.out") != "") HeadlessGame::Say("second copy spoke");
        if (after.st_mtim.tv_nsec != before.st_mtim.tv_nsec || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
            ReadText(kSettingsFile) != bytes) {
          HeadlessGame::Say("second copy touched the settings");
        }
        std::_Exit(26);
      },
      ::testing::ExitedWithCode(26), "^$");
  EXPECT_EQ(ReadText(folder / kSettingsFile), kDefaults);
}

}  // namespace
}  // namespace tavik::testing
