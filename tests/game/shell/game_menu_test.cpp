// The menu framework: the command machine (opening, a click's deferred
// action, closing, quitting), the frame loop that runs it with its results
// and its exits, and what a click feeds the label matcher.
#include "game/shell/game_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/drawing/graphics_mode.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "game/shell/menu_effects.h"
#include "game/shell/player_files.h"
#include "game/shell/settings.h"
#include "tests/game/shell/menu_scene.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;

// Counts what the framework calls on it; Update can end a run.
class ProbeMenu : public TGameMenu {
 public:
  int opened = 0;
  int closed = 0;
  int updates = 0;
  std::function<int(int)> onUpdate;
  int Update(int hits) override {
    ++updates;
    return onUpdate ? onUpdate(hits) : 0;
  }
  int Opened() override { return ++opened, 0; }
  int Closed() override { return ++closed, 0; }
};

class GameMenuTest : public testing::MenuScene {
 protected:
  GameMenuTest() {
    field = menu.AddField("play", [this](TGameMenu&) { return ++actions, actionResult; });
    field->SetPosition(512, 300);
    PlaceCursor(512, 300);
  }

  // One frame of the menu's road, as Run does it.
  int Step(int ms = 10) {
    driver.Frame(ms);
    return menu.UpdateAll();
  }

  void OpenNow() {
    menu.Open(0);
    Step();
    ASSERT_EQ(menu.opened, 1);
  }

  ProbeMenu menu;
  TextFieldPtr field;
  int actions = 0;
  int actionResult = 0;
};

TEST_F(GameMenuTest, OpeningShowsTheFieldsAndFiresWhenItsTimeComes) {
  menu.Open(100);
  EXPECT_EQ(menu.CommandName, "OPENING");
  EXPECT_EQ(menu.CommandTimer, Now() + 100);
  driver.System().TapKey(platform::kKeyEscape);
  while (Now() < menu.CommandTimer - 10) Step();
  EXPECT_EQ(menu.opened, 0);
  EXPECT_EQ(field->Text->_Visible, 0);
  Step(20);
  EXPECT_EQ(menu.opened, 1);
  EXPECT_EQ(menu.CommandName, "");
  EXPECT_NE(field->Text->_Visible, 0);
  // Keys pressed while it opened are dropped.
  EXPECT_EQ(platform::KeyHit(platform::kKeyEscape), 0);
}

TEST_F(GameMenuTest, AClickRunsTheFieldsAction300MsLaterAndOnlyOnce) {
  OpenNow();
  const int updatesBefore = menu.updates;
  driver.System().ClickButton(1);
  EXPECT_EQ(Step(), 0);
  const int clickedAt = Now();
  EXPECT_EQ(menu.CommandName, "CLICKING");
  EXPECT_EQ(menu.CommandTimer, clickedAt + 300);
  EXPECT_EQ(menu.FieldClicked, field);
  EXPECT_EQ(actions, 0);
  // No Update in the frame of the click.
  EXPECT_EQ(menu.updates, updatesBefore);

  // A second click while the action is pending is spent without effect.
  while (Now() < clickedAt + 290) {
    if (Now() == clickedAt + 100) driver.System().ClickButton(1);
    EXPECT_EQ(Step(), 0);
  }
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(menu.CommandTimer, clickedAt + 300);
  Step();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(menu.CommandName, "");
  for (int i = 0; i < 50; ++i) Step();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(menu.CommandName, "");
}

TEST_F(GameMenuTest, WithoutAFieldClickedTheFrameGoesToUpdateWithItsHits) {
  OpenNow();
  std::vector<int> hits;
  menu.onUpdate = [&](int h) { return hits.push_back(h), 0; };
  PlaceCursor(100, 100);
  driver.System().ClickButton(1);
  Step();
  Step();
  EXPECT_EQ(hits, (std::vector<int>{1, 0}));
  EXPECT_EQ(menu.CommandName, "");
}

// The pointer goes on in the frame of the click, and the cursor with it:
// the click counts where it was made, and the field it swelled eases back.
TEST_F(GameMenuTest, AClickCountsWhereItWasMadeNotWhereThePointerWentAfter) {
  menu.Fields->MouseClick = FX_FieldClick;
  struct Case {
    const char* what;
    float clickX, clickY, thenX, thenY;
    bool clicked;
  } cases[] = {{"on the field, then off it", 512, 300, 100, 100, true},
               {"off the field, then onto it", 100, 100, 512, 300, false}};
  OpenNow();
  for (const Case& c : cases) {
    std::vector<int> hits;
    menu.onUpdate = [&](int h) { return hits.push_back(h), 0; };
    PlaceCursor(c.clickX, c.clickY);
    driver.System().ClickButton(1);
    PlaceCursor(c.thenX, c.thenY);
    Step();
    EXPECT_EQ(menu.FieldClicked != nullptr, c.clicked) << c.what;
    EXPECT_EQ(hits, c.clicked ? std::vector<int>{} : std::vector<int>{1}) << c.what;
    // Past the action, if any, and the field's easing back from the
    // click's swell: the cursor never reached it.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_FLOAT_EQ(field->Text->_ScaleX, field->DefaultScaleX) << c.what;
  }
  EXPECT_EQ(actions, 1);
}

TEST_F(GameMenuTest, AClickedLabelFeedsTheMatcher) {
  int calls = 0;
  menu.AddCheat([&] { return ++calls; }, {"PLAY"});
  OpenNow();
  driver.System().ClickButton(1);
  Step();
  EXPECT_EQ(menu.Cheats->Codes, (std::vector<std::string>{"PLAY"}));
  EXPECT_EQ(calls, 1);
}

TEST_F(GameMenuTest, ClosingFiresAfterItsDelayWithResultOne) {
  OpenNow();
  EXPECT_EQ(menu.Close(200), 200);
  const int closeAt = Now() + 200;
  while (Now() < closeAt - 10) EXPECT_EQ(Step(), 0);
  EXPECT_EQ(menu.closed, 0);
  EXPECT_EQ(Step(20), 1);
  EXPECT_EQ(menu.closed, 1);
  EXPECT_EQ(menu.CommandName, "");
}

TEST_F(GameMenuTest, AnUnknownCommandStaysAndKeepsFieldsFromBeingTested) {
  OpenNow();
  const int updatesBefore = menu.updates;
  menu.SetCommand("waiting", 0);
  EXPECT_EQ(menu.CommandName, "WAITING");
  driver.System().ClickButton(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Step(), 0);
  EXPECT_EQ(menu.CommandName, "WAITING");
  EXPECT_EQ(menu.FieldClicked, nullptr);
  EXPECT_EQ(menu.updates, updatesBefore + 5);
}

// The frame loop, driven by a flip hook that moves the virtual clock and
// clicks the field once the menu is open.
struct RunScript {
  platform::headless::HeadlessSystem* system;
  ProbeMenu* menu;
  bool clicked = false;
  // The pointer's visibility at every flip.
  std::vector<bool> pointer;
};

platform::Event* AdvanceAndClick(int, platform::Event* data, void* context) {
  auto* script = static_cast<RunScript*>(context);
  script->system->Advance(16);
  script->pointer.push_back(script->system->MouseVisible());
  if (script->menu->opened > 0 && !script->clicked) {
    script->system->ClickButton(1);
    script->clicked = true;
  }
  return data;
}

class MenuRunTest : public GameMenuTest {
 protected:
  MenuRunTest() : script{&driver.System(), &menu, false, {}} {
    platform::AddHook(platform::kFlipHook, AdvanceAndClick, &script, 0);
    // However the run goes, it ends, with a result no field gives.
    menu.onUpdate = [this](int) {
      if (menu.updates == 500) {
        menu.ClickIt = [](TGameMenu&) { return 99; };
        menu.SetCommand("CLICKING", 0);
      }
      return 0;
    };
  }
  ~MenuRunTest() override { platform::RemoveHook(platform::kFlipHook, AdvanceAndClick, &script); }
  RunScript script;
};

TEST_F(MenuRunTest, AnActionsResultEndsTheRunWithThePointerHidden) {
  actionResult = 2;
  driver.System().ShowMouse(true);
  EXPECT_EQ(menu.Run(50), 2);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(driver.System().MouseVisible());
}

TEST_F(MenuRunTest, AnActionThatReturnsNothingLeavesTheMenuRunning) {
  EXPECT_EQ(menu.Run(50), 99);
  EXPECT_EQ(actions, 1);
}

TEST_F(MenuRunTest, AnActionThatClosesTheMenuEndsTheRunWithOne) {
  field->Click = [](TGameMenu& m) { return m.Close(300), 0; };
  EXPECT_EQ(menu.Run(0), 1);
  EXPECT_EQ(menu.closed, 1);
  EXPECT_LT(menu.updates, 500);
}

TEST_F(MenuRunTest, InAWindowThePointerShowsWhileTheGameIsInTheBackground) {
  struct Case {
    int windowed;
    bool focused;
    bool shown;
  };
  actionResult = 3;
  // Full screen leaves the pointer as it was (hidden here).
  for (const Case& c : {Case{1, false, true}, Case{0, false, false}}) {
    vexel::WindowedMode = c.windowed;
    driver.System().SetFocus(c.focused);
    driver.System().ShowMouse(false);
    script.pointer.clear();
    script.clicked = false;
    menu.opened = 0;
    EXPECT_EQ(menu.Run(0), 3);
    ASSERT_FALSE(script.pointer.empty());
    for (const bool shown : script.pointer) EXPECT_EQ(shown, c.shown) << "windowed " << c.windowed;
  }
  vexel::WindowedMode = 0;
}

using MenuExitDeathTest = GameMenuTest;

TEST_F(MenuExitDeathTest, QuittingWhileClosingEndsAtTheClosingTimeWithTheSettingsSaved) {
  vexel::testing::TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  EXPECT_EXIT(
      {
        if (chdir(folder.Path().c_str()) != 0) std::_Exit(3);
        DeclareSettings();
        OpenNow();
        menu.Close(200);
        menu.Quit();
        const int closeAt = Now() + 200;
        while (Now() < closeAt - 10) Step();
        std::fprintf(stderr, "still running before the closing time\n");
        Step(20);
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(0), "still running before the closing time");
  EXPECT_TRUE(std::filesystem::exists(SettingsFilePath()));
}

TEST_F(MenuExitDeathTest, ATerminateRequestEndsTheRunWithoutSavingTheSettings) {
  vexel::testing::TempFolder folder;
  const vexel::testing::PlayerHome home(folder.Path());
  EXPECT_EXIT(
      {
        if (chdir(folder.Path().c_str()) != 0) std::_Exit(3);
        DeclareSettings();
        driver.System().RequestTerminate();
        menu.Run(0);
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

}  // namespace
}  // namespace tavik
