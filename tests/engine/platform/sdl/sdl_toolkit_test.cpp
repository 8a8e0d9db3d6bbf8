/*
 * Tests the SDL toolkit on a real window: SetUp builds a 64 by 48 titled window with a panel
 * covering it, and each test either draws into the panel and reads the window's surface back, or
 * pushes SDL events addressed to the window and collects the gadget events they turn into.
 * TearDown frees the window and removes the toolkit, so the next test starts from no toolkit
 * installed.
 */
#include "engine/platform/sdl/sdl_toolkit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/error.h"
#include "engine/platform/event.h"
#include "engine/platform/sdl/sdl_system.h"

namespace vexel::platform {
namespace {

// The launcher's toolkit on a real SDL window (run under xvfb-run); skipped
// when no video device can be had.
class SdlToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetServices();
    sdl::InstallSdl();
    // A failure here skips the test, and GTEST_SKIP returns from SetUp before the panel is made,
    // so window_ and panel_ can stay null.
    try {
      toolkit_ = sdl::InstallSdlToolkit();
      window_ = CreateWindowGadget("Tavik!", 40, 40, 64, 48, kWindowTitleBar);
    } catch (const Error& error) {
      GTEST_SKIP() << "no video: " << error.what();
    }
    panel_ = CreatePanel(0, 0, 64, 48, window_, kPanelActive, "");
    PollEvent();
  }
  void TearDown() override {
    // TearDown still runs after a skipped SetUp, which is why the window is checked before it is
    // freed.
    if (window_) window_->Free();
    InstallToolkit(nullptr);
  }

  // Pushed events must carry this id in windowID for the toolkit to match them to this window
  // rather than to none.
  std::uint32_t WindowId() const { return SDL_GetWindowID(toolkit_->NativeWindow(*window_)); }

  // Drains the queue until PollEvent returns 0, copying CurrentEvent after each poll, so the
  // events come back in delivery order.
  std::vector<Event> Delivered() {
    std::vector<Event> events;
    while (PollEvent() != 0) events.push_back(CurrentEvent());
    return events;
  }

  std::shared_ptr<sdl::SdlToolkit> toolkit_;
  GadgetPtr window_;
  GadgetPtr panel_;
};

TEST_F(SdlToolkitTest, TheWindowShowsThePanelsPicture) {
  PixmapPtr picture = CreatePixmap(64, 48);
  // As 0xAARRGGBB this is red 0x20, green 0xc0 and blue 0x40, the three values checked at the end.
  picture->Clear(0xff20c040u);
  panel_->SetPixmap(picture);
  SDL_Window* native = toolkit_->NativeWindow(*window_);
  ASSERT_NE(native, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(native), "Tavik!");
  SDL_Surface* surface = SDL_GetWindowSurface(native);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(SDL_LockSurface(surface), 0);
  Uint32 pixel = 0;
  // Reads the pixel at (10, 10), assuming 4 bytes a pixel; SDL_GetRGB then decodes it by the
  // surface's own format, so the channel order does not matter.
  SDL_memcpy(&pixel, static_cast<Uint8*>(surface->pixels) + 10 * surface->pitch + 10 * 4, 4);
  SDL_UnlockSurface(surface);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0x20, 0xc0, 0x40}));
}

TEST_F(SdlToolkitTest, ClicksAndTheCloseButtonBecomeGadgetEvents) {
  const std::uint32_t id = WindowId();
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = id;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 12;
  press.button.y = 7;
  SDL_PushEvent(&press);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = id;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);

  std::vector<int> ids;
  Event down;
  // A single press yields a move to its position before the down, then the close, as the expected
  // list shows.
  for (const Event& e : Delivered()) {
    ids.push_back(e.id);
    if (e.id == kEventMouseDown) down = e;
  }
  EXPECT_EQ(ids, std::vector<int>({kEventMouseMove, kEventMouseDown, kEventWindowClose}));
  EXPECT_EQ(down.source, panel_);
  // data 1 is the left button; the panel sits at (0, 0), so window and panel coordinates agree at
  // 12, 7.
  EXPECT_EQ(std::vector<int>({down.data, down.x, down.y}), std::vector<int>({1, 12, 7}));
}

}  // namespace
}  // namespace vexel::platform
