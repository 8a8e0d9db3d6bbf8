// The whole game on the headless platform, for tests that run it from the
// start-up on in a child process of their own (each such test forks, since
// the game ends the process itself) and for the benchmark of the game's own
// frames, which runs it in its own process. The game works in the test's folder
// with the built Packed.vxp copied there, the player's folders in it
// ("config" and "data", see PlayerHome) and a private runtime folder for
// its single-instance guard; the launcher's START GAME is clicked once
// loading is over, and every flip moves the virtual clock (16 ms) and then
// runs the test's script. Main thread only.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/launcher/gui_menu.h"
#include "engine/resources/loader.h"
#include "engine/platform/clock.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/headless/headless_toolkit.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/hooks.h"
#include "engine/platform/thread.h"
#include "engine/platform/timer.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"
#include "game/shell/intro.h"
#include "game/shell/active_menus.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/ini.h"
#include "game/shell/launcher.h"
#include "game/shell/main_menu.h"
#include "game/shell/program_values.h"
#include "game/shell/start_up.h"
#include "online/service_settings.h"
#include "tests/support/player_home.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {

// Whether a screen has stayed a while: true once there has held for wait
// ms of game time in a row, which starts the count anew.
class Lasting {
 public:
  bool operator()(bool there, int wait) {
    if (!there) {
      since_ = 0;
      return false;
    }
    if (since_ == 0) since_ = vexel::platform::Millisecs();
    if (vexel::platform::Millisecs() - since_ < wait) return false;
    since_ = 0;
    return true;
  }

 private:
  int since_ = 0;  // when the screen was first there
};

class HeadlessGame {
 public:
  // Runs in the child: works in folder from now on.
  explicit HeadlessGame(const vexel::testing::TempFolder& folder) {
    if (chdir(folder.Path().c_str()) != 0) std::_Exit(90);
    const std::string runtime = folder / "run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    std::filesystem::copy_file(vexel::testing::BuiltPackPath(), folder / "Packed.vxp",
                               std::filesystem::copy_options::overwrite_existing);
    system_ = vexel::platform::headless::InstallHeadless();
    audio_ = vexel::platform::headless::InstallRecordingAudio();
    vexel::platform::headless::InstallHeadlessDisplay();
    toolkit_ = vexel::platform::headless::InstallHeadlessToolkit(system_);
    vexel::ResetLoader();
    ResourcePrefix.clear();
    IniFields.clear();
    IniLines.clear();
    ForgetEarlierTests();
    vexel::platform::AddHook(vexel::platform::kEmitEventHook, OnEvent, this, 1000);
    vexel::platform::AddHook(vexel::platform::kFlipHook, OnFlip, this, 0);
    ticker_ = vexel::platform::CreateTimer(10);
  }

  // The child inherits what earlier tests of the process left in the
  // program's lists and values; the start-up appends its kinds, skins and
  // worlds, so they start empty here, as in a program that just started.
  // A registered pack cannot be forgotten: one an earlier test registered
  // from the built pack is found before the game's copy of it, which holds
  // the same files. Tests of packs that lack a file start the game as a
  // program of its own (the start-up probe).
  static void ForgetEarlierTests() {
    TIntro::FirstRun = 1;
    GameState.clear();
    TGameWorld::Worlds = {nullptr};
    TGameWorld::WorldNumber = 0;
    TGameWorld::LevelNumber = 0;
    TGameWorld::CurrentWorld = nullptr;
    TGameWorld::CurrentLevel = nullptr;
    TGameWorld::NextStateTime = 0;
    TGameWorld::PauseTime = 0;
    TGameWorld::FreezeEndTime = 0;
    TGameWorld::FreezeColor = -987654016;
    TGameWorld::Mode = 76;
    TEnemy::EnemyTypes.clear();
    TEnemy::EnemyList().Clear();
    TPlayer::PlayerList().Clear();
    TPlayerSkin::SkinList().Clear();
  }

  // Runs in the parent, before it forks: a fork copies the locks that other
  // threads hold, and an earlier test's worker caught inside the database's
  // allocator would leave the child's copy of that lock taken for good.
  static void WaitForEarlierWorkers() {
    for (int i = 0; i < 2000 && vexel::platform::RunningThreads() != 0; ++i) usleep(10000);
  }

  vexel::platform::headless::HeadlessSystem& System() { return *system_; }
  vexel::platform::headless::RecordingAudioDevice& Audio() { return *audio_; }
  vexel::platform::headless::HeadlessToolkit& Toolkit() { return *toolkit_; }
  static int Now() { return vexel::platform::Millisecs(); }

  // Runs on each tick of the launcher's wait while it still loads.
  std::function<void()> whileLoading;
  // Runs once when loading is over; null clicks START GAME.
  std::function<void()> afterLoading;
  // Runs once a flip of the game's display, after the clock moved on.
  std::function<void()> script;
  // How far each flip moves the clock, in ms; below 250, so the engine
  // clock never takes a flip for a stall.
  int step = 16;

  // Where a field of the menu is, by its label; false when none.
  static bool FieldAt(const TGameMenu* menu, const std::string& label, int& x, int& y) {
    if (!menu || !menu->Fields) return false;
    for (const auto& field : menu->Fields->Fields) {
      if (field->Label == label && field->Text) {
        x = static_cast<int>(field->Text->_X);
        y = static_cast<int>(field->Text->_Y);
        return true;
      }
    }
    return false;
  }
  // Clicks the main menu's field once its fields take clicks; true when
  // it did.
  bool ClickField(const std::string& label) { return ClickField(ActiveMainMenu.get(), label); }
  // Clicks YES once the escape menu is open and takes clicks: the game is
  // left. True when it did.
  bool LeaveThroughEscapeMenu() {
    if (!ActiveEscapeMenu || !ActiveEscapeMenu->TemporalSprites) return false;
    return ClickField(ActiveEscapeMenu.get(), "YES");
  }
  // The intro's story gives way to a click; the first logo slide does not.
  // Clicks every 500 ms, the last at lastClick.
  void SkipIntro(int& lastClick) {
    if (Now() - lastClick < 500) return;
    lastClick = Now();
    System().ClickButton(1);
  }
  // True while a game is being played (a world is running).
  static bool InGame() { return TGameWorld::GameMode(TGameWorld::RUNNING) == 1; }
  // The main menu is up and takes clicks, its fields shown.
  static bool MainMenuReady() {
    return ActiveMainMenu && ActiveMainMenu->Fields->MouseClickEnabled == 1 &&
           ActiveMainMenu->CommandName.empty() && ActiveMainMenu->Fields->Fields[0]->Text->_Visible != 0;
  }
  // A level is being played: no state change pending, bubbles about.
  static bool LevelInPlay() {
    return InGame() && GameState.empty() && !TEnemy::EnemyList().Snapshot().empty();
  }

  // The start-up as a build with that score host would run it: the host is
  // set right after the built-in service settings, before the settings
  // file is read and applied.
  static void RunStartUpWithScoreHost(const std::string& host) {
    StartModules();
    GuardSingleInstance();
    ConfigureScoreService();
    online::ScoreServiceSettings settings = online::GetScoreServiceSettings();
    settings.host = host;
    online::SetScoreServiceSettings(settings);
    RunStartUpFromPack();
  }

  // A line on standard error, which the forking test matches.
  static void Say(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
  }

 private:
  bool ClickField(const TGameMenu* menu, const std::string& label) {
    int x = 0, y = 0;
    if (!menu || !menu->Fields || menu->Fields->MouseClickEnabled == 0 || !menu->CommandName.empty() ||
        !FieldAt(menu, label, x, y)) {
      return false;
    }
    system_->MoveMouseTo(x, y);
    system_->ClickButton(1);
    return true;
  }

  static vexel::platform::Event* OnEvent(int, vexel::platform::Event* event, void* context) {
    auto* self = static_cast<HeadlessGame*>(context);
    if (!event || !self->ticker_ || event->source != self->ticker_) return event;
    if (vexel::TLoader::QueueCount() > 0 || !LauncherMenu || !LauncherMenu->ActiveTabber) {
      if (self->whileLoading) self->whileLoading();
    } else if (!self->started_) {
      self->started_ = true;
      if (self->afterLoading) {
        self->afterLoading();
      } else {
        self->toolkit_->Click(LauncherMenu->Window, 158, 169);
      }
    }
    return nullptr;
  }
  static vexel::platform::Event* OnFlip(int, vexel::platform::Event* data, void* context) {
    auto* self = static_cast<HeadlessGame*>(context);
    if (self->ticker_) {
      vexel::platform::StopTimer(self->ticker_);
      self->ticker_.reset();
    }
    self->system_->Advance(self->step);
    if (self->script) self->script();
    return data;
  }

  std::shared_ptr<vexel::platform::headless::HeadlessSystem> system_;
  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> audio_;
  std::shared_ptr<vexel::platform::headless::HeadlessToolkit> toolkit_;
  std::shared_ptr<vexel::platform::Timer> ticker_;
  bool started_ = false;
};

}  // namespace tavik::testing
