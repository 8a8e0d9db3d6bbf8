/*
 * Keeps every running timer in one shared list, works out due ticks from each timer's next due
 * time and period, and emits them as events in due order. TimerAccess lets these free functions
 * write a timer's private counters.
 */
#include "engine/platform/timer.h"

#include <algorithm>
#include <vector>

#include "engine/platform/service_reset.h"
#include "engine/platform/system.h"

namespace vexel::platform {

struct TimerAccess {
  static std::int64_t& NextDue(Timer& t) { return t.next_due_; }
  static int& TickCount(Timer& t) { return t.ticks_; }
  static bool& IsRunning(Timer& t) { return t.running_; }
  static Event TickEvent(const std::shared_ptr<Timer>& t) {
    if (t->has_event_) return t->event_;
    Event tick;
    tick.id = kEventTimerTick;
    tick.source = t;
    tick.data = t->ticks_;
    return tick;
  }
};

namespace {
std::vector<std::shared_ptr<Timer>>& Running() {
  static std::vector<std::shared_ptr<Timer>> timers;
  return timers;
}
}  // namespace

std::shared_ptr<Timer> CreateTimer(double hertz, const Event* event) {
  if (!(hertz > 0) || static_cast<int>(Running().size()) >= kTimerLimit) return nullptr;
  auto timer = std::shared_ptr<Timer>(new Timer());
  // The period is whole milliseconds, rounded down and at least 1: 60 Hz gives 16 ms, and 3000 Hz
  // would give 0, so it is raised to 1.
  timer->period_ms_ = std::max(1, static_cast<int>(1000.0 / hertz));
  timer->next_due_ = GetSystem().Ticks() + timer->period_ms_;
  if (event) {
    timer->has_event_ = true;
    timer->event_ = *event;
  }
  Running().push_back(timer);
  return timer;
}

void StopTimer(const std::shared_ptr<Timer>& timer) {
  if (!timer || !timer->running_) return;
  timer->running_ = false;
  auto& timers = Running();
  timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

void EmitDueTicks(std::int64_t now) {
  // Each pass takes the one earliest due tick across all timers. Ticks from different timers
  // therefore come in time order, and a timer three periods behind emits three events. The list is
  // scanned again after each EmitEvent, so any change made to it meanwhile is seen.
  for (;;) {
    std::shared_ptr<Timer> earliest;
    for (const auto& timer : Running()) {
      if (TimerAccess::NextDue(*timer) > now) continue;
      if (!earliest || TimerAccess::NextDue(*timer) < TimerAccess::NextDue(*earliest)) {
        earliest = timer;
      }
    }
    if (!earliest) return;
    TimerAccess::NextDue(*earliest) += earliest->PeriodMs();
    TimerAccess::TickCount(*earliest) += 1;
    EmitEvent(TimerAccess::TickEvent(earliest));
  }
}

std::int64_t NextTickDue() {
  std::int64_t due = -1;
  for (const auto& timer : Running()) {
    const std::int64_t next = TimerAccess::NextDue(*timer);
    if (due < 0 || next < due) due = next;
  }
  return due;
}

namespace detail {
void ResetTimers() {
  // With the flags cleared, a later StopTimer on a dropped timer does nothing.
  for (const auto& timer : Running()) TimerAccess::IsRunning(*timer) = false;
  Running().clear();
}
}  // namespace detail

}  // namespace vexel::platform
