// Pictures of the three story scenes of the first intro at their last frame
// before they fade, from the real start-up headless on the software device
// with the virtual clock and the built pack, for people to look at (the
// layout itself is measured by the image check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/shell/main_cycle.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "tests/support/player_home.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

// From the intro's first frame: the first logo slide takes 8600 ms and the
// box 2100 ms; the scenes then last 15319, 13519 and 13669 ms, each after
// 1000 ms of clearing but the first.
constexpr int kLastFrames[] = {10700 + 15100, 27019 + 13300, 41538 + 13450};
constexpr const char* kNames[] = {"intro_scene_1.png", "intro_scene_2.png", "intro_scene_3.png"};

TEST(IntroPicturesTest, EachStorySceneAtItsLastFrame) {
  GTEST_FLAG_SET(death_test_style, "fast");
  vexel::testing::TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        game.afterLoading = [&] { game.Toolkit().Click(LauncherMenu->Window, 158, 169); };
        int start = 0;
        int next = 0;
        game.script = [&] {
          if (start == 0) start = HeadlessGame::Now();
          if (HeadlessGame::Now() - start >= kLastFrames[next]) {
            vexel::testing::SaveScreenshot(kNames[next]);
            if (++next == 3) std::_Exit(26);
          }
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(26), "^$");
}

}  // namespace
}  // namespace tavik::testing
