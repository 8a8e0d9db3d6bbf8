// Events and the event queue. Main thread only.
//
// Every system event (keys, mouse, focus, terminate, timer ticks) is emitted
// through the hook chain of kEmitEventHook; the queue's own hook, at priority
// -10000, posts whatever reaches it. Waiting and polling first let the
// platform deliver due timer ticks and pending system events.
#pragma once

#include <cstdint>

#include "engine/platform/object.h"

namespace vexel::platform {

// Event ids of the system. Ids 1 and 2 are left to the engine's own events
// (the launcher's loading bar and the loader's tick); user ids come from
// AllocUserEventId and never meet them.
enum EventId : int {
  kEventNone = 0,
  kEventAppSuspend = 0x101,
  kEventAppResume = 0x102,
  kEventAppTerminate = 0x103,
  kEventKeyDown = 0x201,
  kEventKeyUp = 0x202,
  kEventKeyChar = 0x203,
  kEventKeyRepeat = 0x204,
  kEventMouseDown = 0x401,
  kEventMouseUp = 0x402,
  kEventMouseMove = 0x403,
  kEventMouseWheel = 0x404,
  kEventTimerTick = 0x801,
  kEventWindowClose = 0x4003,
  kEventWindowActivate = 0x4004,
};

struct Event {
  int id = kEventNone;
  ObjectPtr source;
  int data = 0;
  int mods = 0;
  int x = 0;
  int y = 0;
  ObjectPtr extra;
};

// The queue holds at most this many waiting events; posts beyond it are
// dropped.
inline constexpr int kEventQueueLimit = 256;

// A fresh id for a program's own events, unique for the run.
int AllocUserEventId();

// Runs the emission hook chain on a copy of the event.
void EmitEvent(const Event& event);

// Without update: appends, or drops the event when kEventQueueLimit wait.
// With update: a queued event of the same id and source takes this one's
// data, mods, x, y and extra; only when there is none is it appended.
void PostEvent(const Event& event, bool update = false);

// Delivers due ticks and system events, then takes the next queued event as
// the current one and returns its id, or 0 when the queue is empty.
int PollEvent();
// As PollEvent, but blocks until an event is queued. Headless, waiting
// advances the virtual clock to the next timer tick; with no timer and no
// scripted input it throws vexel::Error rather than hang a test.
int WaitEvent();

// The event taken by the last PollEvent or WaitEvent.
const Event& CurrentEvent();

// Number of events waiting (tests).
int QueuedEventCount();
// Empties the queue and clears the current event (tests, display reset).
void FlushEvents();

}  // namespace vexel::platform
