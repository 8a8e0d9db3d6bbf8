// The outside world as the platform services see it: a millisecond source,
// sleeping, the system's pending input, and the mouse pointer. Two
// implementations: sdl (the real game) and headless (tests, with a virtual
// clock and scripted input). Exactly one is installed at a time; the
// services below it (clock, events, timers, polled input) are shared.
// Main thread only, except Ticks, which any thread may read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/event.h"

namespace vexel::platform {

class System {
 public:
  virtual ~System() = default;

  // Milliseconds since the process (or the virtual clock) started.
  virtual std::int64_t Ticks() = 0;
  // Sleeps; headless, advances the virtual clock instead.
  virtual void Sleep(int ms) = 0;
  // Appends the system's pending input, translated to events, in order.
  virtual void PumpEvents(std::vector<Event>& out) = 0;
  // Blocks until system input may be pending or the time has passed.
  // Returns false when nothing can ever arrive (headless without script).
  virtual bool WaitForInput(int timeout_ms) = 0;
  // The pointer, in 1024x768 frame coordinates.
  virtual void MoveMouse(int x, int y) = 0;
  virtual void ShowMouse(bool visible) = 0;
  // Keeps the pointer inside the game's window while on (it is let go
  // while the window has no focus).
  virtual void GrabMouse(bool grab) = 0;
};

// Installs the implementation; the previous one is dropped. Resets nothing
// else: tests that want a clean state call ResetServices as well.
void InstallSystem(std::shared_ptr<System> system);
// The installed implementation. Throws vexel::Error when none is installed.
System& GetSystem();
bool HasSystem();

// Clears every shared service state (hooks, queue, timers, input, the last
// frame shown; user ids stay unique): for tests that start each case afresh.
void ResetServices();

}  // namespace vexel::platform
