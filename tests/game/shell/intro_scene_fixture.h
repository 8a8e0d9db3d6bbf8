// A scene for intro tests: the headless frame road with polled input, a
// recording audio device, and the game's own intro art and sounds (and
// the logo) registered as plain files under ResourcePrefix, with the logo
// sheet made as the start-up makes it. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/platform/sound/audio_device.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/input.h"
#include "game/shell/intro.h"
#include "game/shell/program_values.h"
#include "game/shell/text_table.h"
#include "tests/support/frame_driver.h"

namespace tavik::testing {

class IntroScene : public ::testing::Test {
 protected:
  IntroScene() {
    vexel::platform::EnablePolledInput();
    audio = vexel::platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    vexel::ResetLoader();
    SetLanguage("ENGLISH");
    ResourcePrefix = MediaRoot();
    for (const char* path : kIntroFiles) vexel::TLoader::ToLoad("INTRO", ResourcePrefix + path);
    vexel::TLoader::ToLoad("GUIINTRO", ResourcePrefix + "media\\splash\\audio\\orbanex_sound.ogg");
    const std::string logo = ResourcePrefix + "media\\game\\image\\tavik_logo.png";
    vexel::TLoader::ToLoad("GAME", logo);
    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", logo, 2, 1);
    LogoSheet->SetMidHandle();
    LogoSheet->SetImage("LOGO", 0, 0, 192, 240);
    LogoSheet->SetImage("LOGOBLUR", 192, 0, 220, 240);
    TIntro::FirstRun = 1;
    driver.Frame();
  }
  ~IntroScene() override {
    // The program starts with its first intro still to come.
    TIntro::FirstRun = 1;
    LogoSheet.reset();
    ResourcePrefix.clear();
    vexel::ResetLoader();
    vexel::platform::InstallAudioDevice(nullptr);
  }

  // The checkout's assets folder, with the separator the registrations
  // put before "media".
  static std::string MediaRoot() {
    return (std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets/").lexically_normal();
  }

  int Now() const { return vexel::TGlobalTimer::CurrentTime; }

  static constexpr const char* kIntroFiles[] = {
      "media\\intro\\image\\intro_font.png",    "media\\intro\\image\\story_image1.png",
      "media\\intro\\image\\story_image2.png",  "media\\intro\\image\\story_image3.png",
      "media\\intro\\audio\\orbanex_slide.ogg", "media\\intro\\audio\\intro.ogg",
      "media\\intro\\audio\\swish01.ogg",       "media\\intro\\audio\\swish02.ogg",
      "media\\intro\\audio\\swish03.ogg",       "media\\intro\\audio\\intro_scene_01.ogg",
      "media\\intro\\audio\\intro_scene_02.ogg", "media\\intro\\audio\\intro_scene_03.ogg",
  };

  vexel::testing::FrameDriver driver;
  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> audio;
};

}  // namespace tavik::testing
