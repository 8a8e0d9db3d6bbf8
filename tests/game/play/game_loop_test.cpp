/*
 * Runs Game::Run end to end on the headless platform and checks what the game loop does each
 * frame. It covers the pointer clamp, the border, the fire button, the escape menu, the pause and
 * mute keys and the pointer grab. The fixture opens a headless display with focus, installs
 * recording audio, a logo sheet and a ScriptedEscape as the active menu. It then hooks every flip
 * so the headless clock moves 16 ms and the test's script runs with the flip count. Input is fed
 * to the headless system from inside that script, so each key or button lands on a known flip.
 * Tests treat entities on layer 6 as the pause screen being shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/poll.h"
#include "engine/platform/sound/sound_sample.h"
#include "game/play/game_loop.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/screen_fader.h"
#include "tests/game/play/world_fixture.h"
#include "tests/support/tone.h"

namespace tavik::testing {
namespace {

namespace platform = vexel::platform;

// An escape menu whose Run only says it ran and what the test asks of it.
class ScriptedEscape : public InGameEscape {
 public:
  // Counts the call and runs the test's hook, which may set GameState to end the game; the loop
  // gets back 1 whatever the hook did.
  int Run(int) override {
    ++runs;
    if (onRun) onRun();
    return 1;
  }
  int runs = 0;
  std::function<void()> onRun;
};

class GameLoopTest : public WorldFixture {
 protected:
  GameLoopTest() {
    // Sound goes to a recording device so that plays can be counted per channel.
    audio = platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    // The sheet provides the CORNER picture used by the border and the two mute frames, each an 8
    // by 8 region at the sheet's origin.
    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", platform::CreatePixmap(512, 512), -1, 0);
    for (const char* frame : {"CORNER", "MUTEON", "MUTEOFF"}) LogoSheet->SetImage(frame, 0, 0, 8, 8);
    // Without an open display the game counts as in the background.
    platform::headless::InstallHeadlessDisplay();
    display = platform::OpenDisplay(1024, 768, 0, 60, 0);
    // Focus is set and polled before any game runs, because a lost focus pauses the game.
    System().SetFocus(true);
    platform::PollSystem();
    menu = std::make_shared<ScriptedEscape>();
    menu->PauseSound = Tone();
    menu->PauseVoice = Tone();
    // These statics outlive a test, so each fixture starts unmuted, not windowed and with no
    // border pieces left from an earlier run.
    ActiveEscapeMenu = menu;
    Muted = 0;
    MuteIcon = nullptr;
    vexel::WindowedMode = 0;
    Game::BorderList.clear();
    // Time in these tests moves only through this hook, by 16 ms per flip.
    platform::AddHook(platform::kFlipHook, OnFlip, this, 1);
  }
  // Removes the hook and resets the shared statics before closing the display, so the next fixture
  // finds no stray hook, menu or sound device.
  ~GameLoopTest() override {
    platform::RemoveHook(platform::kFlipHook, OnFlip, this);
    ActiveEscapeMenu = nullptr;
    MuteIcon = nullptr;
    LogoSheet = nullptr;
    Muted = 0;
    vexel::WindowedMode = 0;
    platform::InstallAudioDevice(nullptr);
    platform::CloseDisplay(display);
  }

  // A short tone from the support sine helper, giving each pause sound a channel whose plays can
  // be counted.
  static std::shared_ptr<vexel::TAudio> Tone() {
    return vexel::TAudio::NewAudio(
        platform::LoadSound(vexel::testing::MakeSine(22050, 440, 16000, 0.05), 0), 1.0f, nullptr,
        0);
  }

  // Counts recorded play operations on the sound's channel; sounds that shared a channel would be
  // counted together.
  int Plays(const std::shared_ptr<vexel::TAudio>& sound) const {
    int n = 0;
    for (const auto& record : audio->RecordsOf(platform::AudioOperation::Kind::kPlay)) {
      n += record.operation.channel == sound->Channel->Id() ? 1 : 0;
    }
    return n;
  }

  // Every flip: the clock moves on a frame, then the script sees it.
  static platform::Event* OnFlip(int, platform::Event* data, void* context) {
    auto* self = static_cast<GameLoopTest*>(context);
    // The clock moves before the script runs, so the script sees the time of the frame just shown.
    self->driver.System().Advance(16);
    ++self->flips;
    if (self->script) self->script(self->flips);
    return data;
  }

  platform::headless::HeadlessSystem& System() { return driver.System(); }

  platform::DisplayPtr display;
  std::shared_ptr<platform::headless::RecordingAudioDevice> audio;
  std::shared_ptr<ScriptedEscape> menu;
  // Called on every flip with the running count; flips is reset by tests that run the game more
  // than once.
  std::function<void(int)> script;
  int flips = 0;
};

// A pointer on the playfield is not moved at all: the system may have
// moved it on since it last said where it was, and a move to the old place
// would undo that.
TEST_F(GameLoopTest, ClampMouseHookKeepsThePointerOnThePlayfield) {
  // Each case gives the pointer's place, where the clamp must leave it on the 1024 by 768
  // playfield, and whether a move must be issued. Only points outside 0 to 1023 by 0 to 767 cause
  // a move: (2000, -1) goes to (1023, 0).
  struct Case {
    int x, y, clampedX, clampedY;
    bool moved;
  } cases[] = {{-5, 10, 0, 10, true},     {1024, 768, 1023, 767, true}, {500, 300, 500, 300, false},
               {2000, -1, 1023, 0, true}, {0, 767, 0, 767, false},      {1023, 1000, 1023, 767, true},
               {1023, 0, 1023, 0, false}};
  for (const auto& c : cases) {
    System().MoveMouseTo(c.x, c.y);
    // Polling brings the platform's pointer position up to date with the headless system before
    // the hook reads it.
    platform::PollSystem();
    const std::size_t movesBefore = System().MouseMoves().size();
    // The hook is called directly, outside any flip, with no event and no context.
    ClampMouseHook(platform::kFlipHook, nullptr, nullptr);
    EXPECT_EQ(platform::MouseX(), c.clampedX) << c.x << "," << c.y;
    EXPECT_EQ(platform::MouseY(), c.clampedY) << c.x << "," << c.y;
    EXPECT_EQ(System().MouseMoves().size() - movesBefore, c.moved ? 1u : 0u) << c.x << "," << c.y;
  }
}

// CreateBorder must put eight pieces on layer 10 and nothing else there: four black bars and four
// corner sprites. For example the top bar is at (512, 4) and the top-right corner at (1016, 8), 8
// in from each edge.
TEST_F(GameLoopTest, TheBorderFramesTheScreenOnTheTopLayer) {
  Game::CreateBorder();
  ASSERT_EQ(Game::BorderList.size(), 8u);
  EXPECT_EQ(vexel::GetLayer(10)->_EntityList.Size(), 8);
  std::vector<std::vector<float>> placed;
  for (const auto& piece : Game::BorderList) placed.push_back({piece->_X, piece->_Y});
  for (int bar : {0, 1, 3, 4}) EXPECT_EQ(Game::BorderList[bar]->_RGB, (vexel::RGBColor{0, 0, 0}));
  const std::vector<std::vector<float>> expected = {{512, 4},    {4, 384},   {1016, 8}, {512, 764},
                                                    {1020, 384}, {1016, 760}, {8, 760}, {8, 8}};
  EXPECT_EQ(placed, expected);
  // One corner picture, turned a quarter further at each corner clockwise
  // from the top right, so that each points into its own corner.
  std::vector<float> turns;
  // Indexes 2, 5, 6 and 7 are the corners at (1016, 8), (1016, 760), (8, 760) and (8, 8), which is
  // clockwise from the top right.
  for (int corner : {2, 5, 6, 7}) {
    const auto sprite = std::dynamic_pointer_cast<vexel::TSprite>(Game::BorderList[corner]);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->ImageFrames.at(0)->Name, "CORNER");
    turns.push_back(sprite->Rot);
  }
  EXPECT_EQ(turns, (std::vector<float>{0, 90, 180, 270}));
}

// With no world defined a game is finished at once; it then waits for the
// finished display and the closing fade and quits.
TEST_F(GameLoopTest, AGameRunsToItsEndAndLeavesNoBorderOrClampBehind) {
  // The hook count before the game is the baseline: during play the clamp adds one flip hook, and
  // Run must remove it and empty BorderList before it returns.
  const int hooks = platform::HookCount(platform::kFlipHook);
  std::vector<int> clampDuringGame;
  script = [&](int) { clampDuringGame.push_back(platform::HookCount(platform::kFlipHook)); };
  EXPECT_EQ(Game::Run(), 1);
  EXPECT_GE(Now(), 15000);
  ASSERT_FALSE(clampDuringGame.empty());
  EXPECT_EQ(clampDuringGame.front(), hooks + 1);
  EXPECT_EQ(platform::HookCount(platform::kFlipHook), hooks);
  EXPECT_TRUE(Game::BorderList.empty());
}

// The script records FireButton before changing the button. A press made on flip 3 therefore shows
// from the fourth sample, and the release on flip 6 clears it from the seventh.
TEST_F(GameLoopTest, TheFireButtonIsSampledEveryFrame) {
  std::vector<int> fire;
  script = [&](int flip) {
    fire.push_back(FireButton);
    if (flip == 3) System().PressButton(1);
    if (flip == 6) System().ReleaseButton(1);
  };
  Game::Run();
  ASSERT_GE(fire.size(), 9u);
  EXPECT_EQ(std::vector<int>(fire.begin(), fire.begin() + 9),
            (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0, 0}));
}

// ESC on flip 2 opens the menu, whose hook checks the game is paused, moves the pointer and ends
// the game with "ESCAPE GAME". The loop must resume play, put the pointer back where it was when
// ESC came, and return 2 in under a second.
TEST_F(GameLoopTest, EscapeOpensTheMenuOverThePausedGameAndItsExitLeavesTheGame) {
  int pausedWhileOpen = 0;
  menu->onRun = [&] {
    pausedWhileOpen = TGameWorld::PauseTime != 0 ? 1 : 0;
    platform::MoveMouse(900, 700);
    GameState = "ESCAPE GAME";
    TGameWorld::NextStateTime = 1;
  };
  script = [&](int flip) {
    if (flip == 2) {
      System().MoveMouseTo(100, 200);
      System().TapKey(27);
    }
  };
  const int start = Now();
  EXPECT_EQ(Game::Run(), 2);
  EXPECT_EQ(menu->runs, 1);
  EXPECT_EQ(pausedWhileOpen, 1);
  EXPECT_EQ(TGameWorld::PauseTime, 0);
  EXPECT_EQ(platform::MouseX(), 100);
  EXPECT_EQ(platform::MouseY(), 200);
  EXPECT_LT(Now() - start, 1000);
}

// A fade started on the same flip as ESC holds the menu back until the fade's cover is gone.
TEST_F(GameLoopTest, EscapeWaitsForARunningFadeToEnd) {
  int flipsAtOpen = 0;
  menu->onRun = [&] {
    flipsAtOpen = flips;
    GameState = "ESCAPE GAME";
    TGameWorld::NextStateTime = 1;
  };
  script = [&](int flip) {
    if (flip == 1) {
      TScreenFader::CreateFadeOut("SIMPLE", 0, 0);
      System().TapKey(27);
    }
  };
  EXPECT_EQ(Game::Run(), 2);
  // The cover lives 1100 ms: about seventy frames.
  EXPECT_GE(flipsAtOpen, 60);
}

class PlayKeysTest : public GameLoopTest {
 protected:
  // Play as such: the world transition's bits off after the first frame.
  void DuringPlay(std::function<void(int)> keys) {
    script = [this, keys](int flip) {
      // Clearing these bits on every flip from the first lets each test's keys be read as in
      // normal play; the next test shows M and P ignored while the bits stay.
      if (flip >= 1) TGameWorld::DisableMode(TGameWorld::BONUSROUND | TGameWorld::TRANSITION);
      keys(flip);
    };
  }
};

// Without DuringPlay the world transition is still under way at flip 2, so M (77) and P (80)
// change nothing and no pause screen appears.
TEST_F(PlayKeysTest, MAndPAreNotReadDuringAWorldTransition) {
  int pauseScreens = 0;
  script = [&](int flip) {
    if (flip == 2) {
      System().TapKey(77);
      System().TapKey(80);
    }
    pauseScreens += vexel::GetLayer(6)->_EntityList.Size() > 0 ? 1 : 0;
  };
  Game::Run();
  EXPECT_EQ(Muted, 0);
  EXPECT_EQ(pauseScreens, 0);
}

// M and P tapped together on flip 2 mute at once, while the pause screen first shows on flip 4;
// the P tapped when it shows closes it so the run can finish.
TEST_F(PlayKeysTest, MTogglesTheSoundAndAPOfTheSameFrameWaitsAFrame) {
  int mutedAtPause = -1;
  int flipAtPause = 0;
  DuringPlay([&](int flip) {
    if (flip == 2) {
      System().TapKey(77);
      System().TapKey(80);
    }
    if (vexel::GetLayer(6)->_EntityList.Size() > 0 && mutedAtPause < 0) {
      mutedAtPause = Muted;
      flipAtPause = flip;
      System().TapKey(80);
    }
  });
  Game::Run();
  EXPECT_EQ(mutedAtPause, 1);
  EXPECT_EQ(flipAtPause, 4);
  ASSERT_NE(MuteIcon, nullptr);
}

// Runs twice, closing the pause once with P and once with ESC. The pause screen must hold exactly
// 30 flips with three entities, keep the game clock stopped, and not pass the closing ESC on to
// the escape menu.
TEST_F(PlayKeysTest, ThePauseScreenHoldsTheGameUntilPOrEscape) {
  for (int closing : {80, 27}) {
    std::vector<std::size_t> shown;
    int pausedFlips = 0;
    int pausedAt = 0;
    DuringPlay([&, closing](int flip) {
      if (flip == 2) {
        System().MoveMouseTo(300, 400);
        System().TapKey(80);
      }
      const int entities = vexel::GetLayer(6)->_EntityList.Size();
      if (entities > 0) {
        shown.push_back(entities);
        EXPECT_NE(TGameWorld::PauseTime, 0);
        if (pausedFlips == 0) System().MoveMouseTo(10, 10);
        if (++pausedFlips == 30) {
          pausedAt = Now();
          System().TapKey(closing);
        }
      }
    });
    // Both runs share one fixture, so the counters are reset here and the audio records are
    // cleared at the end of each run.
    menu->runs = 0;
    flips = 0;
    EXPECT_EQ(Game::Run(), 1) << closing;
    EXPECT_EQ(shown.size(), 30u) << closing;
    EXPECT_EQ(shown.front(), 3u);
    // Pause sound and voice on opening, the sound again on closing.
    EXPECT_EQ(Plays(menu->PauseSound), 2) << closing;
    EXPECT_EQ(Plays(menu->PauseVoice), 1) << closing;
    // The closing ESC is spent on the pause, not on the escape menu.
    EXPECT_EQ(menu->runs, 0) << closing;
    EXPECT_GT(pausedAt, 0);
    audio->ClearRecords();
  }
}

// In a window the pause removes the clamp hook and shows the pointer, while full screen keeps both
// as they were. In both modes the pointer is back at (300, 400) by flip 6, where it was when P
// came, though it was moved to (5, 5) during the pause.
TEST_F(PlayKeysTest, APauseLiftsTheClampOnlyInAWindowAndPutsTheMouseBack) {
  for (int windowed : {0, 1}) {
    vexel::WindowedMode = windowed;
    const int hooks = platform::HookCount(platform::kFlipHook);
    int hooksWhilePaused = -1;
    bool pointerShown = false;
    flips = 0;
    System().ShowMouse(false);
    DuringPlay([&](int flip) {
      if (flip == 2) {
        System().MoveMouseTo(300, 400);
        System().TapKey(80);
      }
      if (vexel::GetLayer(6)->_EntityList.Size() > 0 && hooksWhilePaused < 0) {
        hooksWhilePaused = platform::HookCount(platform::kFlipHook);
        pointerShown = System().MouseVisible();
        System().MoveMouseTo(5, 5);
        System().TapKey(80);
      }
      if (flip == 6) {
        EXPECT_EQ(platform::MouseX(), 300) << windowed;
      }
    });
    Game::Run();
    EXPECT_EQ(hooksWhilePaused, windowed ? hooks : hooks + 1) << windowed;
    EXPECT_EQ(pointerShown, windowed == 1) << windowed;
  }
}

// In a window the pointer is held inside it while the clamp runs, and let
// go on every screen where the clamp is lifted; full screen never grabs.
TEST_F(PlayKeysTest, AWindowHoldsThePointerOnlyWhileTheClampRuns) {
  struct Case {
    const char* name;
    int windowed;
    std::function<void()> leave;  // what takes the player off the playfield
  } cases[] = {
      {"pause key", 1, [this] { System().TapKey(80); }},
      {"focus lost", 1, [this] { System().SetFocus(false); }},
      {"escape menu", 1, [this] { System().TapKey(27); }},
      {"full screen", 0, [this] { System().TapKey(80); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vexel::WindowedMode = c.windowed;
    bool grabbedInPlay = false;
    int grabbedAway = -1;
    // Records the grab for the escape case, where the menu opens instead of a pause screen.
    menu->onRun = [&] { grabbedAway = System().MouseGrabbed() ? 1 : 0; };
    flips = 0;
    DuringPlay([&](int flip) {
      if (flip == 2) {
        grabbedInPlay = System().MouseGrabbed();
        c.leave();
      }
      if (vexel::GetLayer(6)->_EntityList.Size() > 0 && grabbedAway < 0) {
        grabbedAway = System().MouseGrabbed() ? 1 : 0;
        // Focus returns before P closes the pause, so the focus-lost case can resume play too.
        System().SetFocus(true);
        System().TapKey(80);
      }
      // By flip 12 play has resumed, so a window must grab the pointer again while full screen
      // still must not.
      if (flip == 12) {
        EXPECT_EQ(System().MouseGrabbed(), c.windowed == 1);
      }
    });
    Game::Run();
    EXPECT_EQ(grabbedInPlay, c.windowed == 1);
    EXPECT_EQ(grabbedAway, 0);
    EXPECT_FALSE(System().MouseGrabbed()) << "let go when the game ends";
  }
}

// Losing focus on flip 2 pauses the game. After five paused flips focus returns and P closes the
// pause. A pause caused by focus loss must play no pause voice.
TEST_F(PlayKeysTest, LosingTheFocusPausesWithoutTheVoice) {
  int pausedFlips = 0;
  DuringPlay([&](int flip) {
    if (flip == 2) System().SetFocus(false);
    if (vexel::GetLayer(6)->_EntityList.Size() > 0 && ++pausedFlips == 5) {
      System().SetFocus(true);
    // Polling lets the game see the regained focus before the key arrives.
    platform::PollSystem();
      System().TapKey(80);
    }
  });
  Game::Run();
  EXPECT_GE(pausedFlips, 5);
  EXPECT_EQ(Plays(menu->PauseVoice), 0);
}

}  // namespace
}  // namespace tavik::testing
