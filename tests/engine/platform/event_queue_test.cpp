/*
 * Tests the event queue on a new headless system. It covers posting with update, the limit on
 * waiting events, events reaching the queue through the emit-event hooks, user event ids, and
 * WaitEvent driving a timer. PollEvent returns the next id, or 0 when the queue is empty, and
 * CurrentEvent then shows that event's fields.
 */
#include <gtest/gtest.h>

#include "engine/platform/error.h"
#include "engine/platform/event.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/timer.h"

namespace vexel::platform {
namespace {

class EventQueueTest : public ::testing::Test {
 protected:
  // Each test gets a new headless system, so nothing queued or hooked by an earlier test remains.
  void SetUp() override { system = headless::InstallHeadless(); }
  std::shared_ptr<headless::HeadlessSystem> system;
};

Event Make(int id, ObjectPtr source, int data) {
  Event event;
  event.id = id;
  event.source = std::move(source);
  event.data = data;
  return event;
}

TEST_F(EventQueueTest, PostWithUpdateOverwritesTheQueuedEventOfSameIdAndSource) {
  auto a = std::make_shared<Object>();
  auto b = std::make_shared<Object>();
  PostEvent(Make(7, a, 1));
  PostEvent(Make(7, b, 2));
  Event update = Make(7, a, 3);
  update.x = 40;
  update.y = 50;
  update.mods = 4;
  // With update set, the queued event with id 7 from source a is replaced where it stands. It
  // stays first but takes data 3, x, y and mods from the update, and b's event is left alone.
  PostEvent(update, true);
  PostEvent(Make(8, a, 9), true);  // nothing of id 8 queued: appended

  ASSERT_EQ(QueuedEventCount(), 3);
  ASSERT_EQ(PollEvent(), 7);
  EXPECT_EQ(CurrentEvent().source, a);
  EXPECT_EQ(CurrentEvent().data, 3);
  EXPECT_EQ(CurrentEvent().x, 40);
  EXPECT_EQ(CurrentEvent().y, 50);
  EXPECT_EQ(CurrentEvent().mods, 4);
  ASSERT_EQ(PollEvent(), 7);
  EXPECT_EQ(CurrentEvent().data, 2);
  ASSERT_EQ(PollEvent(), 8);
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(EventQueueTest, PostsBeyond256WaitingAreDropped) {
  // Posts 0..255 are kept and 256..299 dropped, so the oldest events survive in order.
  for (int i = 0; i < 300; ++i) PostEvent(Make(5, nullptr, i));
  EXPECT_EQ(QueuedEventCount(), kEventQueueLimit);
  for (int i = 0; i < kEventQueueLimit; ++i) {
    ASSERT_EQ(PollEvent(), 5);
    EXPECT_EQ(CurrentEvent().data, i);
  }
  EXPECT_EQ(PollEvent(), 0);
}

TEST_F(EventQueueTest, EmittedEventsReachTheQueueThroughTheHookChain) {
  // One tap gives a key-down followed by a key-up, both carrying the key code in data.
  system->TapKey(80);
  EXPECT_EQ(PollEvent(), kEventKeyDown);
  EXPECT_EQ(CurrentEvent().data, 80);
  EXPECT_EQ(PollEvent(), kEventKeyUp);
  EXPECT_EQ(PollEvent(), 0);
}

Event* Swallow(int, Event*, void*) { return nullptr; }

TEST_F(EventQueueTest, AHookAboveTheQueueCanConsumeAnEvent) {
  // Swallow returns null, so the event ends before it reaches the queue.
  AddHook(kEmitEventHook, Swallow, nullptr, 0);
  EmitEvent(Make(9, nullptr, 0));
  EXPECT_EQ(QueuedEventCount(), 0);
}

TEST_F(EventQueueTest, UserEventIdsNeverMeetTheFixedOnes) {
  for (int i = 0; i < 100; ++i) {
    const int id = AllocUserEventId();
    EXPECT_NE(id, 1);
    EXPECT_NE(id, 2);
    EXPECT_GT(id, 0x4004);
  }
  EXPECT_NE(AllocUserEventId(), AllocUserEventId());
}

TEST_F(EventQueueTest, WaitAdvancesTheVirtualClockToTheNextTick) {
  // The headless clock is virtual. WaitEvent moves it straight to the first tick, 100 ms at 10
  // ticks a second.
  auto timer = CreateTimer(10);  // every 100 ms
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(WaitEvent(), kEventTimerTick);
  EXPECT_EQ(system->Ticks(), 100);
  EXPECT_EQ(CurrentEvent().source, timer);
}

TEST_F(EventQueueTest, WaitWithNothingThatCanArriveFails) {
  // Nothing could post an event, so waiting would never end, and WaitEvent throws Error instead.
  EXPECT_THROW(WaitEvent(), Error);
}

}  // namespace
}  // namespace vexel::platform
