/*
 * Tests the engine clock against a headless platform clock: UpdateTiming counts the time since the
 * last reset or read, but leaves out a stretch when 16 or more stall-guard ticks were consumed in
 * between. Vexel2D::EnableCheckFreeze installs the guard as a timer plus an event hook. During
 * PollSystem its ticks reach CheckEvents and raise SuspendCount, which UpdateTiming reads and sets
 * back to 0. Each test runs through a FrameDriver, whose system sets or advances the ticks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/global_timer.h"
#include "engine/platform/hooks.h"
#include "engine/platform/poll.h"
#include "engine/platform/timer.h"
#include "engine/scene/text_object.h"
#include "engine/drawing/vexel2d.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

// The platform clock reads its ticks plus this.
constexpr int kBase = 1000000;

// One clock read, in platform ticks without kBase: reset at reset_at, optionally poll the guard's
// ticks at received_at, then read at read_at and expect current, the time left out and the delta
// in seconds.
struct ClockCase {
  const char* name;
  int reset_at;
  // Guard ticks, all received together at received_at (0: none).
  int ticks;
  int received_at;
  int read_at;
  int current;  // engine time after the read, without kBase
  int left_out;
  float delta;
};

class ClockReadTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockReadTest, LeavesOutStallsOfSixteenTicksOrMore) {
  const ClockCase& c = GetParam();
  testing::FrameDriver driver;
  auto& system = driver.System();
  if (c.ticks > 0) {
    // The guard ticks every 16 ms from its start; without a poll in between
    // its ticks pile up and arrive together at the next poll.
    system.SetTicks(c.received_at - 16 * c.ticks);
    Vexel2D::EnableCheckFreeze();
  }
  system.SetTicks(c.reset_at);
  TGlobalTimer::ResetTiming();
  EXPECT_EQ(TGlobalTimer::DeltaTime, 0.0f);
  if (c.ticks > 0) {
    system.SetTicks(c.received_at);
    platform::PollSystem();
    EXPECT_EQ(TGlobalTimer::SuspendCount, c.ticks);
  }
  system.SetTicks(c.read_at);
  // With 16 or more ticks only reset_at to received_at counts and the rest up to the read is left
  // out. SixteenTicks keeps 0.1 s and leaves out 1400 - 1100 = 300, while 15 or fewer ticks leave
  // nothing out.
  TGlobalTimer::UpdateTiming();
  EXPECT_EQ(TGlobalTimer::CurrentTime, kBase + c.current);
  EXPECT_EQ(TGlobalTimer::SuspendedTime, c.left_out);
  EXPECT_FLOAT_EQ(TGlobalTimer::DeltaTime, c.delta);
  EXPECT_EQ(TGlobalTimer::SuspendCount, 0);
  Vexel2D::DisableCheckFreeze();
}

INSTANTIATE_TEST_SUITE_P(EngineClock, ClockReadTest,
                         ::testing::Values(ClockCase{"NoStall", 500, 0, 0, 900, 900, 0, 0.4f},
                                           ClockCase{"TwentyTicks", 1000, 20, 1000, 1400, 1000, 400, 0.0f},
                                           ClockCase{"SixteenTicks", 1000, 16, 1100, 1400, 1100, 300, 0.1f},
                                           ClockCase{"FifteenTicks", 1000, 15, 1000, 1400, 1400, 0, 0.4f},
                                           ClockCase{"TenTicks", 1000, 10, 1000, 1400, 1400, 0, 0.4f}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(EngineClock, TheCountStartsAgainAtEveryRead) {
  testing::FrameDriver driver;
  // Twenty suspends in all would pass 16, but the read in between sets the count back to 0, so the
  // whole 300 ms counts.
  for (int i = 0; i < 10; ++i) TGlobalTimer::Suspend();
  TGlobalTimer::UpdateTiming();
  for (int i = 0; i < 10; ++i) TGlobalTimer::Suspend();
  driver.System().Advance(300);
  TGlobalTimer::UpdateTiming();
  EXPECT_EQ(TGlobalTimer::SuspendedTime, 0);
  EXPECT_FLOAT_EQ(TGlobalTimer::DeltaTime, 0.3f);
}

TEST(EngineClock, FramesReadTheClockOnceEachAndFlipsMoveTheSecondMark) {
  testing::FrameDriver driver;
  const int second = TGlobalTimer::NextSecond;
  EXPECT_EQ(second, TGlobalTimer::CurrentTime + 1000);
  driver.Frame(20);
  EXPECT_FLOAT_EQ(TGlobalTimer::DeltaTime, 0.02f);
  driver.Frames(50, 20);  // 1020 ms in all
  // After 1020 ms the mark must sit a full second past the latest frame. So it is set from the
  // frame's time when passed, not pushed on by a fixed 1000.
  EXPECT_EQ(TGlobalTimer::NextSecond, TGlobalTimer::CurrentTime + 1000);
}

class StallGuardTest : public ::testing::Test {
 protected:
  testing::FrameDriver driver;
  void TearDown() override { Vexel2D::DisableCheckFreeze(); }
};

TEST_F(StallGuardTest, EnablingTwiceMakesOneTimerAndOneHook) {
  const int hooks = platform::HookCount(platform::kEmitEventHook);
  Vexel2D::EnableCheckFreeze();
  EXPECT_EQ(platform::HookCount(platform::kEmitEventHook), hooks + 1);
  Vexel2D::EnableCheckFreeze();
  EXPECT_EQ(platform::HookCount(platform::kEmitEventHook), hooks + 1);
  TGlobalTimer::UpdateTiming();
  driver.System().Advance(160);
  platform::PollSystem();
  // 160 ms at one tick per 16 ms gives the 10 counted ticks.
  EXPECT_EQ(TGlobalTimer::SuspendCount, 10);

  const int hooks_on = platform::HookCount(platform::kEmitEventHook);
  Vexel2D::DisableCheckFreeze();
  EXPECT_EQ(platform::HookCount(platform::kEmitEventHook), hooks_on - 1);
  driver.System().Advance(160);
  platform::PollSystem();
  // No UpdateTiming ran since, so the count would have grown had any tick still been consumed
  // after the disable.
  EXPECT_EQ(TGlobalTimer::SuspendCount, 10);
  EXPECT_FALSE(Vexel2D::CheckingFreeze());
}

TEST_F(StallGuardTest, OnlyTheGuardsOwnTickIsConsumed) {
  const platform::Event& tick = Vexel2D::FreezeTick();
  platform::Event own = tick;
  platform::Event other_source = tick;
  other_source.source = std::make_shared<TextObject>("Vexel2D");
  platform::Event other_id = tick;
  other_id.id = tick.id + 1;
  platform::Event timer_tick;
  timer_tick.id = platform::kEventTimerTick;
  timer_tick.source = tick.source;

  TGlobalTimer::SuspendCount = 0;
  EXPECT_EQ(Vexel2D::CheckEvents(platform::kEmitEventHook, &own, nullptr), nullptr);
  EXPECT_EQ(TGlobalTimer::SuspendCount, 1);
  for (platform::Event* passing : {&other_source, &other_id, &timer_tick}) {
    // A look-alike source, another id, or a plain timer-tick id from the guard's own source all
    // come back unchanged and uncounted.
    EXPECT_EQ(Vexel2D::CheckEvents(platform::kEmitEventHook, passing, nullptr), passing);
  }
  EXPECT_EQ(Vexel2D::CheckEvents(platform::kEmitEventHook, nullptr, nullptr), nullptr);
  EXPECT_EQ(TGlobalTimer::SuspendCount, 1);
}

TEST_F(StallGuardTest, GuardTicksNeverReachTheQueueButOtherEventsDo) {
  Vexel2D::EnableCheckFreeze();
  auto other = platform::CreateTimer(60);
  driver.System().Advance(32);
  platform::PollSystem();
  EXPECT_EQ(platform::QueuedEventCount(), 2);
  // Two guard ticks, at 16 and 32 ms, are counted.
  EXPECT_EQ(TGlobalTimer::SuspendCount, 2);
  platform::StopTimer(other);
}

}  // namespace
}  // namespace vexel
