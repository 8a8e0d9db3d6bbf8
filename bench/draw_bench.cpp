// The reference scene (a full-screen bilinear background, 300 alpha-blended
// 64x64 sprites, 50 additive 32x32 glows) drawn through the drawing layer,
// on the software device and on OpenGL, in one run, and beside them by a
// plain OpenGL program (a quad per glBegin/glEnd, its textures bound
// once per group), the peer our OpenGL path is held against. Each reports the
// median milliseconds per frame as "median_ms". OpenGL needs a display
// (run under xvfb-run); without one its benchmark says so and is skipped.
// The software device runs with 1, 2, 4 and 8 threads; LP_NUM_THREADS
// picks Mesa llvmpipe's thread count for the OpenGL side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL_opengl.h>

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/display/gl_calls.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/sdl/sdl_display.h"
#include "bench/reference_scene.h"

namespace {

using namespace vexel::platform;

using vexel::bench::Placement;
using vexel::bench::ReferenceScene;

constexpr int kWarmUp = 20;
constexpr int kFrames = 240;

void DrawScene(const ReferenceScene& scene) {
  vexel::bench::DrawReferenceScene(scene);
  // The work must really be done within the frame's time.
  if (GlCalls* gl = CurrentGl()) gl->Finish();
  if (DeviceRenderer* device = CurrentDeviceRenderer()) device->Device().Frame();
}

// Times draw over the benchmark's frames after the warm-up.
void TimeFrames(benchmark::State& state, const std::function<void()>& draw) {
  for (int i = 0; i < kWarmUp; ++i) draw();
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
}

void RunFrames(benchmark::State& state) {
  const ReferenceScene scene = vexel::bench::MakeReferenceScene();
  TimeFrames(state, [&] { DrawScene(scene); });
}

// An OpenGL display, or null with the benchmark skipped.
DisplayPtr OpenGlOrSkip(benchmark::State& state) {
  headless::InstallHeadless();
  sdl::InstallSdlDisplay();
  SelectDriver(GraphicsDriver::kOpenGl);
  try {
    return OpenDisplay(1024, 768, 0, 60, 0);
  } catch (const vexel::Error& error) {
    state.SkipWithError(error.what());
    for (auto _ : state) {
    }
    return nullptr;
  }
}

void BM_ReferenceSceneSoftwareDevice(benchmark::State& state) {
  headless::InstallHeadless();
  headless::InstallHeadlessDisplay();
  SelectDriver(GraphicsDriver::kDirectX);
  DisplayPtr display = OpenDisplay(1024, 768, 0, 60, 0);
  CurrentDeviceRenderer()->Device().SetThreads(static_cast<int>(state.range(0)));
  RunFrames(state);
  CloseDisplay(display);
}

void BM_ReferenceSceneOpenGl(benchmark::State& state) {
  DisplayPtr display = OpenGlOrSkip(state);
  if (display == nullptr) return;
  RunFrames(state);
  CloseDisplay(display);
}

GLuint PlainTexture(const Pixmap& pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.Pixels());
  return name;
}

void PlainQuad(float x, float y, float size, float degrees) {
  const float c = std::cos(degrees * 3.14159265f / 180) * size / 2;
  const float s = std::sin(degrees * 3.14159265f / 180) * size / 2;
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x - c + s, y - s - c);
  glTexCoord2f(1, 0);
  glVertex2f(x + c + s, y + s - c);
  glTexCoord2f(1, 1);
  glVertex2f(x + c - s, y + s + c);
  glTexCoord2f(0, 1);
  glVertex2f(x - c - s, y - s + c);
  glEnd();
}

void BM_ReferenceScenePlainGl(benchmark::State& state) {
  DisplayPtr display = OpenGlOrSkip(state);
  if (display == nullptr) return;
  const ReferenceScene scene = vexel::bench::MakeReferenceScene();
  const GLuint background = PlainTexture(*scene.background->FramePixmap(0));
  const GLuint disc = PlainTexture(*scene.disc->FramePixmap(0));
  const GLuint glow = PlainTexture(*scene.glow->FramePixmap(0));
  const auto draw = [&] {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glColor4ub(255, 255, 255, 255);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, background);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1024, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1024, 768);
    glTexCoord2f(0, 1);
    glVertex2f(0, 768);
    glEnd();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, disc);
    for (const Placement& p : scene.sprites) PlainQuad(p.x, p.y, 64 * p.scale, p.angle);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, glow);
    for (const Placement& p : scene.glows) PlainQuad(p.x, p.y, 32, 0);
    glFinish();
  };
  TimeFrames(state, draw);
  const GLuint names[3] = {background, disc, glow};
  glDeleteTextures(3, names);
  CloseDisplay(display);
}

BENCHMARK(BM_ReferenceSceneSoftwareDevice)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSceneOpenGl)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceScenePlainGl)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
