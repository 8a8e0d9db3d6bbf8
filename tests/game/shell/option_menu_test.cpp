// The options page: its toggles applied by DONE (screen mode, score table,
// the settings file written only when something changed) and the volume
// bars dragged with the button held.
#include "game/shell/option_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/drawing/graphics_mode.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/input.h"
#include "game/shell/active_menus.h"
#include "game/shell/player_files.h"
#include "tests/game/shell/main_menu_scene.h"
#include "tests/game/shell/score_host.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

// The options page is the main menu's SubMenu. The destructor also closes any display a mode
// change opened and resets the drawing state, so no test inherits one.
class OptionMenuTest : public testing::MainMenuScene {
 protected:
  OptionMenuTest() {
    menu = NewMenu();
    menu->Open(0);
    page = menu->SubMenu;
    page->Open(0);
    driver.Frame();
  }
  ~OptionMenuTest() override {
    menu->Closed();
    menu->Remove();
    if (vexel::CurrentDisplay) vexel::platform::CloseDisplay(vexel::CurrentDisplay);
    vexel::CurrentDisplay = nullptr;
    vexel::platform::ResetDrawingState();
  }

  // Holds the button at (x, y) for one frame of the page.
  void HoldAt(float x, float y) {
    driver.System().MoveMouseTo(static_cast<int>(x), static_cast<int>(y));
    driver.System().PressButton(1);
    driver.Frame();
    page->Update(vexel::platform::MouseHit(1));
    vexel::TAudio::UpdateAll();
  }

  std::shared_ptr<MainMenu> menu;
  std::shared_ptr<OptionMenu> page;
};

TEST_F(OptionMenuTest, DoneAppliesOnlyTheTogglesThatChangedAndSavesThen) {
  // A named score service lets the table toggle switch to ONLINE.
  const testing::ScoreHost host("scores.example");
  struct Case {
    const char* name;
    int modeFlips;
    int tableFlips;
    int windowed;
    int online;
    bool saved;
  };
  LocalScoreTable->Add("ann", 300);
  vexel::platform::headless::InstallHeadlessDisplay();
  vexel::GraphicsDriverName = "DIRECTX";
  // Flipping the mode twice brings it back to windowed, so DONE changes nothing and writes no
  // file. One table flip turns the table online; one mode flip goes fullscreen and opens a
  // display. Both of these save the file.
  for (const Case& c : {Case{"mode twice", 2, 0, 1, 0, false},
                        Case{"table once", 0, 1, 1, 1, true},
                        Case{"mode once", 1, 0, 0, 0, true}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh folder as its home and working folder, so the settings file starts
    // out absent. The check below shows the file is never written to the working folder.
    vexel::testing::TempFolder folder;
    const vexel::testing::PlayerHome home(folder.Path());
    const auto previous = std::filesystem::current_path();
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    // The settings and globals are reset before a new page is made, because the page reads its
    // WINDOWED and LOCAL labels from them.
    DeclareSettings();
    vexel::WindowedMode = 1;
    OnlineMode = 0;
    menu->BuildScoreTable();
    page = std::make_shared<OptionMenu>();
    menu->SubMenu = page;
    ASSERT_EQ(page->ModeButton->Label, "WINDOWED");
    ASSERT_EQ(page->ScoreButton->Label, "LOCAL");
    for (int i = 0; i < c.modeFlips; ++i) OptionMenu::ChangeMode(*page);
    for (int i = 0; i < c.tableFlips; ++i) OptionMenu::ChangeTable(*page);
    // Nothing changes before DONE.
    EXPECT_EQ(vexel::WindowedMode, 1);
    EXPECT_EQ(OnlineMode, 0);

    EXPECT_EQ(OptionMenu::ExitOptionMenu(*page), 1);
    EXPECT_EQ(vexel::WindowedMode, c.windowed);
    EXPECT_EQ(OnlineMode, c.online);
    // Only a new mode opens a display.
    EXPECT_EQ(vexel::CurrentDisplay != nullptr, c.windowed == 0);
    EXPECT_EQ(std::filesystem::exists(SettingsFilePath()), c.saved);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Tavik!.ini"));
    // The hall of fame follows the table: the online one is empty.
    EXPECT_EQ(menu->ScoreSprites->size(), c.online == 1 ? 1u : 3u);
    // Goes back to the earlier working folder before the next case.
    std::filesystem::current_path(previous);
  }
}

TEST_F(OptionMenuTest, TheTogglesRelabelTheirFields) {
  const testing::ScoreHost host("scores.example");
  OptionMenu::ChangeMode(*page);
  EXPECT_EQ(page->ModeValue, 0);
  EXPECT_EQ(page->ModeButton->Label, "FULLSCREEN");
  // FULLSCREEN is drawn narrower than WINDOWED: its scale across is 0.88 against 1.0.
  EXPECT_FLOAT_EQ(page->ModeButton->DefaultScaleX, 0.88f);
  OptionMenu::ChangeMode(*page);
  EXPECT_EQ(page->ModeButton->Label, "WINDOWED");
  EXPECT_FLOAT_EQ(page->ModeButton->DefaultScaleX, 1.0f);
  OptionMenu::ChangeTable(*page);
  EXPECT_EQ(page->ScoreValue, 1);
  EXPECT_EQ(page->ScoreButton->Label, "ONLINE");
}

// Without a score service there is no online table to switch to: a click
// on the table field sounds like any click and leaves it on LOCAL.
TEST_F(OptionMenuTest, WithoutAScoreServiceTheTableFieldStaysLocal) {
  // An empty host name means no score service.
  const testing::ScoreHost host("");
  ButtonSound = vexel::CreateSound(std::string("media\\game\\audio\\button.ogg"), 0.7f);
  const TextFieldPtr field = page->ScoreButton;
  ClickAt(field->Text->_X, field->Text->_Y);
  // Forty frames give the click's delayed sound time to play.
  for (int frame = 0; frame < 40; ++frame) {
    driver.Frame();
    page->UpdateAll();
    vexel::TAudio::UpdateAll();
  }
  EXPECT_EQ(Plays(ButtonSound), 1);
  EXPECT_EQ(page->ScoreValue, 0);
  EXPECT_EQ(page->ScoreButton->Label, "LOCAL");
  EXPECT_EQ(OptionMenu::ExitOptionMenu(*page), 1);
  EXPECT_EQ(OnlineMode, 0);
  ButtonSound->Remove();
  ButtonSound.reset();
}

TEST_F(OptionMenuTest, DraggingABarSetsItsVolumeAndSwitchesTheMuteOff) {
  ButtonSound = vexel::CreateSound(std::string("media\\game\\audio\\button.ogg"), 0.7f);
  Muted = 1;
  page->SoundBar->Update(page->SoundBar->Level, 1);
  // Moving over the bar without the button changes nothing.
  driver.System().MoveMouseTo(650, 283);
  driver.Frame();
  page->Update(0);
  EXPECT_EQ(Muted, 1);
  EXPECT_EQ(SoundLevel, 5);

  HoldAt(690, 283);
  // The level follows where the pointer meets the bar: the fraction from CheckCollision times 10,
  // truncated. The assert makes sure the hold moved the bar off its starting 5.
  const int level = static_cast<int>(page->SoundBar->CheckCollision(690, 283) * 10);
  ASSERT_NE(level, 5);
  EXPECT_EQ(Muted, 0);
  EXPECT_EQ(SoundLevel, level);
  EXPECT_EQ(page->SoundBar->Level, level);
  // The volume is the level in tenths; level 7 would give 0.7.
  EXPECT_FLOAT_EQ(vexel::TAudio::SoundVolume, static_cast<float>(level) * 0.1f);
  EXPECT_EQ(MusicLevel, 5);

  HoldAt(560, 344);
  const int music = static_cast<int>(page->MusicBar->CheckCollision(560, 344) * 10);
  EXPECT_EQ(MusicLevel, music);
  EXPECT_FLOAT_EQ(vexel::TAudio::MusicVolume, static_cast<float>(music) * 0.1f);
  driver.System().ReleaseButton(1);
  driver.Frame();
  vexel::TAudio::UpdateAll();
  // The two holds gave two plays of the button sound.
  EXPECT_EQ(Plays(ButtonSound), 2);
  ButtonSound->Remove();
  ButtonSound.reset();
}

}  // namespace
}  // namespace tavik
