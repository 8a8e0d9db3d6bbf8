#include <gtest/gtest.h>

#include "engine/platform/event.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/timer.h"

namespace vexel::platform {
namespace {

struct Ticks {
  std::shared_ptr<Timer> timer;
  int seen = 0;
};

// Eats the timer's ticks, as the loading bar's hook does, and on the third
// one posts a blank event, as the loader does when it has finished.
Event* EatTicks(int, Event* event, void* context) {
  auto* ticks = static_cast<Ticks*>(context);
  if (!event || event->source != ticks->timer) return event;
  if (++ticks->seen == 3) PostEvent(Event{});
  return nullptr;
}

TEST(WaitEventWakeTest, ABlankEventEndsTheWaitWhileEveryTickIsConsumed) {
  headless::InstallHeadless();
  FlushEvents();
  Ticks ticks;
  ticks.timer = CreateTimer(20);
  AddHook(kEmitEventHook, EatTicks, &ticks, 100);
  EXPECT_EQ(WaitEvent(), kEventNone);
  EXPECT_EQ(ticks.seen, 3);
  EXPECT_EQ(QueuedEventCount(), 0);
  RemoveHook(kEmitEventHook, EatTicks, &ticks);
  StopTimer(ticks.timer);
}

}  // namespace
}  // namespace vexel::platform
