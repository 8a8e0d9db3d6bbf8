// The game's start-up on the headless platform in the working folder, as
// a second copy of the game for the single-instance test: it should end at
// its guard. Getting past the start-up ends it with status 9.
#include <cstdio>
#include <exception>

#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/headless/headless_toolkit.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/process.h"
#include "game/shell/start_up.h"

int main() {
  using namespace vexel::platform::headless;
  try {
    auto system = InstallHeadless();
    InstallRecordingAudio();
    InstallHeadlessDisplay();
    InstallHeadlessToolkit(system);
    tavik::RunStartUp();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    vexel::platform::ExitProcess(-1);
  }
  vexel::platform::ExitProcess(9);
}
