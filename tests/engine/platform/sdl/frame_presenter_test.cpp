// Both ways of showing the software device's frame put the same picture in
// the window: exactly the frame's pixels in a window, and full screen the
// copy's scaling stays within 2 per channel of the renderer's. The window
// surface holds the bytes the copy of an R, G, B, A frame put there, red
// and blue swapped, also once the device draws in the surface's own order
// and straight into it, and across a new surface.
#include "engine/platform/sdl/frame_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/error.h"
#include "engine/platform/sdl/frame_copy.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/platform/software/software_device.h"

namespace vexel::platform::sdl {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Smooth ramps, hard edges and noise: what filtering gets wrong shows.
std::vector<std::uint8_t> TestFrame() {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::uint32_t noise = 0x2D5EED01u;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      std::uint8_t* pixel = &frame[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      pixel[0] = static_cast<std::uint8_t>(x / 4);
      pixel[1] = ((x / 16 + y / 16) % 2 == 0) ? 230 : 20;
      pixel[2] = static_cast<std::uint8_t>(y < 384 ? y * 2 / 3 : noise >> 24);
      pixel[3] = 255;
    }
  }
  return frame;
}

// Draws the frame on the device: a texture of it at its own size, unfiltered.
void DrawFrame(SoftwareDevice& device, const std::vector<std::uint8_t>& frame) {
  auto pixmap = CreatePixmap(kWidth, 1024);
  for (int y = 0; y < kHeight; ++y) {
    std::copy_n(&frame[static_cast<std::size_t>(y) * kWidth * 4], kWidth * 4, pixmap->Row(y));
  }
  device.SetTexture(0, std::make_shared<Surface>(*pixmap, false, false, device.Order()));
  const DeviceVertex quad[4] = {{0, 0, 0, 0xffffffffu, 0, 0},
                                {kWidth, 0, 0, 0xffffffffu, 1, 0},
                                {kWidth, kHeight, 0, 0xffffffffu, 1, 0.75f},
                                {0, kHeight, 0, 0xffffffffu, 0, 0.75f}};
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
}

// The window surface's bytes as they are in memory, rows tight.
struct SurfaceBytes {
  Uint32 format = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
  const std::uint8_t* At(int x, int y) const {
    return &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

SurfaceBytes ReadSurface(SDL_Window* window) {
  SurfaceBytes read;
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return read;
  read.format = surface->format->format;
  read.width = surface->w, read.height = surface->h;
  read.bytes.resize(static_cast<std::size_t>(read.width) * read.height * 4);
  for (int y = 0; y < read.height; ++y) {
    std::copy_n(static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface->pitch,
                read.width * 4, &read.bytes[static_cast<std::size_t>(y) * read.width * 4]);
  }
  return read;
}

struct Shown {
  PixmapPtr pixels;
  SDL_Rect target;
  PresentPath path;
  PixelOrder order;
  // The device's frame as it reads it back, bytes R, G, B, A.
  PixmapPtr frame;
  // Window surface paths only.
  SurfaceBytes surface;
};

// Places the frame in the presenter's output as the display does.
SDL_Rect FitTarget(FramePresenter& presenter) {
  const SDL_Point size = presenter.OutputSize();
  const float scale =
      std::min(static_cast<float>(size.x) / kWidth, static_cast<float>(size.y) / kHeight);
  const int w = static_cast<int>(std::lround(kWidth * scale));
  const int h = static_cast<int>(std::lround(kHeight * scale));
  const SDL_Rect target{(size.x - w) / 2, (size.y - h) / 2, w, h};
  presenter.SetTarget(target);
  return target;
}

class FramePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      if (!StartVisibleVideo()) GTEST_SKIP() << "no video: " << SDL_GetError();
    } catch (const Error& error) {
      GTEST_SKIP() << "no video: " << error.what();
    }
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Shows the frame through one path in a fresh window of the given size
  // (0: full screen) and reads it back.
  Shown ShowThrough(PresentPath path, int width = kWidth, int height = kHeight) {
    const bool full_screen = width == 0;
    const Uint32 flags = SDL_WINDOW_SHOWN | (full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          full_screen ? kWidth : width,
                                          full_screen ? kHeight : height, flags);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    if (window == nullptr) return {};
    Shown shown;
    {
      auto presenter = MakeFramePresenter(window, kWidth, kHeight, path);
      shown.target = FitTarget(*presenter);
      SoftwareDevice device(kWidth, kHeight, 0, presenter->Order());
      DrawFrame(device, TestFrame());
      // The second showing is the one that only updates the frame's part.
      presenter->Show(device);
      presenter->Show(device);
      shown.pixels = presenter->ReadShown();
      shown.path = presenter->Path();
      shown.order = presenter->Order();
      shown.frame = device.ReadFrame();
      if (shown.path == PresentPath::kWindowSurface) shown.surface = ReadSurface(window);
      // Before the device it hands the frame back to.
      presenter.reset();
    }
    SDL_DestroyWindow(window);
    return shown;
  }
};

int WorstChannel(const Pixmap& a, int ax, int ay, const Pixmap& b, int bx, int by, int w, int h) {
  int worst = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        worst = std::max(worst, std::abs(a.Row(ay + y)[(ax + x) * 4 + c] -
                                         b.Row(by + y)[(bx + x) * 4 + c]));
      }
    }
  }
  return worst;
}

TEST_F(FramePresenterTest, WithoutAGpuTheFrameIsShownWithoutARenderer) {
  std::error_code error;
  if (std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidiactl", error)) {
    GTEST_SKIP() << "a GPU may be present: either path may be the cheaper";
  }
  EXPECT_EQ(ShowThrough(PresentPath::kCheapest).path, PresentPath::kWindowSurface);
}

TEST_F(FramePresenterTest, AWindowShowsTheFrameByteForByteOnEitherPath) {
  const auto frame = TestFrame();
  for (PresentPath path : {PresentPath::kWindowSurface, PresentPath::kRenderer}) {
    SCOPED_TRACE(path == PresentPath::kRenderer ? "renderer" : "window surface");
    const Shown shown = ShowThrough(path);
    ASSERT_NE(shown.pixels, nullptr);
    ASSERT_EQ(shown.pixels->Width(), kWidth);
    ASSERT_EQ(shown.pixels->Height(), kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      const std::uint8_t* row = shown.pixels->Row(y);
      const std::uint8_t* want = &frame[static_cast<std::size_t>(y) * kWidth * 4];
      for (int x = 0; x < kWidth * 4; x += 4) {
        differing += row[x] != want[x] || row[x + 1] != want[x + 1] || row[x + 2] != want[x + 2];
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// Bytes B, G, R first in memory.
bool BlueFirst(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

// How many of the surface's pixels in the rectangle differ in any byte
// from the R, G, B, A rows given, red and blue swapped where the surface
// keeps blue first.
int UnlikeRows(const SurfaceBytes& surface, const SDL_Rect& where, const std::uint8_t* rows,
               int pitch) {
  const bool swap = BlueFirst(surface.format);
  int unlike = 0;
  for (int y = 0; y < where.h; ++y) {
    for (int x = 0; x < where.w; ++x) {
      const std::uint8_t* got = surface.At(where.x + x, where.y + y);
      const std::uint8_t* want = rows + static_cast<std::ptrdiff_t>(y) * pitch + x * 4;
      unlike += got[0] != want[swap ? 2 : 0] || got[1] != want[1] ||
                got[2] != want[swap ? 0 : 2] || got[3] != want[3];
    }
  }
  return unlike;
}

// The device draws in the window surface's order; windowed, the surface
// holds its frame byte for byte, and full screen the scaling of its frame
// as read back, both as the copy of an R, G, B, A frame left them.
TEST_F(FramePresenterTest, TheWindowSurfaceHoldsTheDeviceFrameInItsOwnOrder) {
  for (const bool full_screen : {false, true}) {
    SCOPED_TRACE(full_screen ? "full screen" : "windowed");
    const Shown shown = full_screen ? ShowThrough(PresentPath::kWindowSurface, 0, 0)
                                    : ShowThrough(PresentPath::kWindowSurface);
    ASSERT_NE(shown.frame, nullptr);
    ASSERT_FALSE(shown.surface.bytes.empty());
    EXPECT_EQ(shown.order == PixelOrder::kBgra, BlueFirst(shown.surface.format));
    if (!full_screen) {
      EXPECT_EQ(UnlikeRows(shown.surface, shown.target, shown.frame->Pixels(),
                           shown.frame->Pitch()),
                0);
      continue;
    }
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(shown.target.w) *
                                     shown.target.h * 4);
    FrameScaler scaler;
    scaler.Scale(FrameRows{shown.frame->Pixels(), shown.frame->Pitch(), kWidth, kHeight},
                 SurfaceRows{scaled.data(), shown.target.w * 4, shown.target.w, shown.target.h},
                 false);
    EXPECT_EQ(UnlikeRows(shown.surface, shown.target, scaled.data(), shown.target.w * 4), 0);
  }
}

// A new window surface (the window resized) gets the whole frame, bars
// black, and a frame that does not start with a clear draws over the last.
TEST_F(FramePresenterTest, ANewWindowSurfaceGetsTheWholeFrame) {
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_SHOWN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const auto frame = TestFrame();
  const auto patch = [](SoftwareDevice& device) {
    const DeviceVertex quad[4] = {{100, 100, 0, 0xff20c040u, 0, 0},
                                  {300, 100, 0, 0xff20c040u, 0, 0},
                                  {300, 200, 0, 0xff20c040u, 0, 0},
                                  {100, 200, 0, 0xff20c040u, 0, 0}};
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad, 4);
  };
  SoftwareDevice alone(kWidth, kHeight, 1);
  DrawFrame(alone, frame);
  patch(alone);
  const PixmapPtr want = alone.ReadFrame();
  {
    auto presenter = MakeFramePresenter(window, kWidth, kHeight, PresentPath::kWindowSurface);
    const SDL_Rect target = FitTarget(*presenter);
    SoftwareDevice device(kWidth, kHeight, 0, presenter->Order());
    DrawFrame(device, frame);
    presenter->Show(device);
    SDL_SetWindowSize(window, kWidth + 76, kHeight + 32);
    SDL_PumpEvents();
    patch(device);
    presenter->Show(device);
    const PixmapPtr shown = presenter->ReadShown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), kWidth + 76);
    EXPECT_EQ(WorstChannel(*shown, target.x, target.y, *want, 0, 0, kWidth, kHeight), 0);
    int lit = 0;
    for (int y = 0; y < shown->Height(); ++y) {
      for (int x = kWidth; x < shown->Width(); ++x) {
        lit += (shown->ReadPixel(x, y) & 0xffffffu) != 0;
      }
    }
    EXPECT_EQ(lit, 0) << "the new bars are black";
    const SurfaceBytes surface = ReadSurface(window);
    EXPECT_EQ(UnlikeRows(surface, target, want->Pixels(), want->Pitch()), 0);
    const PixmapPtr read = device.ReadFrame();
    EXPECT_EQ(WorstChannel(*read, 0, 0, *want, 0, 0, kWidth, kHeight), 0);
    // Before the device it hands the frame back to.
    presenter.reset();
  }
  SDL_DestroyWindow(window);
}

TEST_F(FramePresenterTest, ScaledTheCopyMatchesTheRendererWithinTwo) {
  // 1280x960 is the frame at 1.25, as on a 1280x1024 desktop.
  const Shown copy = ShowThrough(PresentPath::kWindowSurface, 1280, 960);
  const Shown renderer = ShowThrough(PresentPath::kRenderer, 1280, 960);
  ASSERT_NE(copy.pixels, nullptr);
  ASSERT_NE(renderer.pixels, nullptr);
  ASSERT_EQ(copy.pixels->Width(), 1280);
  ASSERT_EQ(renderer.pixels->Width(), 1280);
  ASSERT_EQ(copy.pixels->Height(), renderer.pixels->Height());
  EXPECT_LE(WorstChannel(*copy.pixels, 0, 0, *renderer.pixels, 0, 0, 1280, 960), 2);
}

TEST_F(FramePresenterTest, FullScreenLetterboxesTheScaledCopy) {
  const Shown full = ShowThrough(PresentPath::kWindowSurface, 0, 0);
  ASSERT_NE(full.pixels, nullptr);
  const Shown windowed =
      ShowThrough(PresentPath::kWindowSurface, full.target.w, full.target.h);
  ASSERT_NE(windowed.pixels, nullptr);
  EXPECT_EQ(WorstChannel(*full.pixels, full.target.x, full.target.y, *windowed.pixels, 0, 0,
                         full.target.w, full.target.h),
            0);
  // Every pixel outside the frame's rectangle is black.
  int lit = 0;
  for (int y = 0; y < full.pixels->Height(); ++y) {
    for (int x = 0; x < full.pixels->Width(); ++x) {
      const bool inside = x >= full.target.x && x < full.target.x + full.target.w &&
                          y >= full.target.y && y < full.target.y + full.target.h;
      lit += !inside && (full.pixels->ReadPixel(x, y) & 0xffffffu) != 0;
    }
  }
  EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace vexel::platform::sdl
