/*
 * Tests the launcher menu's animated loading bar. SetLoadingBar builds a list of frames, each a
 * copy of the pattern shifted further sideways with the overlay blended on top. StartBar adds a
 * hook on the emit-event hook point and a timer; on each tick the frame advances and the bar
 * panel's width follows the loader's progress. StopBar or Close removes the hook and timer again.
 * Tests move time through the headless system's clock and drain the queue so the menu's tick
 * events are delivered, then read back menu fields and window pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/launcher/gui_menu.h"
#include "engine/resources/loader.h"
#include "engine/platform/hooks.h"
#include "tests/engine/launcher/launcher_fixture.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

// A pattern whose pixel tells its column: blue = column, green = row.
platform::PixmapPtr ColumnPattern(int width, int height) {
  // Each pixel holds its row in the green byte and its column in the blue byte. Rows and columns
  // stay distinct only while both are below 256.
  platform::PixmapPtr p = platform::CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p->WritePixel(x, y, 0xff000000u | static_cast<std::uint32_t>(y << 8 | x));
    }
  }
  return p;
}

class LoadingBarTest : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    menu_ = MakeMenu();
  }
  // Moves the clock on and lets the main thread dispatch, as the
  // launcher's wait does.
  void Advance(int ms) {
    // Moving the clock alone delivers nothing. The drain polls until the queue is empty, which is
    // the point where queued timer and loader events get dispatched.
    system_->Advance(ms);
    Drain();
  }
  // StartBar adds one hook here and StopBar or Close removes it. Tests therefore compare against a
  // count taken before starting.
  int BarHooks() const { return platform::HookCount(platform::kEmitEventHook); }

  GUIMenuPtr menu_;
};

TEST_F(LoadingBarTest, FramesAreThePatternShiftedStepByStepAcrossTheBarWidth) {
  // Only the pattern's top 6 rows are used.
  const platform::PixmapPtr overlay = platform::CreatePixmap(150, 6);
  // The overlay's only visible pixel, in row 0. Row 5 is read for the shifted pattern so the
  // overlay never touches it.
  overlay->WritePixel(5, 0, 0xffffffffu);
  menu_->SetLoadingBar(30, 40, 150, 6, ColumnPattern(64, 10), overlay, 8);

  ASSERT_EQ(menu_->LoadingPixmaps.size(), 8u);
  EXPECT_EQ(menu_->BarWidth, 150);
  EXPECT_EQ(menu_->BarOffsetY, 40);
  for (int i = 0; i < 8; ++i) {
    const platform::PixmapPtr& frame = menu_->LoadingPixmaps[i];
    ASSERT_EQ(frame->Width(), 150);
    ASSERT_EQ(frame->Height(), 6);
    // Frame i is shifted by (i + 1) × step, so even frame 0 is already moved by 8. For example, at
    // i = 0 and x = 100: 100 % 64 = 36, then (36 − 8 + 128) % 64 = 28. Adding 128 keeps the value
    // positive before the modulo.
    const int shift = (i + 1) * 8;
    for (int x : {0, 63, 64, 100, 149}) {
      const std::uint32_t column = static_cast<std::uint32_t>(((x % 64) - shift + 128) % 64);
      EXPECT_EQ(frame->ReadPixel(x, 5), 0xff000000u | 5u << 8 | column) << i << " at " << x;
    }
    // An opaque white overlay pixel over the pattern gives 255 × 255 >> 8 = 254 in each channel.
    EXPECT_EQ(frame->ReadPixel(5, 0), 0xfffefefeu) << "the overlay blended on top";
  }
  const platform::GadgetPtr& bar = menu_->BarPanel;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Parent(), menu_->Panel);
  // The panel starts at the given position and height with zero width, since nothing has been
  // loaded yet.
  EXPECT_EQ(std::vector<int>({bar->X(), bar->Y(), bar->Width(), bar->Height()}),
            std::vector<int>({30, 40, 0, 6}));
  EXPECT_EQ(menu_->LoadingBackground->ReadPixel(0, 0), 0xff404040u);
  EXPECT_NE(menu_->LoadingBackground, menu_->Background) << "a copy";
}

TEST_F(LoadingBarTest, AStepThatNeverComesRoundGivesAStillBar) {
  // A step of 0 gives no frames, so ticking has nothing to advance through.
  menu_->SetLoadingBar(0, 0, 10, 4, ColumnPattern(6, 4), nullptr, 0);
  EXPECT_TRUE(menu_->LoadingPixmaps.empty());
  menu_->StartBar(20);
  Advance(120);
  EXPECT_EQ(menu_->BarFrame, 0);
  EXPECT_EQ(menu_->BarPanel->Width(), 0);
}

TEST_F(LoadingBarTest, TheBarFollowsTheLoadersProgressAndAdvancesAFramePerTick) {
  testing::TempFolder folder;
  TLoader::ToLoad("GAME", folder.Write("data.bin", testing::NoiseBytes(25000, 7)));
  menu_->SetLoadingBar(0, 200, 300, 8, ColumnPattern(16, 8), nullptr, 4);
  menu_->ShowTabber("LOADING");
  const int hooks = BarHooks();
  // The second call returns 0 and adds no second hook.
  EXPECT_EQ(menu_->StartBar(20), 1);
  EXPECT_EQ(menu_->StartBar(20), 0) << "already running";
  EXPECT_EQ(BarHooks(), hooks + 1);
  TLoader::LoadAll("GAME", true);

  // The loader reads a chunk every 33 ms; the bar ticks every 50 ms.
  struct Step {
    int to_ms, frame, width;
  };
  // The width changes only on the bar's 50 ms ticks. The chunks read at 66 ms and 99 ms therefore
  // show up at the 100 ms tick, and 300 × 0.4096 = 122.88 is cut to 122.
  const std::vector<Step> steps = {
      {49, 0, 0},
      {50, 1, 122},   // 300 x 0.4096
      {99, 1, 122},
      {100, 2, 300},  // the third chunk at 99 ms completes the file
      {150, 3, 300},
      {200, 0, 300},  // four frames, round again
  };
  int now = 0;
  for (const Step& step : steps) {
    Advance(step.to_ms - now);
    now = step.to_ms;
    EXPECT_EQ(menu_->BarFrame, step.frame) << now;
    EXPECT_EQ(menu_->BarPanel->Width(), step.width) << now;
  }
  // After 200 ms the frame index has wrapped back to 0, so the window at the bar's origin shows
  // frame 0's first pixel.
  const std::uint32_t shown = toolkit_->Screen(*menu_->Window)->ReadPixel(0, 200);
  EXPECT_EQ(shown, menu_->LoadingPixmaps[0]->ReadPixel(0, 0)) << "the window shows the frame";

  // StopBar clears the timer and the hook and returns 1. Once stopped, it returns 0.
  EXPECT_EQ(menu_->StopBar(), 1);
  EXPECT_EQ(menu_->BarTimer, nullptr);
  EXPECT_EQ(BarHooks(), hooks);
  Advance(200);
  EXPECT_EQ(menu_->BarFrame, 0) << "stopped";
  EXPECT_EQ(menu_->StopBar(), 0);
}

TEST_F(LoadingBarTest, TheHookConsumesMenuEventsAndPassesOthersOn) {
  menu_->SetLoadingBar(0, 0, 10, 4, ColumnPattern(8, 4), nullptr, 4);
  menu_->StartBar(20);
  struct Case {
    int id;
    bool from_menu;
    bool reaches_queue;
    int frame_after;
  };
  // Events whose source is the menu are swallowed whatever their id, but only the loading-bar id
  // advances the frame, from 0 to 1. Events with no source pass through to the queue, and the
  // frame stays at 1 from then on.
  const std::vector<Case> cases = {
      {kLoadingBarEventId, true, false, 1},
      {0x1234, true, false, 1},
      {kLoadingBarEventId, false, true, 1},
      {platform::kEventMouseMove, false, true, 1},
  };
  for (const Case& c : cases) {
    platform::Event event;
    event.id = c.id;
    if (c.from_menu) event.source = menu_;
    platform::EmitEvent(event);
    EXPECT_EQ(platform::QueuedEventCount() > 0, c.reaches_queue) << std::hex << c.id;
    EXPECT_EQ(menu_->BarFrame, c.frame_after);
    // Empties the queue so the next case's queued-event count starts at zero.
    Drain();
  }
}

TEST_F(LoadingBarTest, CloseStopsTheBarAndFreesItsPanel) {
  menu_->SetLoadingBar(0, 0, 10, 4, ColumnPattern(8, 4), nullptr, 4);
  const int hooks = BarHooks();
  menu_->StartBar(20);
  const platform::GadgetPtr bar = menu_->BarPanel;
  menu_->Close();
  EXPECT_EQ(BarHooks(), hooks);
  EXPECT_TRUE(bar->Freed());
  // Lets time pass after closing, so a leftover timer would still try to tick the closed menu.
  Advance(200);
}

}  // namespace
}  // namespace vexel
