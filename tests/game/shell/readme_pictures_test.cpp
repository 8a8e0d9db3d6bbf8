// The pictures of the README: the real game from the start-up on, headless
// on the software device with the virtual clock and the built pack, one
// picture of each screen a new player meets. scripts/screenshots.sh copies
// them into docs/screenshots/; the run is the same every time, so they come
// out the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/png.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/shell/active_menus.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/launcher.h"
#include "game/shell/main_cycle.h"
#include "game/shell/main_menu.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "tests/support/player_home.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

using vexel::testing::SaveScreenshot;

// The steps of the run, each waiting for its screen to be there and a
// moment more, so that what moves in has arrived.
enum class Step { kIntro, kMainMenu, kOptions, kBackToMenu, kLevel, kEscapeMenu };

TEST(ReadmePicturesTest, TheScreensANewPlayerMeets) {
  GTEST_FLAG_SET(death_test_style, "fast");
  HeadlessGame::WaitForEarlierWorkers();
  vexel::testing::TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        game.afterLoading = [&] {
          const auto picture = game.Toolkit().Screen(*LauncherMenu->Window);
          const std::string pictures = std::string(TAVIK_BUILD_ROOT) + "/screenshots";
          std::filesystem::create_directories(pictures);
          const std::string path = pictures + "/launcher.png";
          if (!vexel::platform::SavePixmapPng(*picture, path)) HeadlessGame::Say("no launcher picture");
          game.Toolkit().Click(LauncherMenu->Window, 158, 169);
        };
        Step step = Step::kIntro;
        Lasting after;
        game.script = [&] {
          if (HeadlessGame::Now() > 1'000'000 + 600'000) {
            HeadlessGame::Say("stuck at step " + std::to_string(static_cast<int>(step)));
            std::_Exit(1);
          }
          switch (step) {
            case Step::kIntro:
              // The maker's logo slides in and out, then the first story
              // scene fades in and its text types out.
              if (after(true, 21000)) {
                SaveScreenshot("intro.png");
                game.System().ClickButton(1);
                step = Step::kMainMenu;
              }
              break;
            case Step::kMainMenu:
              if (after(HeadlessGame::MainMenuReady(), 1500)) {
                SaveScreenshot("main_menu.png");
                game.ClickField("OPTIONS");
                step = Step::kOptions;
              }
              break;
            case Step::kOptions:
              if (after(true, 1500)) {
                SaveScreenshot("options.png");
                game.System().MoveMouseTo(512, 545);
                game.System().ClickButton(1);
                step = Step::kBackToMenu;
              }
              break;
            case Step::kBackToMenu:
              if (after(HeadlessGame::MainMenuReady(), 500) && game.ClickField("START")) step = Step::kLevel;
              break;
            case Step::kLevel:
              if (after(HeadlessGame::LevelInPlay(), 8000)) {
                SaveScreenshot("level.png");
                game.System().TapKey(27);
                step = Step::kEscapeMenu;
              }
              break;
            case Step::kEscapeMenu:
              // The pointer over YES, as a player about to leave has it.
              game.System().MoveMouseTo(414, 420);
              if (after(ActiveEscapeMenu && ActiveEscapeMenu->TemporalSprites, 1500)) {
                SaveScreenshot("escape_menu.png");
                std::_Exit(26);
              }
              break;
          }
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(26), "^$");
}

}  // namespace
}  // namespace tavik::testing
