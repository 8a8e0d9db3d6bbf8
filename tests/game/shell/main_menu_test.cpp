// The title screen: START, the idle time-out (here and on the options
// page), QUIT, and the hall of fame from the current table.
#include "game/shell/main_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/platform/input.h"
#include "game/shell/active_menus.h"
#include "game/shell/ini.h"
#include "game/shell/player_files.h"
#include "tests/game/shell/main_menu_scene.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using MainMenuTest = testing::MainMenuScene;

// Where the field of the label sits once the column is sorted.
TextFieldPtr FieldOf(MainMenu& menu, const std::string& label) {
  for (const auto& field : menu.Fields->Fields) {
    if (field->Label == label) return field;
  }
  return nullptr;
}

TEST_F(MainMenuTest, StartEndsTheRunWithTwoAndSetsTheGameVolume) {
  SoundLevel = 9;
  MusicLevel = 4;
  auto menu = NewMenu();
  const int started = Now();
  int clickedAt = 0;
  int clicks = 0;
  script = [&] {
    // One click once the fields take clicks, a second while START waits.
    if (clicks == 0 && Now() > started + 1100) {
      const auto start = FieldOf(*menu, "START");
      ClickAt(start->Text->_X, start->Text->_Y);
      clickedAt = Now();
      ++clicks;
    } else if (clicks == 1 && Now() > clickedAt + 600) {
      driver.System().ClickButton(1);
      ++clicks;
    }
  };
  EXPECT_EQ(menu->Run(1000), 2);
  // 300 ms to the action, 1500 ms of closing, then the settling pause.
  EXPECT_GE(Now() - clickedAt, 1800);
  EXPECT_LT(Now() - clickedAt, 1800 + 500 + 100);
  EXPECT_EQ(GameVolumeLevel, 6);
  EXPECT_EQ(Plays(StartSound), 1);
  EXPECT_EQ(TEnemy::EnemyList().Size(), 0);
  EXPECT_TRUE(menu->TemporalSprites->empty());
  EXPECT_FALSE(MenuCursor);
  menu->Remove();
  EXPECT_FALSE(StartSound || QuitSound || ByeSound || HighscoreSound);
}

// A bubble drifts and the pointer goes on in the frame of the click: the
// bubble under the click's own point bursts, not one where the pointer
// went after.
TEST_F(MainMenuTest, ABubbleBurstsWhereTheClickWasMade) {
  auto menu = NewMenu();
  const int started = Now();
  EnemyDataPtr target;
  bool closing = false;
  bool live = false;
  script = [&] {
    if (!target && Now() > started + 1100) {
      // The first bubble well away from the fields and from the corner the
      // pointer goes to.
      TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& bubble) {
        if (target || !bubble->Sprite || bubble->Sprite->_X > 300 || bubble->Sprite->_Y < 100) return;
        target = bubble;
      });
      if (!target) return;
      ClickAt(target->Sprite->_X, target->Sprite->_Y);
      driver.System().MoveMouseTo(1010, 10);
    } else if (target && !closing && Now() > started + 1400) {
      closing = true;
      TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& bubble) { live = live || bubble == target; });
      menu->Close(0);
    }
  };
  EXPECT_EQ(menu->Run(1000), 1);
  ASSERT_TRUE(target) << "no bubble came near the left edge";
  EXPECT_FALSE(live) << "the bubble clicked burst";
  menu->Remove();
}

TEST_F(MainMenuTest, ThirtyIdleSecondsEndTheRunWithOne) {
  struct Case {
    const char* name;
    bool openOptions;
  };
  for (const Case& c : {Case{"main menu", false}, Case{"options page", true}}) {
    SCOPED_TRACE(c.name);
    auto menu = NewMenu();
    int lastActivity = 0;
    bool clicked = false;
    const int started = Now();
    script = [&] {
      if (c.openOptions && !clicked && Now() > started + 1100) {
        const auto options = FieldOf(*menu, "OPTIONS");
        ClickAt(options->Text->_X, options->Text->_Y);
        clicked = true;
        lastActivity = Now();
      }
    };
    EXPECT_EQ(menu->Run(1000), 1);
    const int idleFrom = c.openOptions ? lastActivity + 300 : started + 1000;
    EXPECT_GE(Now() - idleFrom, 30000 + 1500);
    EXPECT_LT(Now() - idleFrom, 30000 + 1500 + 500 + 300);
    EXPECT_FALSE(menu->SubMenu);
    menu->Remove();
    script = nullptr;
  }
}

TEST_F(MainMenuTest, TheHallOfFameShowsTheCurrentTableHighestFirst) {
  LocalScoreTable->Add("ann", 300);
  LocalScoreTable->Add("bob", 900);
  OnlineScoreTable->Add("zed", 50);
  auto menu = NewMenu();
  menu->Open(0);

  ASSERT_EQ(menu->ScoreSprites->size(), 5u);
  const auto& texts = *menu->ScoreSprites;
  EXPECT_EQ(texts[4]->Text, "HALL OF FAME");
  // Row 0 comes just before the heading: its name, then its score.
  EXPECT_EQ(texts[3]->Text, "BOB");
  EXPECT_EQ(texts[2]->Text, "900");
  EXPECT_EQ(texts[1]->Text, "ANN");
  EXPECT_EQ(texts[0]->Text, "300");
  for (const auto& text : texts) EXPECT_GE(text->_Y, 768);

  // Offline, an empty online table leaves the heading alone.
  OnlineScoreTable->Clear();
  OnlineMode = 1;
  menu->BuildScoreTable();
  ASSERT_EQ(menu->ScoreSprites->size(), 1u);
  EXPECT_EQ(menu->ScoreSprites->front()->Text, "HALL OF FAME");
  menu->Closed();
  menu->Remove();
}

TEST_F(MainMenuTest, HighscoreSlidesTheTableInAndAnyClickSlidesItOut) {
  LocalScoreTable->Add("ann", 300);
  auto menu = NewMenu();
  menu->Open(0);
  auto step = [&](int ms = 16) {
    driver.Frame(ms);
    vexel::TAudio::UpdateAll();
    menu->UpdateAll();
  };
  step();
  const auto highscore = FieldOf(*menu, "HIGHSCORE");
  ClickAt(highscore->Text->_X, highscore->Text->_Y);
  step();
  for (const int end = Now() + 1500; Now() < end;) step();
  EXPECT_EQ(Plays(HighscoreSound), 1);
  EXPECT_EQ(menu->Fields->MouseClickEnabled, 0);
  const auto& texts = *menu->ScoreSprites;
  EXPECT_NEAR(texts.back()->_Y, 280, 0.5);
  EXPECT_NEAR(texts[0]->_Y, 340, 0.5);
  EXPECT_NE(texts[0]->_Visible, 0);

  // The click lands on a field and only dismisses the table.
  const auto quit = FieldOf(*menu, "QUIT");
  ClickAt(quit->Text->_X, quit->Text->_Y);
  step();
  EXPECT_EQ(menu->CommandName, "CLICKING");
  for (const int end = Now() + 450; Now() < end;) step();
  EXPECT_EQ(menu->Fields->MouseClickEnabled, 0);
  for (const int end = Now() + 1500; Now() < end;) step();
  EXPECT_EQ(menu->Fields->MouseClickEnabled, 1);
  EXPECT_EQ(texts[0]->_Visible, 0);
  EXPECT_EQ(Plays(QuitSound), 0);
  menu->Closed();
  menu->Remove();
}

using MainMenuDeathTest = MainMenuTest;

TEST_F(MainMenuDeathTest, QuitEndsTheProcessWithTheSettingsWritten) {
  vexel::testing::TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  EXPECT_EXIT(
      {
        auto menu = NewMenu();
        if (chdir(folder.Path().c_str()) != 0) std::_Exit(3);
        // The settings start afresh, whatever earlier tests declared.
        IniFields.clear();
        IniLines.clear();
        DeclareSettings();
        UserName = "ANN";
        SoundLevel = 2;
        MusicLevel = 6;
        vexel::WindowedMode = 1;
        OnlineMode = 0;
        vexel::GraphicsDriverName = "OPENGL";
        const int started = Now();
        script = [&] {
          if (menu->CommandName.empty() && Now() > started + 1100 && Now() < started + 1200) {
            const auto quit = FieldOf(*menu, "QUIT");
            ClickAt(quit->Text->_X, quit->Text->_Y);
          }
        };
        menu->Run(1000);
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(0), "");
  std::FILE* file = std::fopen(SettingsFilePath().c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char buffer[512] = {};
  std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  // The six settings as the game held them when QUIT was clicked.
  EXPECT_EQ(std::string(buffer),
            "USERNAME       = ANN\r\n"
            "SOUNDLEVEL     = 3\r\n"
            "MUSICLEVEL     = 7\r\n"
            "SCREENMODE     = WINDOWED\r\n"
            "HIGHSCORE      = LOCAL\r\n"
            "GRAPHICSDRIVER = OPENGL\r\n");
}

}  // namespace
}  // namespace tavik
