// The score entry on the real SDL system in a window of a virtual X screen,
// typed into by the X test tool as a player's keyboard would: every letter
// reaches the name, in order. The keyboard goes to the window under the
// pointer, so this runs only on a screen of its own (CTest starts it so,
// with TAVIK_OWN_SCREEN set); skipped otherwise, or without xdotool.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/display/display.h"
#include "engine/platform/error.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"
#include "tests/game/shell/in_game_scene.h"

namespace tavik::testing {
namespace {

namespace platform = vexel::platform;

class RealTypingTest : public InGameScene {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("TAVIK_OWN_SCREEN") == nullptr) {
      GTEST_SKIP() << "needs an X screen of its own";
    }
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
    platform::sdl::InstallSdl();
    platform::sdl::InstallSdlDisplay();
    platform::SelectDriver(platform::GraphicsDriver::kDirectX);
    try {
      display_ = platform::OpenDisplay(1024, 768, 0, 60, 0);
    } catch (const vexel::Error& error) {
      GTEST_SKIP() << "no display: " << error.what();
    }
    entry = std::make_shared<InGameScoreEntry>();
    entry->Initialize();
    ActiveScoreEntry = entry;
  }
  void TearDown() override {
    platform::CloseDisplay(display_);
    display_.reset();
  }

  platform::DisplayPtr display_;
  std::shared_ptr<InGameScoreEntry> entry;
};

TEST_F(RealTypingTest, TenLettersTyped20MsApartAllReachTheName) {
  UserName = "";
  bool typed = false;
  script = [&](int flip) {
    // The entry has moved the pointer into the window, which gives it the
    // keyboard of a screen without a window manager. The keys come while
    // the entry runs its frames.
    if (flip == 10 && !typed) {
      typed = true;
      ASSERT_EQ(std::system("xdotool type --delay 20 abcdefghij &"), 0);
    }
    const bool done = UserName.size() == 10 && entry->CommandName.empty();
    if (entry->CommandName.empty() && (done || flip > 60 * 8)) {
      entry->SetCommand("CLICKING", 0);
      entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
    }
  };
  EXPECT_EQ(RunMenu(*entry), 1);
  EXPECT_EQ(UserName, "ABCDEFGHIJ");
}

}  // namespace
}  // namespace tavik::testing
