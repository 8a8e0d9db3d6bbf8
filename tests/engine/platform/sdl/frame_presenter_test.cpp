// Both ways of showing the software device's frame put the same picture in
// the window: exactly the frame's pixels in a window, and full screen the
// copy's scaling stays within 2 per channel of the renderer's.
#include "engine/platform/sdl/frame_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/error.h"
#include "engine/platform/sdl/sdl_video.h"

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

struct Shown {
  PixmapPtr pixels;
  SDL_Rect target;
  PresentPath path;
};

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
      const SDL_Point size = presenter->OutputSize();
      const float scale = std::min(static_cast<float>(size.x) / kWidth,
                                   static_cast<float>(size.y) / kHeight);
      const int w = static_cast<int>(std::lround(kWidth * scale));
      const int h = static_cast<int>(std::lround(kHeight * scale));
      shown.target = SDL_Rect{(size.x - w) / 2, (size.y - h) / 2, w, h};
      presenter->SetTarget(shown.target);
      const auto frame = TestFrame();
      // The second showing is the one that only updates the frame's part.
      presenter->Show(frame.data());
      presenter->Show(frame.data());
      shown.pixels = presenter->ReadShown();
      shown.path = presenter->Path();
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
