// Displays opened as the game opens them, each run in a process of its own,
// for the tests of what a display's start leaves behind. Usage:
//   display_start_probe launcher   the launcher's window, then the game's
//       software display: prints the names of the process's software-GL
//       threads once the launcher is gone and the game window has shown
//       a few frames, one a line;
//   display_start_probe opengl     an OpenGL display opened twice, a few
//       frames each (what it says on standard error is the test's).
// Exits 0 when it got that far, 77 when no video device could be had.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/display/display.h"
#include "engine/platform/error.h"
#include "engine/platform/event.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"
#include "engine/platform/sdl/sdl_toolkit.h"
#include "engine/platform/toolkit.h"

namespace {

namespace platform = vexel::platform;

void PrintSoftwareGlThreads() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "comm");
    std::string name;
    std::getline(in, name);
    if (name.rfind("llvmpipe", 0) == 0 || name.rfind("softpipe", 0) == 0) {
      std::printf("%s\n", name.c_str());
    }
  }
}

}  // namespace

void ShowFrames() {
  for (int frame = 0; frame < 3; ++frame) platform::Flip(0);
}

int OpenGlTwice() {
  platform::sdl::InstallSdlDisplay();
  platform::SelectDriver(platform::GraphicsDriver::kOpenGl);
  for (int opening = 0; opening < 2; ++opening) {
    platform::DisplayPtr display = platform::OpenDisplay(1024, 768, 0, 60, 0);
    ShowFrames();
    platform::CloseDisplay(display);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string mode = argv[1];
  platform::ResetServices();
  platform::sdl::InstallSdl();
  try {
    platform::sdl::InstallSdlToolkit();
  } catch (const vexel::Error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 77;
  }
  if (mode == "opengl") return OpenGlTwice();
  if (mode != "launcher") return 2;
  {
    platform::GadgetPtr launcher =
        platform::CreateWindowGadget("Tavik!", 40, 40, 320, 240, platform::kWindowTitleBar);
    platform::GadgetPtr panel =
        platform::CreatePanel(0, 0, 320, 240, launcher, platform::kPanelActive, "");
    platform::PixmapPtr picture = platform::CreatePixmap(320, 240);
    picture->Clear(0xff3060c0u);
    panel->SetPixmap(picture);
    while (platform::PollEvent() != 0) {
    }
    launcher->Free();
    while (platform::PollEvent() != 0) {
    }
  }
  platform::sdl::InstallSdlDisplay();
  platform::SelectDriver(platform::GraphicsDriver::kDirectX);
  platform::DisplayPtr display = platform::OpenDisplay(1024, 768, 0, 60, 0);
  ShowFrames();
  PrintSoftwareGlThreads();
  platform::CloseDisplay(display);
  return 0;
}
