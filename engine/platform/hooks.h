// Hook chains by id. Main thread only.
//
// A hook is called with (id, data, context) and returns the data for the
// next hook; for the emission chain the data is the event being emitted and
// a hook that returns null consumes it. The flip chain runs with null data.
#pragma once

namespace vexel::platform {

struct Event;

enum HookId : int {
  kEmitEventHook = 1,
  kFlipHook = 2,
};

using HookFunction = Event* (*)(int id, Event* data, void* context);

// Puts the hook after every hook of equal or higher priority.
void AddHook(int id, HookFunction function, void* context, int priority);
// Removes the first hook with this function and context; no effect when
// there is none. Safe while the chain runs.
void RemoveHook(int id, HookFunction function, void* context);
// Calls every hook of the chain in order and returns the last result.
// A hook removed during the run is skipped; one added is not seen.
Event* RunHooks(int id, Event* data);
// Number of hooks on a chain (tests, the engine's idempotence checks).
int HookCount(int id);

}  // namespace vexel::platform
