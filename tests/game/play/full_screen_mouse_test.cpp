// The pointer of a full-screen game on the real SDL system, under a
// virtual X screen: every frame pixel the game moves the mouse to reads
// back as itself, and the clamp hook leaves a still mouse where it is. CTest runs this at several desktop
// sizes (TAVIK_DESKTOP names the size each run expects).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_system.h"
#include "game/play/game_loop.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;

class FullScreenMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetServices();
    system_ = platform::sdl::InstallSdl();
    platform::sdl::InstallSdlDisplay();
    // The pointer is the X screen's: tests sharing a screen would move it
    // under this one, so it runs only on a screen of its own.
    if (std::getenv("TAVIK_DESKTOP") == nullptr) GTEST_SKIP() << "needs a screen of its own";
    platform::SelectDriver(platform::GraphicsDriver::kDirectX);
    try {
      display_ = platform::OpenDisplay(1024, 768, 32, 60, 0);
    } catch (const vexel::Error& error) {
      GTEST_SKIP() << "no display: " << error.what();
    }
    // The window comes on the screen with its first frame.
    platform::Flip(0);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    desktop_ = std::to_string(desktop.w) + "x" + std::to_string(desktop.h);
    ASSERT_EQ(desktop_, std::getenv("TAVIK_DESKTOP"));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    platform::RemoveHook(platform::kFlipHook, ClampMouseHook, nullptr);
    platform::CloseDisplay(display_);
    display_.reset();
    platform::ResetServices();
  }

  // Moves the pointer and returns where the system's own motion report
  // puts it in the frame.
  std::pair<int, int> RoundTrip(int x, int y) {
    system_->MoveMouse(x, y);
    std::vector<platform::Event> events;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    std::pair<int, int> seen{-100000, -100000};
    while (std::chrono::steady_clock::now() < deadline) {
      events.clear();
      system_->PumpEvents(events);
      bool moved = false;
      for (const platform::Event& event : events) {
        if (event.id == platform::kEventMouseMove) seen = {event.x, event.y}, moved = true;
      }
      if (moved) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return seen;
  }

  std::shared_ptr<platform::sdl::SdlSystem> system_;
  platform::DisplayPtr display_;
  std::string desktop_;
};

TEST_F(FullScreenMouseTest, EveryFramePixelReadsBackAsItself) {
  SCOPED_TRACE(desktop_);
  // Along a row and down a column; each move lands on a new window pixel.
  int wrong = 0;
  for (int x = 0; x < 1024 && wrong < 5; ++x) {
    const auto seen = RoundTrip(x, 383);
    if (seen != std::pair{x, 383}) {
      ++wrong;
      ADD_FAILURE() << "x " << x << " read back as " << seen.first << ", " << seen.second;
    }
  }
  for (int y = 0; y < 768 && wrong < 5; ++y) {
    const auto seen = RoundTrip(511, y);
    if (seen != std::pair{511, y}) {
      ++wrong;
      ADD_FAILURE() << "y " << y << " read back as " << seen.first << ", " << seen.second;
    }
  }
}

TEST_F(FullScreenMouseTest, TheClampHookLeavesAStillMouseWhereItIs) {
  SCOPED_TRACE(desktop_);
  platform::AddHook(platform::kFlipHook, ClampMouseHook, nullptr, 0);
  for (const auto& [x, y] : {std::pair{500, 400}, {1023, 767}, {1, 766}}) {
    platform::MoveMouse(x, y);
    for (int flip = 0; flip < 100; ++flip) {
      platform::Flip(0);
      // Let the warp's own motion report come back before the next flip.
      SDL_Delay(1);
    }
    SDL_Delay(20);
    EXPECT_EQ(platform::MouseX(), x) << "from " << x << ", " << y;
    EXPECT_EQ(platform::MouseY(), y) << "from " << x << ", " << y;
  }
}

}  // namespace
}  // namespace tavik
