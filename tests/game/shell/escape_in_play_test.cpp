// The escape menu and the mute key inside a running game: the loop opens
// the real menu only once a fade is over and never for the ESC that ends a
// pause, puts the pointer back afterwards, and reads M before P.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/input.h"
#include "engine/platform/poll.h"
#include "game/play/game_loop.h"
#include "game/shell/screen_fader.h"
#include "tests/game/shell/in_game_scene.h"

namespace tavik::testing {
namespace {

namespace platform = vexel::platform;

class EscapeInPlayTest : public InGameScene {
 protected:
  EscapeInPlayTest() {
    LogoSheet->SetImage("CORNER", 32, 100, 16, 16);
    // Without an open display the game counts as in the background.
    platform::headless::InstallHeadlessDisplay();
    display = platform::OpenDisplay(1024, 768, 0, 60, 0);
    driver.System().SetFocus(true);
    platform::PollSystem();
    Game::BorderList.clear();
  }
  ~EscapeInPlayTest() override { platform::CloseDisplay(display); }

  // Play as such: the world transition's bits off from the first frame.
  static void InPlay() { TGameWorld::DisableMode(TGameWorld::BONUSROUND | TGameWorld::TRANSITION); }

  static void LeaveGame() {
    GameState = "ESCAPE GAME";
    TGameWorld::NextStateTime = 1;
  }

  static bool PauseShown() { return vexel::GetLayer(6)->_EntityList.Size() > 0; }

  platform::DisplayPtr display;
};

TEST_F(EscapeInPlayTest, EscapeDuringAFadeOpensTheMenuOnceTheCoversAreGoneAndThePointerComesBack) {
  int coversGone = 0;
  int opened = 0;
  int menuFlips = 0;
  int pointerAfter[2] = {-1, -1};
  script = [&](int flip) {
    if (flip == 1) {
      TScreenFader::CreateFadeOut("BLOCKY", 0, 0);
      driver.System().MoveMouseTo(100, 200);
      driver.System().TapKey(27);
    }
    bool covered = false;
    for (const auto& entity : vexel::GetLayer(10)->_EntityList.Snapshot()) {
      covered = covered || (entity->_X == 64 && entity->_Y == 64);
    }
    if (!covered && coversGone == 0 && flip > 1) coversGone = flip;
    if (escape->TemporalSprites) {
      if (opened == 0) opened = flip;
      if (++menuFlips == 5) driver.System().TapKey(27);
    } else if (opened != 0 && pointerAfter[0] < 0) {
      pointerAfter[0] = platform::MouseX();
      pointerAfter[1] = platform::MouseY();
      LeaveGame();
    }
  };
  EXPECT_EQ(RunGame(), 2);
  ASSERT_GT(coversGone, 0);
  EXPECT_EQ(opened, coversGone + 1);
  EXPECT_EQ(pointerAfter[0], 100);
  EXPECT_EQ(pointerAfter[1], 200);
}

TEST_F(EscapeInPlayTest, TheEscapeThatEndsAPauseOpensNoMenu) {
  int pausedFlips = 0;
  int menuSeen = 0;
  script = [&](int flip) {
    InPlay();
    if (flip == 2) driver.System().TapKey(80);
    if (PauseShown() && ++pausedFlips == 5) driver.System().TapKey(27);
    if (escape->TemporalSprites) ++menuSeen;
    if (pausedFlips > 0 && !PauseShown() && flip > pausedFlips + 10) LeaveGame();
  };
  EXPECT_EQ(RunGame(), 2);
  EXPECT_GE(pausedFlips, 5);
  EXPECT_EQ(menuSeen, 0);
  vexel::TAudio::UpdateAll();
  EXPECT_EQ(Plays(escape->PauseSound), 2);
  EXPECT_EQ(Plays(escape->PauseVoice), 1);
}

TEST_F(EscapeInPlayTest, MAndPOfOneFrameMuteAtOnceAndPauseInTheNext) {
  int flipAtPause = 0;
  int mutedAtPause = -1;
  script = [&](int flip) {
    InPlay();
    if (flip == 2) {
      driver.System().TapKey(77);
      driver.System().TapKey(80);
    }
    if (PauseShown() && flipAtPause == 0) {
      flipAtPause = flip;
      mutedAtPause = Muted;
      driver.System().TapKey(80);
    }
    if (flipAtPause != 0 && !PauseShown()) LeaveGame();
  };
  EXPECT_EQ(RunGame(), 2);
  EXPECT_EQ(flipAtPause, 4);
  EXPECT_EQ(mutedAtPause, 1);
  EXPECT_EQ(Plays(escape->SwitchSound), 1);
}

}  // namespace
}  // namespace tavik::testing
