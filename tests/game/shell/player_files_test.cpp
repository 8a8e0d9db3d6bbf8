// Where the player's settings and scores go: the desktop's per-user
// folders, made private when missing, and one plain line when they cannot
// be used, after which the game plays on without saving.
#include "game/shell/player_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "game/shell/ini.h"
#include "game/shell/settings.h"
#include "tests/engine/platform/data/read_only_file.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using vexel::testing::ScopedVariable;
using vexel::testing::TempFolder;

// Gives the permission bits, or -1 when stat fails, so a missing path never matches a mode.
int ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

TEST(PlayerFilesTest, TheFilesFollowTheDesktopsFoldersAndFallBackUnderHome) {
  TempFolder folder;
  const std::string home = folder.Path().string();
  const ScopedVariable home_variable("HOME", home.c_str());
  struct Case {
    const char* config;  // nullptr: unset
    const char* data;
    std::string settings;
    std::string scores;
  };
  // An absolute folder is used as it is, with tavik added, and a trailing slash is not doubled. An
  // unset or empty variable falls back under HOME.
  const Case cases[] = {
      {"/srv/cfg", "/srv/share/", "/srv/cfg/tavik/Tavik!.ini", "/srv/share/tavik/Tavik!.db"},
      {nullptr, nullptr, home + "/.config/tavik/Tavik!.ini", home + "/.local/share/tavik/Tavik!.db"},
      {"", "", home + "/.config/tavik/Tavik!.ini", home + "/.local/share/tavik/Tavik!.db"},
      // A relative path is no place to keep files: it would move with the
      // working folder.
      {"cfg", "share", home + "/.config/tavik/Tavik!.ini", home + "/.local/share/tavik/Tavik!.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "unset");
    // A null value leaves the variable unset.
    const ScopedVariable config("XDG_CONFIG_HOME", c.config);
    const ScopedVariable data("XDG_DATA_HOME", c.data);
    EXPECT_EQ(SettingsFilePath(), c.settings);
    EXPECT_EQ(ScoreDatabasePath(), c.scores);
  }
}

TEST(PlayerFilesTest, MissingFoldersAreMadeForThePlayerAlone) {
  TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path() / "data"));
  // The data folder is made 0755 beforehand, so the test can show that an existing folder keeps
  // its mode.
  chmod((folder.Path() / "data").c_str(), 0755);

  EXPECT_TRUE(PreparePlayerFiles());
  EXPECT_EQ(ModeOf(folder / "config"), 0700) << "a missing parent is private too";
  EXPECT_EQ(ModeOf(folder / "config/tavik"), 0700);
  EXPECT_EQ(ModeOf(folder / "data/tavik"), 0700);
  EXPECT_EQ(ModeOf(folder / "data"), 0755) << "a folder that was there is left as it was";
  // A second call finds the folders already there and still succeeds.
  EXPECT_TRUE(PreparePlayerFiles()) << "and again, once they exist";
}

// The game plays on: nothing is written, nothing fails, and the save says
// in one line that it could not be made.
void SaveWithoutAFolder() {
  IniFields.clear();
  IniLines.clear();
  DeclareSettings();
  ReadIni(SettingsFolder(), kSettingsFile);
  ::testing::internal::CaptureStderr();
  SaveSettings();
  const std::string said = ::testing::internal::GetCapturedStderr();
  // rfind with position 0 matches only at the start, so this checks the message's prefix; the
  // reason after the colon may vary.
  EXPECT_EQ(said.rfind("The settings could not be saved to \"" + SettingsFilePath() + "\": ", 0), 0u) << said;
  // The only newline is the last character, so the message is exactly one line.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

TEST(PlayerFilesTest, AConfigFolderThatCannotBeMadeIsReportedInOneLine) {
  TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  // A file named config stands where the folder would be made, so making it fails with "Not a
  // directory".
  folder.WriteText("config", "a file where the folder should be");

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(PreparePlayerFiles());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Tavik!: cannot keep files in " + SettingsFolder() +
                      " (Not a directory); playing on without saving them.\n");
  // The config folder's failure does not stop the data folder from being made.
  EXPECT_EQ(ModeOf(folder / "data/tavik"), 0700) << "the scores still have their folder";
  SaveWithoutAFolder();
}

TEST(PlayerFilesTest, AConfigFolderThatCannotBeWrittenIsReportedInOneLine) {
  TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  ASSERT_TRUE(std::filesystem::create_directories(folder.Path() / "config/tavik"));
  {
    // The folder stays read-only for this block only. Where it cannot be locked, the test is
    // skipped rather than failed.
    const vexel::testing::ReadOnlyFile locked(folder.Path() / "config/tavik");
    if (!locked.Made()) GTEST_SKIP() << "cannot lock a folder here";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PreparePlayerFolder(SettingsFolder()));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot keep files in " + SettingsFolder()), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    SaveWithoutAFolder();
  }
}

}  // namespace
}  // namespace tavik
