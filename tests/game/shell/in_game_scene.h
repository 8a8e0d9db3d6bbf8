// A scene for the menus that run in the middle of a game: a fresh world
// machine on the headless frame road, the game's own sounds of the escape
// menu and the score entry loaded from the media tree (the pack's
// plain-file twin), a logo sheet with the cursor frame, the blank menu
// font, a recording audio device, one player, and an escape menu made as
// the main cycle makes it. While a menu or a game runs through RunMenu or
// RunGame, every flip moves the virtual clock 16 ms and runs the test's
// script. Main thread only; leaves no menu value behind.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/pixmap.h"
#include "game/play/game_loop.h"
#include "game/play/player.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "tests/game/play/world_fixture.h"
#include "tests/game/shell/menu_scene.h"

namespace tavik::testing {

class InGameScene : public WorldFixture {
 protected:
  InGameScene() : previous_(std::filesystem::current_path()) {
    namespace platform = vexel::platform;
    platform::EnablePolledInput();
    audio = platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    std::filesystem::current_path(std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets");
    ResourcePrefix.clear();
    vexel::TLoader::RemoveAll("ALL");
    for (const char* file : {"button", "switch_sound", "pause", "switch_pause", "sound_on", "sound_off",
                             "performance_recorded"}) {
      vexel::TLoader::ToLoad("GAME", std::string("media\\game\\audio\\") + file + ".ogg");
    }
    vexel::TLoader::LoadAll("GAME", false);
    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", platform::CreatePixmap(512, 512), -1, 0);
    LogoSheet->SetImage("CURSOR", 0, 100, 16, 16);
    // A game's start fills the energy display with hearts.
    LogoSheet->SetImage("HEARTIMAGE", 0, 0, 32, 32);
    MenuFont = MenuTestFont();
    MenuCursor = nullptr;
    MuteIcon = nullptr;
    Muted = 0;
    ButtonSound = vexel::CreateSound(std::string("media\\game\\audio\\button.ogg"), 0.7f);
    vexel::WindowedMode = 0;
    OnlineMode = 0;
    UserName = "TAVIK";
    TPlayer::PlayerList().Clear();
    player = TPlayer::New();
    escape = std::make_shared<InGameEscape>();
    escape->Initialize();
    ActiveEscapeMenu = escape;
    platform::AddHook(platform::kFlipHook, OnFlip, this, 1);
  }
  ~InGameScene() override {
    namespace platform = vexel::platform;
    platform::RemoveHook(platform::kFlipHook, OnFlip, this);
    if (ActiveEscapeMenu) ActiveEscapeMenu->Remove();
    ActiveEscapeMenu = nullptr;
    if (ActiveScoreEntry) ActiveScoreEntry->Remove();
    ActiveScoreEntry = nullptr;
    TPlayer::PlayerList().Clear();
    MuteIcon = nullptr;
    MenuCursor = nullptr;
    MenuFont = nullptr;
    LogoSheet = nullptr;
    vexel::DropAudio(ButtonSound);
    Muted = 0;
    vexel::TAudio::ForceVolume(1);
    vexel::TLoader::RemoveAll("ALL");
    platform::InstallAudioDevice(nullptr);
    std::filesystem::current_path(previous_);
  }

  // Runs the menu as its caller does; every flip then moves the clock on
  // 16 ms and calls the script with the flip's number, counted from 1.
  int RunMenu(TGameMenu& menu) {
    flips = 0;
    running = true;
    const int result = menu.Run(0);
    running = false;
    return result;
  }

  // Plays one game as the main cycle does, the flips scripted as in RunMenu.
  int RunGame() {
    flips = 0;
    running = true;
    const int result = Game::Run();
    running = false;
    return result;
  }

  // Moves the mouse there and clicks; the cursor follows at the next frame.
  void ClickAt(int x, int y) {
    driver.System().MoveMouseTo(x, y);
    driver.System().ClickButton(1);
  }

  // How often the recording device started the sound's sample.
  int Plays(const std::shared_ptr<vexel::TAudio>& sound) const {
    int count = 0;
    for (const auto& record : audio->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      if (sound && sound->Sound && record.operation.sample == sound->Sound->Sample()) ++count;
    }
    return count;
  }

  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> audio;
  std::shared_ptr<InGameEscape> escape;
  PlayerPtr player;
  std::function<void(int)> script;
  int flips = 0;

 private:
  static vexel::platform::Event* OnFlip(int, vexel::platform::Event* data, void* context) {
    auto* scene = static_cast<InGameScene*>(context);
    if (!scene->running) return data;
    scene->driver.System().Advance(16);
    ++scene->flips;
    if (scene->script) scene->script(scene->flips);
    return data;
  }

  bool running = false;
  std::filesystem::path previous_;
};

}  // namespace tavik::testing
