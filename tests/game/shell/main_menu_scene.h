// A scene for the main and options menus: the menu scene, the game's own
// menu sounds loaded from the media tree (the pack's plain-file twin), a
// logo sheet with the frames the menus ask for, the bubble kinds, empty
// score tables, the local table in use, both generators seeded, and a flip
// hook that moves the virtual clock 16 ms and runs the test's script, so a
// whole Run can be driven. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/hooks.h"
#include "engine/platform/random.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_idle.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "tests/game/shell/menu_scene.h"

namespace tavik::testing {

class MainMenuScene : public MenuScene {
 protected:
  MainMenuScene() : previous_(std::filesystem::current_path()) {
    vexel::platform::SeedRandom(20261216);
    audio = vexel::platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    std::filesystem::current_path(std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets");
    ResourcePrefix.clear();
    vexel::TLoader::RemoveAll("ALL");
    for (const char* file : {"menu", "start", "quit", "byebye", "highscore", "button"}) {
      vexel::TLoader::ToLoad("GAME", std::string("media\\game\\audio\\") + file + ".ogg");
    }
    vexel::TLoader::LoadAll("GAME", false);

    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", vexel::platform::CreatePixmap(256, 256), -1, 0);
    LogoSheet->SetImage("TITLE", 0, 0, 200, 80);
    LogoSheet->SetImage("CURSOR", 0, 100, 16, 16);
    LogoSheet->SetImage("CORNER", 32, 100, 16, 16);
    auto bubbles = vexel::LoadImageSheet("ENEMYBONUSSHEET", vexel::platform::CreatePixmap(256, 256), -1, 0);
    // The bubbles, and the light of a burst.
    for (const char* frame : {"TINYBUBBLE", "SMALLBUBBLE", "MEDIUMBUBBLE", "BIGBUBBLE", "TOXICBUBBLE", "SPOTLIGHT",
                              "MOTTSBUBBLE", "MOTTSBULLETBUBBLE", "MOTTSTOXICBUBBLE"}) {
      bubbles->SetImage(frame, 0, 0, 64, 64);
    }
    TEnemy::RemoveAll();
    TEnemy::EnemyTypes.clear();
    DefineEnemyKinds();
    for (const EnemyDataPtr& kind : TEnemy::EnemyTypes) kind->ImageSheet = bubbles;

    OnlineScoreTable = std::make_shared<TScoreTable>();
    OnlineScoreTable->Online = 1;
    LocalScoreTable = std::make_shared<TScoreTable>();
    OnlineMode = 0;
    SoundLevel = 5;
    MusicLevel = 5;
    IdleDeadline = 0;
    vexel::WindowedMode = 1;
    vexel::platform::AddHook(vexel::platform::kFlipHook, OnFlip, this, 0);
  }

  ~MainMenuScene() override {
    vexel::platform::RemoveHook(vexel::platform::kFlipHook, OnFlip, this);
    ActiveMainMenu.reset();
    TEnemy::RemoveAll();
    vexel::TLoader::RemoveAll("ALL");
    LogoSheet.reset();
    OnlineScoreTable.reset();
    LocalScoreTable.reset();
    vexel::platform::InstallAudioDevice(nullptr);
    std::filesystem::current_path(previous_);
  }

  // Makes the menu as the main cycle does, without running it.
  std::shared_ptr<MainMenu> NewMenu() {
    ActiveMainMenu = std::make_shared<MainMenu>();
    ActiveMainMenu->Initialize();
    return ActiveMainMenu;
  }

  // Clicks the mouse at (x, y); the cursor follows at the next frame.
  void ClickAt(float x, float y) {
    driver.System().MoveMouseTo(static_cast<int>(x), static_cast<int>(y));
    driver.System().ClickButton(1);
  }

  // Whether the recording device started the sample of that sound.
  int Plays(const std::shared_ptr<vexel::TAudio>& sound) const {
    int count = 0;
    for (const auto& record : audio->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      if (sound && sound->Sound && record.operation.sample == sound->Sound->Sample()) ++count;
    }
    return count;
  }

  // Runs once a flip, after the clock moved on.
  std::function<void()> script;
  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> audio;

 private:
  static vexel::platform::Event* OnFlip(int, vexel::platform::Event* data, void* context) {
    auto* scene = static_cast<MainMenuScene*>(context);
    scene->driver.System().Advance(16);
    if (scene->script) scene->script();
    return data;
  }

  std::filesystem::path previous_;
};

}  // namespace tavik::testing
