// TGlobalTimer: the engine clock. Engine time is the platform's millisecond
// count minus the stalls the stall guard (Vexel2D) left out; it is read once
// per frame by UpdateTiming, and DeltaTime is that frame's length in
// seconds, by which every rate is scaled. Game code reads CurrentTime to
// time its own steps; only this clock writes CurrentTime and DeltaTime.
// Depends on engine/platform (clock, hooks). Main thread only.
#pragma once

namespace vexel::platform {
struct Event;
}

namespace vexel {

struct TGlobalTimer {
  // Engine time in ms as of the last clock read.
  static inline int CurrentTime = 0;
  // Seconds between the last two clock reads.
  static inline float DeltaTime = 0;
  // Once-a-second mark, advanced by each flip.
  static inline int NextSecond = 0;
  // Stall-guard ticks received since the last clock read.
  static inline int SuspendCount = 0;
  // Total ms left out of the engine time since the last reset.
  static inline int SuspendedTime = 0;
  // System ms at which the first of those ticks was received.
  static inline int SuspendStart = 0;

  // Engine start-up: the clock at the system time, nothing left out, the
  // once-a-second mark a second ahead, and UpdateFramerate on the flip
  // chain (once, however often this is called).
  static void Start();

  // Counts one stall-guard tick.
  static void Suspend();
  // The engine time now; settles a stall of 16 ticks or more first.
  static int GetMilliSecs();
  // Restarts the clock at the system time with nothing left out.
  static void ResetTiming();
  static void ResetFramerate();
  // The per-frame clock read.
  static void UpdateTiming();
  // Flip hook: moves the once-a-second mark. Returns null.
  static platform::Event* UpdateFramerate(int id, platform::Event* data, void* context);
};

}  // namespace vexel
