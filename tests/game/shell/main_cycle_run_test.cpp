// The main cycle on the headless platform with the built pack, each run in
// a child process from the start-up on: launcher, intro, main menu, a game
// of world 1 and back; and how each place the player can leave from
// treats the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/layer.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/main_cycle.h"
#include "game/shell/main_menu.h"
#include "game/shell/settings.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

using vexel::testing::TempFolder;

constexpr int kKeyEscape = 27;

// The intro's story gives way to a click; the first logo slide does not.
void SkipIntro(HeadlessGame& game, int& lastClick) {
  if (HeadlessGame::Now() - lastClick < 500) return;
  lastClick = HeadlessGame::Now();
  game.System().ClickButton(1);
}

bool BubblesInPlay() {
  const auto enemies = TEnemy::EnemyList().Snapshot();
  if (enemies.empty()) return false;
  for (const auto& enemy : enemies) {
    if (!enemy->Sprite || enemy->Sprite->_Layer.lock() != vexel::GetLayer(3)) return false;
  }
  return true;
}

class MainCycleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
  TempFolder folder;
};

TEST_F(MainCycleRunTest, StartPlaysWorldOneAndEscapeBringsBackAFreshMainMenu) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        int phase = 0;
        int lastClick = 0;
        std::weak_ptr<MainMenu> firstMenu;
        std::weak_ptr<InGameEscape> firstEscape;
        game.script = [&] {
          if (HeadlessGame::Now() > 1'000'000 + 600'000) {
            HeadlessGame::Say("stuck in phase " + std::to_string(phase));
            std::_Exit(1);
          }
          if (phase == 0 && !ActiveMainMenu) {
            SkipIntro(game, lastClick);
          } else if (phase == 0) {
            firstMenu = ActiveMainMenu;
            firstEscape = ActiveEscapeMenu;
            if (game.ClickField("START")) phase = 1;
          } else if (phase == 1 && HeadlessGame::InGame() && GameState.empty() &&
                     TGameWorld::WorldNumber == 1 && TGameWorld::LevelNumber == 1 && BubblesInPlay()) {
            HeadlessGame::Say("world 1 level 1 in play");
            game.System().TapKey(kKeyEscape);
            phase = 2;
          } else if (phase == 2 && ActiveMainMenu) {
            if (firstMenu.expired() && firstEscape.expired() && ActiveEscapeMenu &&
                ActiveScoreEntry) {
              HeadlessGame::Say("a fresh main menu");
            }
            std::_Exit(42);
          }
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "world 1 level 1 in play\na fresh main menu\n$");
}

TEST_F(MainCycleRunTest, ATerminateRequestWhileTheBarRunsIsIgnoredForGood) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        bool asked = false;
        game.whileLoading = [&] {
          if (!asked) game.System().RequestTerminate();
          asked = true;
        };
        int introFrames = 0;
        int lastClick = 0;
        game.script = [&] {
          if (!ActiveMainMenu) {
            ++introFrames;
            SkipIntro(game, lastClick);
            return;
          }
          if (asked && introFrames > 300) HeadlessGame::Say("the intro played");
          std::_Exit(42);
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "^the intro played\n$");
}

// Where the player leaves from, after the settings file was deleted.
struct ExitCase {
  const char* where;
  bool saved;
};

class MainCycleExitTest : public MainCycleRunTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MainCycleExitTest, EachWayOutWritesTheSettingsOrLeavesThemAlone) {
  const std::string where = GetParam().where;
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        int lastClick = 0;
        int pausedAt = 0;
        int introFrames = 0;
        game.script = [&] {
          auto& system = game.System();
          if (where == "intro") {
            if (++introFrames == 200) system.RequestTerminate();
          } else if (!ActiveMainMenu && !HeadlessGame::InGame()) {
            SkipIntro(game, lastClick);
          } else if (ActiveMainMenu && where == "menu") {
            system.RequestTerminate();
          } else if (ActiveMainMenu && where == "quit") {
            game.ClickField("QUIT");
          } else if (ActiveMainMenu) {
            game.ClickField("START");
          } else if (GameState.empty() && where == "game") {
            system.RequestTerminate();
          } else if (GameState.empty() && where == "pause" && pausedAt == 0) {
            system.TapKey('P');
            pausedAt = HeadlessGame::Now();
          } else if (pausedAt != 0 && HeadlessGame::Now() > pausedAt + 500) {
            system.RequestTerminate();
          }
          if (HeadlessGame::Now() > 1'000'000 + 600'000) std::_Exit(1);
        };
        RunStartUp();
        std::filesystem::remove(kSettingsFile);
        RunMainCycle();
      },
      ::testing::ExitedWithCode(0), "");
  const std::string file = folder / kSettingsFile;
  ASSERT_EQ(std::filesystem::exists(file), GetParam().saved);
  if (GetParam().saved) {
    const auto bytes = vexel::testing::ReadFileBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
    EXPECT_EQ(text.rfind("USERNAME       = TAVIK\r\n", 0), 0u) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, MainCycleExitTest,
                         ::testing::Values(ExitCase{"intro", false}, ExitCase{"menu", false},
                                           ExitCase{"game", true}, ExitCase{"pause", true},
                                           ExitCase{"quit", true}),
                         [](const auto& info) { return std::string(info.param.where); });

}  // namespace
}  // namespace tavik::testing
