// The window icon over SDL: it goes on the window the program has just
// opened, and there is nothing to put it on while no window is open.
#include "engine/platform/window_icon.h"

#include <gtest/gtest.h>

#include "engine/platform/sdl/sdl_window_icon.h"
#include "tests/engine/platform/sdl/sdl_fixture.h"

namespace vexel::platform {
namespace {

class WindowIconTest : public SdlDisplayTest {
 protected:
  void SetUp() override {
    SdlDisplayTest::SetUp();
    sdl::InstallSdlWindowIcon();
    icon_ = CreatePixmap(32, 32);
    icon_->Clear(0xff3080c0u);
  }
  void TearDown() override {
    SdlDisplayTest::TearDown();
    InstallWindowIconSetter(nullptr);
  }
  PixmapPtr icon_;
};

TEST_F(WindowIconTest, GoesOnTheWindowJustOpened) {
  for (GraphicsDriver driver : {GraphicsDriver::kDirectX, GraphicsDriver::kOpenGl}) {
    OPEN_OR_SKIP(driver, 0);
    ASSERT_NE(sdl::ActiveWindow(), nullptr);
    EXPECT_TRUE(SetWindowIcon(*icon_));
    CloseDisplay(display_);
    EXPECT_EQ(sdl::ActiveWindow(), nullptr);
    EXPECT_FALSE(SetWindowIcon(*icon_));
  }
}

TEST_F(WindowIconTest, NothingHappensWithoutASetter) {
  InstallWindowIconSetter(nullptr);
  OPEN_OR_SKIP(GraphicsDriver::kDirectX, 0);
  EXPECT_FALSE(SetWindowIcon(*icon_));
}

}  // namespace
}  // namespace vexel::platform
