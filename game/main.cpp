// The game's entry point: the real platform, then the start-up and the
// main cycle, which ends the process itself. Only here are engine errors
// caught: their message goes to standard error and the process ends with
// status 255.
#include <cstdio>
#include <exception>

#include "engine/platform/process.h"
#include "engine/platform/process_start.h"
#include "engine/platform/sdl/message_box.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_desktop.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"
#include "engine/platform/sdl/sdl_toolkit.h"
#include "engine/platform/sdl/sdl_window_icon.h"
#include "game/shell/main_cycle.h"
#include "game/shell/start_up.h"

namespace {

void StartPlatform() {
  using namespace vexel::platform;
  sdl::InstallSdl();
  sdl::InstallSdlWindowIcon();
  sdl::InstallSdlDisplay();
  sdl::InstallSdlAudio();
  sdl::InstallSdlToolkit();
  sdl::RecordDesktopSize();
}

}  // namespace

int main() {
  vexel::platform::StartProcess(vexel::platform::sdl::ShowNotice);
  vexel::platform::ChangeToDataFolder(tavik::kPackFile, tavik::kInstalledDataFolder);
  try {
    StartPlatform();
    tavik::RunStartUp();
    tavik::RunMainCycle();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    vexel::platform::ExitProcess(-1);
  }
}
