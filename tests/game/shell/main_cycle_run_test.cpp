// The main cycle on the headless platform with the built pack, each run in
// a child process from the start-up on: launcher, intro, main menu, a game
// of world 1 and back; and how each place the player can leave from
// treats the settings file.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavik::testing
