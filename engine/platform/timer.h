// Periodic timers. Main thread only.
//
// A timer ticks every whole 1000/hertz ms from its creation. Ticks are
// worked out from the clock whenever the main thread polls (PollSystem), and
// each due tick is emitted as its own event, oldest first, so ticks missed
// while the thread was busy arrive one by one at the next poll.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/event.h"
#include "engine/platform/object.h"

namespace vexel::platform {

inline constexpr int kTimerLimit = 16;

class Timer : public Object {
 public:
  int PeriodMs() const { return period_ms_; }
  // Ticks emitted so far.
  int Ticks() const { return ticks_; }
  bool Running() const { return running_; }

 private:
  friend std::shared_ptr<Timer> CreateTimer(double, const Event*);
  friend void StopTimer(const std::shared_ptr<Timer>&);
  friend struct TimerAccess;

  int period_ms_ = 0;
  std::int64_t next_due_ = 0;
  int ticks_ = 0;
  bool running_ = true;
  bool has_event_ = false;
  Event event_;
};

// Starts a timer. Each tick emits a copy of the given event, or, without
// one, a kEventTimerTick whose source is the timer and data the tick count.
// Returns null when kTimerLimit timers run or hertz is not positive.
std::shared_ptr<Timer> CreateTimer(double hertz, const Event* event = nullptr);

// A stopped timer emits nothing more, not even ticks already due.
void StopTimer(const std::shared_ptr<Timer>& timer);

// Emits every tick due by now (platform ticks). Called by PollSystem.
void EmitDueTicks(std::int64_t now);
// Platform ticks of the next due tick of any running timer, or -1.
std::int64_t NextTickDue();

}  // namespace vexel::platform
