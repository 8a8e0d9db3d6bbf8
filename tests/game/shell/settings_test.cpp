#include "game/shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/drawing/graphics_mode.h"
#include "game/shell/ini.h"
#include "game/shell/player_files.h"
#include "tests/game/shell/score_host.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

// By a build with a score host unless a test says otherwise.
class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IniFields.clear();
    IniLines.clear();
    DeclareSettings();
  }
  testing::ScoreHost host_{"scores.example"};
};

TEST_F(GameSettingsTest, LevelsAreClampedAndMappedToVolumes) {
  struct Case {
    const char* value;
    int level;
    float volume;
  };
  const Case cases[] = {
      {"10", 9, 0.9f}, {"1", 0, 0.0f}, {"0", 0, 0.0f},  {"-5", 0, 0.0f},   {"LOUD", 0, 0.0f},
      {"25", 9, 0.9f}, {"7", 6, 0.6f}, {"$A", 9, 0.9f}, {"%101", 4, 0.4f}, {"-2147483648", 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SettingLevel(c.value), c.level);
    EXPECT_FLOAT_EQ(LevelVolume(SettingLevel(c.value)), c.volume);
  }
}

TEST_F(GameSettingsTest, LevelsAreReadThroughTheStore) {
  SetIniField("SOUNDLEVEL", "1");
  SetIniField("MUSICLEVEL", "8");
  ReadVolumeLevels();
  EXPECT_EQ(SoundLevel, 0);
  EXPECT_EQ(MusicLevel, 7);
  // "-" is a break character, so a stored -5 never reaches the number
  // reading: its value part is empty and the default, 10, stands.
  SetIniField("SOUNDLEVEL", "-5");
  ReadVolumeLevels();
  EXPECT_EQ(SoundLevel, 9);
}

TEST_F(GameSettingsTest, HighscoreModeIsOnlineOnlyForTheExactWord) {
  SetHighscoreMode("ONLINE");
  EXPECT_EQ(OnlineMode, 1);
  SetHighscoreMode("online");
  EXPECT_EQ(OnlineMode, 0);
  SetHighscoreMode("ONLINE ");
  EXPECT_EQ(OnlineMode, 0);
}

TEST_F(GameSettingsTest, StoredNameIsUpperCasedOrFallsBackToTheDefault) {
  struct Case {
    const char* stored;
    const char* name;
    const char* setting_after;
  };
  const Case cases[] = {
      {"Anna", "ANNA", "Anna"},
      {"j.doe", "J.DOE", "j.doe"},
      {"AB", "TAVIK", "TAVIK"},
      {"ANNA-MARIA", "ANNA", "ANNA"},  // the break character never reaches the check
      {"B\xE9la", "TAVIK", "TAVIK"},   // a letter the service does not take
      {"ABCDEFGHIJKLMNOPQRSTU", "TAVIK", "TAVIK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetIniField("USERNAME", c.stored);
    CheckStoredName();
    EXPECT_EQ(UserName, c.name);
    EXPECT_EQ(GetIniValue("USERNAME"), c.setting_after);
  }
}

// The start-up's road through the settings, in the player's settings
// folder.
class SettingsStartUpTest : public GameSettingsTest {
 protected:
  void SetUp() override {
    GameSettingsTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    vexel::WindowedMode = 0;
    vexel::GraphicsDriverName = "DIRECTX";
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  static std::string ReadSettingsFile() {
    const auto bytes = vexel::testing::ReadFileBytes(SettingsFilePath());
    return std::string(bytes.begin(), bytes.end());
  }
  static void StartUp() {
    ReadIni(SettingsFolder(), kSettingsFile);
    ApplySettings();
    CheckStoredName();
    ReadVolumeLevels();
    SaveSettings();
  }

  vexel::testing::TempFolder folder_;
  vexel::testing::PlayerHome home_{folder_.Path()};
  std::filesystem::path previous_;
};

TEST_F(SettingsStartUpTest, WithoutAFileTheSixDefaultsAreWritten) {
  StartUp();
  EXPECT_EQ(ReadSettingsFile(),
            "USERNAME       = TAVIK\r\n"
            "SOUNDLEVEL     = 10\r\n"
            "MUSICLEVEL     = 10\r\n"
            "SCREENMODE     = FULLSCREEN\r\n"
            "HIGHSCORE      = ONLINE\r\n"
            "GRAPHICSDRIVER = DIRECTX\r\n");
  EXPECT_EQ(OnlineMode, 1);
  EXPECT_EQ(UserName, "TAVIK");
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / kSettingsFile)) << "nothing in the working folder";
}

TEST_F(SettingsStartUpTest, StoredValuesAreAppliedAndWrittenBackNormalised) {
  folder_.WriteText("config/tavik/Tavik!.ini",
                    "USERNAME = Anna\r\n"
                    "SOUNDLEVEL = 25\r\n"
                    "MUSICLEVEL = none\r\n"
                    "SCREENMODE = Windowed\r\n"
                    "HIGHSCORE = online\r\n"
                    "GRAPHICSDRIVER = D3D7\r\n");
  StartUp();
  EXPECT_EQ(vexel::WindowedMode, 1);
  EXPECT_EQ(vexel::GraphicsDriverName, "OPENGL");
  EXPECT_EQ(OnlineMode, 0);
  EXPECT_EQ(ReadSettingsFile(),
            "USERNAME       = ANNA\r\n"
            "SOUNDLEVEL     = 10\r\n"
            "MUSICLEVEL     = 1\r\n"
            "SCREENMODE     = WINDOWED\r\n"
            "HIGHSCORE      = LOCAL\r\n"
            "GRAPHICSDRIVER = OPENGL\r\n");
}

TEST_F(SettingsStartUpTest, SavingWritesTheGamesCurrentState) {
  StartUp();
  UserName = "ann marie-x";
  SoundLevel = 0;
  MusicLevel = 4;
  vexel::WindowedMode = 1;
  OnlineMode = 0;
  vexel::GraphicsDriverName = "OPENGL";
  SaveSettings();
  // The name passes through the value parsing: spaces go and the first
  // break character ends it.
  EXPECT_EQ(ReadSettingsFile(),
            "USERNAME       = ANNMARIE\r\n"
            "SOUNDLEVEL     = 1\r\n"
            "MUSICLEVEL     = 5\r\n"
            "SCREENMODE     = WINDOWED\r\n"
            "HIGHSCORE      = LOCAL\r\n"
            "GRAPHICSDRIVER = OPENGL\r\n");
}

// No public score service exists: a build without a host keeps every
// score in the local table, whatever the settings file asks for, and keeps
// what the file asks for, so that a later build with a host starts on the
// player's table; a build with one reads HIGHSCORE as before.
TEST_F(SettingsStartUpTest, TheOnlineTableNeedsABuildWithAScoreHost) {
  struct Case {
    const char* host;
    const char* stored;  // nullptr: no HIGHSCORE line
    int online_mode;
    const char* written;
  };
  const Case cases[] = {
      {"scores.example", "ONLINE", 1, "ONLINE"}, {"scores.example", "LOCAL", 0, "LOCAL"},
      {"scores.example", "online", 0, "LOCAL"},  {"scores.example", nullptr, 1, "ONLINE"},
      {"", "ONLINE", 0, "ONLINE"},               {"", "LOCAL", 0, "LOCAL"},
      {"", "online", 0, "LOCAL"},                {"", nullptr, 0, "ONLINE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " / " + (c.stored ? c.stored : "absent"));
    IniFields.clear();
    IniLines.clear();
    DeclareSettings();
    std::filesystem::remove(SettingsFilePath());
    if (c.stored) folder_.WriteText("config/tavik/Tavik!.ini", std::string("HIGHSCORE = ") + c.stored + "\r\n");
    testing::ScoreHost::Set(c.host);
    StartUp();
    EXPECT_EQ(OnlineMode, c.online_mode);
    EXPECT_NE(ReadSettingsFile().find(std::string("HIGHSCORE      = ") + c.written + "\r\n"), std::string::npos)
        << ReadSettingsFile();
    // A later save (the options menu, QUIT) writes the same.
    SaveSettings();
    EXPECT_NE(ReadSettingsFile().find(std::string("HIGHSCORE      = ") + c.written + "\r\n"), std::string::npos)
        << ReadSettingsFile();
  }
}

}  // namespace
}  // namespace tavik
