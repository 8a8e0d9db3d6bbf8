/*
 * Keeps one queue of waiting events plus the event last taken from it. Events enter through
 * PostEvent directly or through EmitEvent, which runs the emit-event hooks; a hook installed
 * lazily with priority -10000 posts what reaches it. PollEvent and WaitEvent first let the system
 * layer poll, then move the front event into the current slot and return its id, which
 * CurrentEvent exposes until the next take.
 */
#include "engine/platform/event.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "engine/platform/error.h"
#include "engine/platform/hooks.h"
#include "engine/platform/poll.h"
#include "engine/platform/service_reset.h"
#include "engine/platform/system.h"
#include "engine/platform/timer.h"

namespace vexel::platform {

namespace {

constexpr int kQueueHookPriority = -10000;
constexpr int kFirstUserEventId = 0x10000;
// Longest single system wait while no timer is due, so a blocked wait still
// notices input that arrives without waking it.
constexpr int kIdleWaitMs = 100;

struct Queue {
  std::deque<Event> waiting;
  Event current;
  bool hook_installed = false;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

Event* QueueHook(int, Event* data, void*) {
  if (data) PostEvent(*data);
  return data;
}

void EnsureQueueHook() {
  Queue& queue = TheQueue();
  if (queue.hook_installed) return;
  AddHook(kEmitEventHook, QueueHook, nullptr, kQueueHookPriority);
  queue.hook_installed = true;
}

int TakeNext() {
  Queue& queue = TheQueue();
  if (queue.waiting.empty()) return 0;
  // An empty queue leaves current untouched and returns 0.
  queue.current = std::move(queue.waiting.front());
  queue.waiting.pop_front();
  return queue.current.id;
}

}  // namespace

int AllocUserEventId() {
  static int next = kFirstUserEventId;
  // Ids count up from 0x10000, each handed out once and never reused.
  return next++;
}

void EmitEvent(const Event& event) {
  EnsureQueueHook();
  // Hooks get a copy, so the caller's event stays as it was whatever they change.
  Event copy = event;
  RunHooks(kEmitEventHook, &copy);
}

void PostEvent(const Event& event, bool update) {
  Queue& queue = TheQueue();
  if (update) {
    // With update, the first waiting event of the same id and source is refreshed in place and
    // keeps its queue position; nothing new is added.
    auto same = std::find_if(queue.waiting.begin(), queue.waiting.end(), [&](const Event& e) {
      return e.id == event.id && e.source == event.source;
    });
    if (same != queue.waiting.end()) {
      same->data = event.data;
      same->mods = event.mods;
      same->x = event.x;
      same->y = event.y;
      same->extra = event.extra;
      return;
    }
  }
  // Past kEventQueueLimit new events are dropped silently, though an update of a waiting one still
  // succeeds when the queue is full.
  if (static_cast<int>(queue.waiting.size()) >= kEventQueueLimit) return;
  queue.waiting.push_back(event);
}

int PollEvent() {
  EnsureQueueHook();
  PollSystem();
  return TakeNext();
}

int WaitEvent() {
  EnsureQueueHook();
  System& system = GetSystem();
  for (;;) {
    PollSystem();
    // A blank event counts too: it is how the loader wakes a waiting
    // launcher when it has finished.
    if (QueuedEventCount() > 0) return TakeNext();
    const std::int64_t due = NextTickDue();
    int timeout = kIdleWaitMs;
    if (due >= 0) {
      // Waits only until the next timer tick, at most 100 ms: due in 30 ms waits 30, overdue waits
      // 0, due in 500 ms waits 100.
      timeout = static_cast<int>(std::clamp<std::int64_t>(due - system.Ticks(), 0, kIdleWaitMs));
    }
    // Throws only when the system wait returns false and no timer tick is pending.
    if (!system.WaitForInput(timeout) && due < 0) {
      throw Error("WaitEvent: no event can ever arrive.");
    }
  }
}

const Event& CurrentEvent() { return TheQueue().current; }

int QueuedEventCount() { return static_cast<int>(TheQueue().waiting.size()); }

void FlushEvents() {
  // Leaves the hook installed, unlike ResetEvents, which also makes the next use install it again.
  TheQueue().waiting.clear();
  TheQueue().current = Event{};
}

namespace detail {
void ResetEvents() {
  Queue& queue = TheQueue();
  queue.waiting.clear();
  queue.current = Event{};
  queue.hook_installed = false;
}
}  // namespace detail

}  // namespace vexel::platform
