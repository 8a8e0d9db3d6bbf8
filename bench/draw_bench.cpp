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

#include "engine/platform/device_renderer.h"
#include "engine/platform/display.h"
#include "engine/platform/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/gl_calls.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/sdl/sdl_display.h"

namespace {

using namespace vexel::platform;

constexpr int kSprites = 300;
constexpr int kGlows = 50;
constexpr int kWarmUp = 20;
constexpr int kFrames = 240;

struct Placement {
  float x, y, scale, angle;
};

struct Scene {
  ImagePtr background, disc, glow;
  std::vector<Placement> sprites, glows;
};

// xorshift32 from the reference scene's seed; a draw is (s >> 8) / 2^24.
class Draws {
 public:
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t s_ = 0x2D5EED01u;
};

Scene MakeScene() {
  Scene scene;
  auto background = CreatePixmap(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      background->WritePixel(x, y, 0xff000000u | (x / 2) << 16 | (y / 2) << 8 | ((x ^ y) & 255));
    }
  }
  auto disc = CreatePixmap(64, 64);
  auto glow = CreatePixmap(32, 32);
  for (auto [pixmap, size, rgb] : {std::tuple{disc, 64, 0x40a0ffu}, std::tuple{glow, 32, 0xffd080u}}) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float r = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
        const auto alpha = static_cast<std::uint32_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255);
        pixmap->WritePixel(x, y, alpha << 24 | rgb);
      }
    }
  }
  AutoMidHandle(true);
  scene.background = LoadImage(background, kFilteredImage);
  scene.background->SetHandle(0, 0);
  scene.disc = LoadImage(disc, kFilteredImage);
  scene.glow = LoadImage(glow, kFilteredImage);
  Draws draws;
  for (int i = 0; i < kSprites; ++i) {
    Placement p;
    p.x = draws.Next() * 1024;
    p.y = draws.Next() * 768;
    p.scale = 0.5f + draws.Next();
    p.angle = draws.Next() * 360;
    if (i % 2 == 0) p.angle = 0;
    scene.sprites.push_back(p);
  }
  for (int i = 0; i < kGlows; ++i) {
    const float x = draws.Next() * 1024;
    scene.glows.push_back(Placement{x, draws.Next() * 768, 1, 0});
  }
  return scene;
}

void Additive() {
  if (DeviceRenderer* device = CurrentDeviceRenderer()) {
    device->Device().SetRenderState(RenderState::kAlphaBlendEnable, 1);
    device->Device().SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
    device->Device().SetRenderState(RenderState::kDestBlend, kBlendOne);
  } else if (GlCalls* gl = CurrentGl()) {
    gl->Enable(GlCapability::kBlend);
    gl->BlendFunc(GlFactor::kSrcAlpha, GlFactor::kOne);
  }
}

void DrawScene(const Scene& scene) {
  ClearScreen();
  SetBlend(2);
  SetRotation(0);
  SetScale(1, 1);
  DrawImageRect(*scene.background, 0, 0, 1024, 768);
  SetBlend(3);
  for (const Placement& p : scene.sprites) {
    SetRotation(p.angle);
    SetScale(p.scale, p.scale);
    DrawImage(*scene.disc, p.x, p.y);
  }
  SetRotation(0);
  SetScale(1, 1);
  Additive();
  for (const Placement& p : scene.glows) DrawImage(*scene.glow, p.x, p.y);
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
  const Scene scene = MakeScene();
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
  const Scene scene = MakeScene();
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
