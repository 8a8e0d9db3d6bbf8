// The whole start-up on the headless platform with the built pack, each run
// in a child process: what it leaves in the player's files, a second copy
// started meanwhile, and a pack that lacks the game font.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/process.h"
#include "game/shell/launcher.h"
#include "game/shell/settings.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

using vexel::testing::kHomeScoreFile;
using vexel::testing::kHomeSettingsFile;
using vexel::testing::ReadFileBytes;
using vexel::testing::TempFolder;

// As a build without a score host writes them: it plays on the local
// table but keeps the default choice of the online one.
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
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    HeadlessGame::WaitForEarlierWorkers();
  }
  TempFolder folder;
};

TEST_F(StartUpRunTest, AFreshStartWritesThePlayersFilesAndASecondCopySaysItRuns) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        bool shot = false;
        game.script = [&] {
          // The first flip is the please-wait frame's.
          if (!shot) vexel::testing::SaveScreenshot("16-please-wait.png");
          shot = true;
        };
        RunStartUp();
        struct stat before {};
        stat(kHomeSettingsFile, &before);
        const std::string bytes = ReadText(kHomeSettingsFile);
        // A copy of the game in the same folder, under the same guard.
        const std::string command = "'" + std::string(TAVIK_START_UP_PROBE) + "' 2>probe.err >probe.out";
        const int status = std::system(command.c_str());
        struct stat after {};
        stat(kHomeSettingsFile, &after);
        if (WEXITSTATUS(status) != 0) HeadlessGame::Say("second copy status " + std::to_string(WEXITSTATUS(status)));
        if (ReadText("probe.err") != "Tavik! is already running.\n" || ReadText("probe.out") != "") {
          HeadlessGame::Say("second copy said: " + ReadText("probe.err") + ReadText("probe.out"));
        }
        if (after.st_mtim.tv_nsec != before.st_mtim.tv_nsec || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
            ReadText(kHomeSettingsFile) != bytes) {
          HeadlessGame::Say("second copy touched the settings");
        }
        // The launcher's worker makes the local table's file; it is never
        // joined, so give it a moment.
        for (int i = 0; i < 300 && !std::filesystem::exists(kHomeScoreFile); ++i) usleep(10000);
        std::_Exit(26);
      },
      ::testing::ExitedWithCode(26), "^$");
  EXPECT_EQ(ReadText(folder / kHomeSettingsFile), kDefaults);
  // The launcher's worker made the local table's file; nothing of the
  // player's lies beside the program.
  EXPECT_TRUE(std::filesystem::exists(folder / kHomeScoreFile));
  EXPECT_FALSE(std::filesystem::exists(folder / kSettingsFile));
  EXPECT_FALSE(std::filesystem::exists(folder / "Tavik!.db"));
}

// A pack made from the media tree without one file.
std::string PackWithout(const TempFolder& folder, const std::string& file) {
  const std::string media = folder / "source/media";
  std::filesystem::create_directories(media);
  std::filesystem::copy(std::filesystem::path(TAVIK_MEDIA_ROOT), media,
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(media + "/game/image/" + file);
  const std::string pack = folder / "without.vxp";
  const std::string command = "'" + std::string(TAVIK_PACK_TOOL) + "' create '" +
                              (folder / "source/media") + "' '" + pack + "' >/dev/null";
  EXPECT_EQ(vexel::testing::RunCommand(command), 0) << command;
  return pack;
}

// An earlier test of the program may have registered the built pack, and
// a registered pack cannot be forgotten: its font would stand in for the
// missing one. So the game runs in a fresh copy of the test program (the
// "threadsafe" style runs the test again in a new process), which finds
// the parent's folder in the environment.
TEST_F(StartUpRunTest, APackWithoutTheGameFontEndsInTheLaunchersLoadWithTheSettingsFileEmpty) {
  static constexpr const char* kFolderVariable = "TAVIK_START_UP_TEST_FOLDER";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* parent = std::getenv(kFolderVariable);
  if (!parent) {
    std::filesystem::rename(PackWithout(folder, "font_tavik.png"), folder / "without-font.vxp");
    setenv(kFolderVariable, folder.Path().c_str(), 1);
  }
  const TempFolder work(parent ? std::filesystem::path(parent) : folder.Path());
  EXPECT_EXIT(
      {
        HeadlessGame game(work);
        std::filesystem::copy_file(work / "without-font.vxp", work / "Packed.vxp",
                                   std::filesystem::copy_options::overwrite_existing);
        try {
          RunStartUp();
        } catch (const std::exception& error) {
          std::fprintf(stderr, "%s\n", error.what());
          vexel::platform::ExitProcess(-1);
        }
        std::_Exit(26);
      },
      ::testing::ExitedWithCode(255), "^TPacker.GetFileInfo: File 'font_tavik.png' not found\n$");
  unsetenv(kFolderVariable);
  ASSERT_TRUE(std::filesystem::exists(folder / kHomeSettingsFile));
  EXPECT_EQ(std::filesystem::file_size(folder / kHomeSettingsFile), 0u);
}

TEST_F(StartUpRunTest, ClosingTheLauncherAfterLoadingWritesBackTheStoredNameAndLevels) {
  folder.WriteText(kHomeSettingsFile, "SOUND LEVEL = 7\r\nUSERNAME=Anna-Maria\r\nMUSICLEVEL:3\r\n");
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        game.afterLoading = [&] { game.Toolkit().CloseWindow(LauncherMenu->Window); };
        RunStartUp();
        std::_Exit(26);
      },
      ::testing::ExitedWithCode(0), "^$");
  const std::string saved = ReadText(folder / kHomeSettingsFile);
  for (const char* line : {"USERNAME       = ANNA\r\n", "SOUNDLEVEL     = 7\r\n",
                           "MUSICLEVEL     = 3\r\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  }
}

}  // namespace
}  // namespace tavik::testing
