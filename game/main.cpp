// The game's entry point. Only here are engine errors caught: their message
// goes to standard error and the process ends with status 255.
//
// Until the game's own start-up and menus stand, this opens the game window
// on the engine, shows the title over its backdrop with the menu music, and
// closes on Escape or when the desktop asks it to.
#include <cstdio>
#include <exception>

#include "engine/audio.h"
#include "engine/engine_module.h"
#include "engine/graphics_mode.h"
#include "engine/image_sheet.h"
#include "engine/layer.h"
#include "engine/loader.h"
#include "engine/pack.h"
#include "engine/sprite.h"
#include "engine/vexel2d.h"
#include "engine/vexel2d_driver.h"
#include "engine/window_helpers.h"
#include "engine/platform/display.h"
#include "engine/platform/drawing.h"
#include "engine/platform/fatal_signal.h"
#include "engine/platform/input.h"
#include "engine/platform/process.h"
#include "engine/platform/sdl/message_box.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"
#include "engine/platform/sdl/sdl_window_icon.h"

namespace {

constexpr const char* kLogoPath = "Packed::media\\game\\image\\tavik_logo.png";
constexpr const char* kMenuMusicPath = "Packed::media\\game\\audio\\menu.ogg";

void StartPlatform() {
  using namespace vexel::platform;
  sdl::InstallSdl();
  sdl::InstallSdlWindowIcon();
  sdl::InstallSdlDisplay();
  sdl::InstallSdlAudio();
}

void ShowTitle() {
  using namespace vexel;
  TPack::AddPack("Packed.vxp");
  TLoader::ToLoad("GAME", kLogoPath);
  TLoader::ToLoad("GAME", kMenuMusicPath);
  TLoader::LoadAll("GAME", false);

  auto logo = LoadImageSheet("LOGOSHEET", kLogoPath, 2, 1);
  logo->SetMidHandle();
  logo->SetImage("TITLE", 0, 320, 512, 192);
  auto title = TSprite::New();
  title->SetImageSheet(logo);
  title->SetFrames(std::vector<std::string>{"TITLE"});
  title->Position(512, 384);
  title->_Blend = 3;
  title->AttachToLayer(5);
  title->Fx_Scale(1.0f, 1.0f, 1.1f, 1.1f, 600, -1, 0);

  auto music = CreateMusic(std::string(kMenuMusicPath), 0.5f);
  music->Play(0);
}

// Through the engine's own blend, so that its cache of the back end's
// blend state stays true for the sprites drawn after.
void DrawBackdrop() {
  vexel::SetBlend(2);
  vexel::platform::SetAlpha(1.0f);
  vexel::platform::SetColor(255, 0, 150);
  vexel::platform::DrawPoly({0, 0, 1024, 0, 1024, 768, 0, 768});
  vexel::platform::SetColor(255, 255, 255);
}

void RunTitleLoop() {
  using namespace vexel;
  while (!platform::AppTerminate() && !platform::KeyHit(platform::kKeyEscape)) {
    tLAYER::UpdateAll();
    TAudio::UpdateAll();
    platform::ClearScreen();
    DrawBackdrop();
    tLAYER::DrawAll();
    platform::Flip(1);
  }
}

}  // namespace

int main() {
  vexel::platform::InstallFatalSignalHandler(vexel::platform::sdl::ShowNotice);
  vexel::platform::ChangeToProgramFolder();
  try {
    StartPlatform();
    vexel::InitEngineModule();
    vexel::EnsureSingleInstance("npqvbgprptlq");
    vexel::SetWindowed("WINDOWED");
    vexel::Vexel2D::Graphics(1024, 768, 32, 60, 0);
    ShowTitle();
    RunTitleLoop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    vexel::platform::ExitProcess(-1);
  }
  vexel::platform::ExitProcess(0);
}
