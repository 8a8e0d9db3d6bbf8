// Opening and reopening the game display: the window mode, what survives a
// display change and what is made again, the icon, and the active-window
// test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

#include "engine/engine_module.h"
#include "engine/scene/entity.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/input.h"
#include "engine/platform/png.h"
#include "engine/platform/window_icon.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/window_helpers.h"
#include "tests/engine/drawing/backend_fixture.h"
#include "tests/support/temp_folder.h"

namespace vexel::testing {
namespace {

// Fixture for the display tests: each test runs against the headless system and headless display.
// SetUp and TearDown put every hook a test may replace back to empty, so one test's callbacks
// never fire in the next.
class GraphicsTest : public ::testing::Test {
 protected:
  // The headless system is installed first and its handle kept in system_, so a test can change
  // window focus later. Drawing state is reset and the driver chosen before any test calls
  // Graphics.
  void SetUp() override {
    system_ = platform::headless::InstallHeadless();
    platform::headless::InstallHeadlessDisplay();
    InitEngineModule();
    platform::ResetDrawingState();
    SetDriver("DirectX");
  }
  // Closes the backend first, then clears the texture hooks and the icon setter that tests assign.
  void TearDown() override {
    CloseBackend();
    Vexel2D::ReleaseTextures = nullptr;
    Vexel2D::RebuildTextures = nullptr;
    platform::InstallWindowIconSetter(nullptr);
  }

  // Handle to the headless system; the active-window test uses it to take focus away and give it
  // back.
  std::shared_ptr<platform::headless::HeadlessSystem> system_;
};

// Each Graphics call reads the current SetWindowed setting. Reopening under "FULLSCREEN" gives a
// full-screen display that still has the requested 32-bit depth and 60 Hz.
TEST_F(GraphicsTest, WindowedModeChoosesWindowOrFullScreen) {
  SetWindowed("Windowed");
  Vexel2D::Graphics(1024, 768, 32, 60, 0);
  ASSERT_NE(CurrentDisplay, nullptr);
  EXPECT_TRUE(CurrentDisplay->Windowed());
  SetWindowed("FULLSCREEN");
  Vexel2D::Graphics(1024, 768, 32, 60, 0);
  EXPECT_FALSE(CurrentDisplay->Windowed());
  EXPECT_EQ(CurrentDisplay->Depth(), 32);
  EXPECT_EQ(CurrentDisplay->Hertz(), 60);
}

// Events of one reopening, in order.
std::vector<std::string>& Steps() {
  // The texture hooks are given lambdas without captures, so they record into this function-local
  // vector. Each use clears it first.
  static std::vector<std::string> steps;
  return steps;
}

// A second Graphics call replaces the display. Textures are released while the old display is
// still open, and rebuilt only once the new one exists and blend mode 2 is set. Entities keep
// their layers, and a loaded image still draws its own colour afterwards.
TEST_F(GraphicsTest, ReopeningKeepsTheSceneAndRemakesTextures) {
  Vexel2D::Graphics(1024, 768, 32, 60, 0);
  const platform::DisplayPtr first = CurrentDisplay;
  const EntityPtr entity = tENTITY::New();
  entity->AttachToLayer(4);
  auto pixmap = platform::CreatePixmap(4, 4);
  pixmap->Clear(0xff20c040u);
  auto image = platform::LoadImage(pixmap, 0);
  image->SetHandle(0, 0);
  // The image has a texture frame before the reopening, so there is something to release and
  // rebuild.
  ASSERT_NE(image->Frame(0), nullptr);

  Steps().clear();
  Vexel2D::ReleaseTextures = [] {
    Steps().push_back(platform::CurrentDisplay() != nullptr ? "release, display open"
                                                            : "release, no display");
  };
  Vexel2D::RebuildTextures = [] {
    // The rebuild counts as in order only if it sees an open display and ActiveBlend set to 2 at
    // that moment.
    Steps().push_back(platform::CurrentDisplay() != nullptr && ActiveBlend == 2
                          ? "rebuild, new display in mode 2"
                          : "rebuild, out of order");
  };
  Vexel2D::Graphics(1024, 768, 32, 60, 0);

  EXPECT_EQ(Steps(), (std::vector<std::string>{"release, display open",
                                               "rebuild, new display in mode 2"}));
  EXPECT_NE(CurrentDisplay, first);
  EXPECT_TRUE(std::static_pointer_cast<platform::headless::HeadlessDisplay>(first)->IsClosed());
  // Once Graphics returns, the blend has moved on to 3, so mode 2 held only during the rebuild.
  EXPECT_EQ(ActiveBlend, 3);
  EXPECT_EQ(entity->_Layer.lock(), tLAYER::Get(4));
  EXPECT_EQ(tLAYER::Get(4)->GetFirst(), entity);
  platform::ClearScreen();
  // With handle (0, 0), the 4 x 4 image drawn at (10, 10) covers (11, 11). Reading back exactly
  // 0xff20c040 shows the rebuilt texture still holds its pixels.
  SetBlend(2);
  platform::DrawImage(*image, 10, 10);
  EXPECT_EQ(platform::GrabFrame()->ReadPixel(11, 11), 0xff20c040u);
}

// The first Graphics call runs in an empty folder, so the setter is not called. The second runs
// after a 48 x 48 PNG is saved there under kWindowIconFile, and the setter then receives a picture
// 48 wide.
TEST_F(GraphicsTest, TheIconComesFromTheProgramFolder) {
  // Static, so the lambda without captures can record each icon width passed to the setter.
  static std::vector<int> sizes;
  sizes.clear();
  platform::InstallWindowIconSetter([](const platform::Pixmap& icon) {
    sizes.push_back(icon.Width());
    return true;
  });
  TempFolder folder;
  char previous[4096];
  // The working directory is saved here and restored at the end, so later tests do not run inside
  // the temporary folder.
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  Vexel2D::Graphics(1024, 768, 32, 60, 0);
  auto icon = platform::CreatePixmap(48, 48);
  icon->Clear(0xff808080u);
  ASSERT_TRUE(platform::SavePixmapPng(*icon, kWindowIconFile));
  SetWindowed("WINDOWED");
  Vexel2D::Graphics(1024, 768, 32, 60, 0);
  ASSERT_EQ(chdir(previous), 0);
  // No file, no icon; then the file's picture on the window.
  EXPECT_EQ(sizes, std::vector<int>{48});
}

// IsWindowActive is 0 until a display is open. After that it follows the headless system's focus.
TEST_F(GraphicsTest, TheWindowIsActiveWhileOpenAndFocused) {
  EXPECT_EQ(IsWindowActive(), 0);
  Vexel2D::Graphics(1024, 768, 32, 60, 0);
  EXPECT_EQ(IsWindowActive(), 1);
  system_->SetFocus(false);
  EXPECT_EQ(IsWindowActive(), 0);
  system_->SetFocus(true);
  EXPECT_EQ(IsWindowActive(), 1);
  TWindowInfo info;
  // cbSize is set before the call and checked unchanged after it. cr and cb come back as the open
  // display's 1024 x 768.
  info.cbSize = 60;
  GetActiveWindowInfo(info);
  EXPECT_EQ(info.cbSize, 60);
  EXPECT_EQ(info.cr, 1024);
  EXPECT_EQ(info.cb, 768);
}

}  // namespace
}  // namespace vexel::testing
