// A launcher run on the headless platform: the launcher's own art and
// sounds from the media tree as plain files, a handful of the game's files
// for the background load, the working folder and the player's folders
// (for the settings and the local scores) in a fresh temporary one, and a
// script of steps played against
// the window once loading is over, one step per tick of a test timer that
// also keeps the waiting launcher supplied with events. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/launcher/gui_button.h"
#include "engine/launcher/gui_menu.h"
#include "engine/resources/loader.h"
#include "engine/platform/sound/audio_device.h"
#include "engine/platform/desktop.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/headless/headless_toolkit.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/hooks.h"
#include "engine/platform/open_address.h"
#include "engine/platform/timer.h"
#include "game/shell/ini.h"
#include "game/shell/launcher.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "tests/online/kept_score_client.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {

class LauncherFixture : public ::testing::Test {
 protected:
  using Step = std::function<void()>;

  // Made before SetUp, gone after TearDown: the score service a test points
  // the launcher at is not the next test's.
  online::KeptScoreClient kept_;

  void SetUp() override {
    system_ = vexel::platform::headless::InstallHeadless();
    device_ = vexel::platform::headless::InstallRecordingAudio();
    vexel::ResetLoader();
    vexel::TGlobalTimer::Start();
    vexel::TAudio::Start();
    toolkit_ = vexel::platform::headless::InstallHeadlessToolkit(system_);
    vexel::TGUIButton::CurrentButton.reset();
    vexel::TGUIButton::ButtonMouseDown = 0;
    vexel::platform::InstallAddressOpener([this](const std::string& address) {
      opened_.push_back(address);
      return true;
    });
    vexel::GraphicsDriverName = "DIRECTX";
    vexel::WindowedMode = 0;
    OnlineMode = 0;
    OnlineScoreTable.reset();
    LocalScoreTable.reset();
    IniFields.clear();
    IniLines.clear();
    DeclareSettings();

    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    home_.emplace(folder_.Path());
    ResourcePrefix = Assets() + "/";
    const std::string splash = ResourcePrefix + "media\\splash\\";
    for (const char* file : {"image\\splash_baselayout1.png", "image\\splash_baselayout2.png",
                             "image\\splash_font.png", "audio\\splash_rollover.ogg",
                             "audio\\splash_click.ogg"}) {
      vexel::TLoader::ToLoad("GUI", splash + file);
    }
    vexel::TLoader::ToLoad("GUIINTRO", splash + "audio\\orbanex_sound.ogg");
    for (const char* file : {"menu.ogg", "start.ogg", "quit.ogg"}) {
      vexel::TLoader::ToLoad("GAME", ResourcePrefix + "media\\game\\audio\\" + file);
    }
    game_files_ = 3;
  }

  void TearDown() override {
    StopScript();
    for (const vexel::GUIMenuPtr& menu : vexel::TGUIMenu::MenuList().Snapshot()) menu->Close();
    LauncherMenu.reset();
    AboutSound.reset();
    vexel::TGUIButton::CurrentButton.reset();
    vexel::platform::InstallToolkit(nullptr);
    vexel::platform::InstallAddressOpener(nullptr);
    vexel::ResetLoader();
    vexel::platform::InstallAudioDevice(nullptr);
    home_.reset();
    std::filesystem::current_path(previous_);
  }

  static std::string Assets() {
    return std::filesystem::canonical(std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets")
        .string();
  }

  // Plays the steps against the launcher, one a tick, from the first tick
  // after loading on; whileLoading runs on every tick before.
  void Script(std::vector<Step> steps, Step whileLoading = {}) {
    steps_ = std::move(steps);
    while_loading_ = std::move(whileLoading);
    next_ = 0;
    vexel::platform::AddHook(vexel::platform::kEmitEventHook, ScriptHook, this, 1000);
    timer_ = vexel::platform::CreateTimer(10);
  }

  void StopScript() {
    if (timer_) vexel::platform::StopTimer(timer_);
    timer_.reset();
    vexel::platform::RemoveHook(vexel::platform::kEmitEventHook, ScriptHook, this);
  }

  vexel::platform::GadgetPtr Window() const { return LauncherMenu->Window; }
  void ClickAt(int x, int y) { toolkit_->Click(Window(), x, y); }
  std::string ActivePage() const {
    return LauncherMenu && LauncherMenu->ActiveTabber ? LauncherMenu->ActiveTabber->Name : "";
  }
  vexel::GUIButtonPtr ButtonOn(const std::string& page, const std::string& label) const {
    return LauncherMenu->Tabber(page)->Button(label);
  }
  // How often the sound was started at once.
  int Plays(const std::shared_ptr<vexel::TAudio>& audio) const {
    int n = 0;
    for (const auto& record :
         device_->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      if (audio && audio->Channel && record.operation.channel == audio->Channel->Id()) ++n;
    }
    return n;
  }

  std::shared_ptr<vexel::platform::headless::HeadlessSystem> system_;
  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> device_;
  std::shared_ptr<vexel::platform::headless::HeadlessToolkit> toolkit_;
  std::vector<std::string> opened_;
  std::vector<int> bar_widths_;
  int game_files_ = 0;
  vexel::testing::TempFolder folder_;
  std::optional<vexel::testing::PlayerHome> home_;

 private:
  static vexel::platform::Event* ScriptHook(int, vexel::platform::Event* event, void* context) {
    auto* self = static_cast<LauncherFixture*>(context);
    if (!event || event->source != self->timer_) return event;
    const bool loading = vexel::TLoader::QueueCount() > 0 || !LauncherMenu ||
                         !LauncherMenu->ActiveTabber;
    if (loading) {
      if (LauncherMenu && LauncherMenu->BarPanel) {
        self->bar_widths_.push_back(LauncherMenu->BarPanel->Width());
      }
      if (self->while_loading_) self->while_loading_();
    } else if (self->next_ < self->steps_.size()) {
      self->steps_[self->next_++]();
    }
    return nullptr;
  }

  std::vector<Step> steps_;
  Step while_loading_;
  std::size_t next_ = 0;
  std::shared_ptr<vexel::platform::Timer> timer_;
  std::filesystem::path previous_;
};

}  // namespace tavik::testing
