/*
 * Builds a repeatable engine state on the headless platform and steps frames through it. The
 * constructor installs the headless system, refills the trig tables, and clears drawing state,
 * things and layers, then creates layers and starts the global timer. Each Frame advances the
 * virtual clock, polls the system, updates and draws every layer, and runs the flip hooks.
 */
#include "tests/support/frame_driver.h"

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/hooks.h"
#include "engine/platform/poll.h"
#include "engine/scene/thing.h"
#include "engine/scene/trig_tables.h"

namespace vexel::testing {

FrameDriver::FrameDriver() : system_(platform::headless::InstallHeadless()) {
  FillTrigTables();
  platform::ResetDrawingState();
  ThingList().Clear();
  LayerIndex.clear();
  CurrentLayer.reset();
  LayerAlpha = 1;
  LayerX = 0;
  LayerY = 0;
  tLAYER::New();
  TGlobalTimer::Start();
}

void FrameDriver::Frame(int ms) {
  system_->Advance(ms);
  platform::PollSystem();
  tLAYER::UpdateAll();
  tLAYER::DrawAll();
  platform::RunHooks(platform::kFlipHook, nullptr);
}

void FrameDriver::Frames(int count, int ms) {
  for (int i = 0; i < count; ++i) Frame(ms);
}

}  // namespace vexel::testing
