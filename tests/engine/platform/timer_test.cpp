/*
 * Checks timers driven by the headless clock. A timer's period is 1000 divided by its rate, in
 * whole milliseconds, and due ticks are produced when PollSystem or PollEvent runs. Each tick
 * passes through the emit-event hook, where RecordTicks logs the clock time. SetUp installs a
 * fresh headless system into the shared clock_source, clears the log and adds the hook before
 * every test.
 */
#include "engine/platform/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/headless/headless_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/poll.h"

namespace vexel::platform {
namespace {

// These are globals because the hook is a plain function whose context argument is left null.
std::vector<std::int64_t> tick_times;
std::shared_ptr<headless::HeadlessSystem> clock_source;

// Logs the clock time of each timer tick and returns every event unchanged, so recording never
// swallows one.
Event* RecordTicks(int, Event* event, void*) {
  if (event && event->id == kEventTimerTick) tick_times.push_back(clock_source->Ticks());
  return event;
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_source = headless::InstallHeadless();
    tick_times.clear();
    AddHook(kEmitEventHook, RecordTicks, nullptr, 0);
  }
};

TEST_F(TimerTest, TicksOnWholePeriodsOfTheRate) {
  auto timer = CreateTimer(60);  // 1000 / 60 -> every 16 ms
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->PeriodMs(), 16);
  // 15 ms is one short of the 16 ms period, so no tick is due yet.
  clock_source->Advance(15);
  PollSystem();
  EXPECT_EQ(timer->Ticks(), 0);
  clock_source->Advance(1);
  PollSystem();
  EXPECT_EQ(timer->Ticks(), 1);
  clock_source->Advance(16);
  PollSystem();
  EXPECT_EQ(timer->Ticks(), 2);
}

TEST_F(TimerTest, MissedTicksArriveOneByOneAtTheNextPoll) {
  auto timer = CreateTimer(30);  // every 33 ms
  // 100 ms covers three 33 ms periods (99 ms), so one poll delivers three ticks, each passed
  // through the hook on its own.
  clock_source->Advance(100);
  PollSystem();
  EXPECT_EQ(timer->Ticks(), 3);
  EXPECT_EQ(tick_times.size(), 3u);
}

TEST_F(TimerTest, TicksOfSeveralTimersComeInTimeOrder) {
  Event fast_event;
  fast_event.id = 1001;
  Event slow_event;
  slow_event.id = 1002;
  std::vector<int> order;
  auto slow = CreateTimer(10, &slow_event);  // 100 ms
  auto fast = CreateTimer(30, &fast_event);  // 33 ms
  clock_source->Advance(200);
  while (int id = PollEvent()) {
    if (id == 1001 || id == 1002) order.push_back(id);
  }
  // Within 200 ms the fast timer is due at 33, 66, 99, 132, 165 and 198, and the slow one at 100
  // and 200. Merged by due time, that gives three fast, one slow, three fast, one slow.
  EXPECT_EQ(order, (std::vector<int>{1001, 1001, 1001, 1002, 1001, 1001, 1001, 1002}));
}

TEST_F(TimerTest, AStoppedTimerIsSilentEvenForTicksAlreadyDue) {
  auto timer = CreateTimer(100);
  clock_source->Advance(50);
  // At rate 100 the period is 10 ms, so five ticks are already due at 50 ms. Stopping discards
  // them instead of delivering them at the next poll.
  StopTimer(timer);
  PollSystem();
  EXPECT_EQ(timer->Ticks(), 0);
  EXPECT_FALSE(timer->Running());
  StopTimer(timer);  // twice is harmless
}

TEST_F(TimerTest, TheSeventeenthTimerIsNull) {
  std::vector<std::shared_ptr<Timer>> timers;
  // Fills every timer slot. One more creation gives null until stopping a timer frees a slot.
  for (int i = 0; i < kTimerLimit; ++i) {
    timers.push_back(CreateTimer(1));
    ASSERT_NE(timers.back(), nullptr);
  }
  EXPECT_EQ(CreateTimer(1), nullptr);
  StopTimer(timers.front());
  EXPECT_NE(CreateTimer(1), nullptr);
}

TEST_F(TimerTest, TickEventsCarryTheGivenEvent) {
  auto source = std::make_shared<Object>();
  Event event;
  event.id = 2;
  event.source = source;
  auto timer = CreateTimer(30, &event);
  // 34 ms passes the first 33 ms period, so the queue holds one tick carrying the given event's id
  // and source.
  clock_source->Advance(34);
  ASSERT_EQ(PollEvent(), 2);
  EXPECT_EQ(CurrentEvent().source, source);
}

}  // namespace
}  // namespace vexel::platform
