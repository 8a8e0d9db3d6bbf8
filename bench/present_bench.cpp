// What showing the software device's frame costs the whole process: the
// title screen (its backdrop and logo) drawn and presented on a real SDL
// display, windowed and full screen, through SDL's renderer and through
// the window's surface, in one run. Each reports the process's CPU time
// per frame over every thread as "cpu_ms" (llvmpipe's presenting threads
// included) and its peak memory as "peak_MiB" (true per case only when a
// case runs alone: --benchmark_filter). Run under xvfb-run with the
// desktop size wanted, e.g. -s "-screen 0 1920x1080x24".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>
#include <string>

#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/poll.h"
#include "engine/platform/png.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"

namespace {

using namespace vexel::platform;

constexpr int kWarmUp = 20;
constexpr int kFrames = 300;

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void DrawTitle(Image& logo) {
  ClearScreen();
  SetBlend(2);
  SetColor(255, 0, 150);
  DrawPoly({0, 0, 1024, 0, 1024, 768, 0, 768});
  SetColor(255, 255, 255);
  SetBlend(3);
  DrawImage(logo, 512, 384);
}

void BM_PresentTitle(benchmark::State& state, sdl::PresentPath path, int depth) {
  sdl::InstallSdl();
  sdl::InstallSdlDisplay();
  sdl::ChoosePresentPath(path);
  SelectDriver(GraphicsDriver::kDirectX);
  DisplayPtr display;
  try {
    display = OpenDisplay(1024, 768, depth, 60, 0);
  } catch (const vexel::Error& error) {
    state.SkipWithError(error.what());
    for (auto _ : state) {
    }
    return;
  }
  AutoMidHandle(true);
  auto logo = LoadImage(LoadPixmap(TAVIK_SOURCE_ROOT "/assets/media/game/image/tavik_logo.png"),
                        kFilteredImage);
  for (int i = 0; i < kWarmUp; ++i) {
    PollSystem();
    DrawTitle(*logo);
    Flip(0);
  }
  const double start = ProcessCpuMs();
  for (auto _ : state) {
    PollSystem();
    DrawTitle(*logo);
    Flip(0);
  }
  state.counters["cpu_ms"] = (ProcessCpuMs() - start) / static_cast<double>(state.iterations());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = usage.ru_maxrss / 1024.0;
  CloseDisplay(display);
  sdl::ChoosePresentPath(sdl::PresentPath::kCheapest);
}

BENCHMARK_CAPTURE(BM_PresentTitle, renderer_window, sdl::PresentPath::kRenderer, 0)
    ->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentTitle, cheapest_window, sdl::PresentPath::kCheapest, 0)
    ->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentTitle, renderer_full_screen, sdl::PresentPath::kRenderer, 32)
    ->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentTitle, cheapest_full_screen, sdl::PresentPath::kCheapest, 32)
    ->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
