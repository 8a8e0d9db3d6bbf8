/*
 * Times one effect record against the engine clock. Start and stop come from delays and durations.
 * Pausing records the clock, and resuming slides start and stop forward by the paused span.
 */
#include "engine/scene/thing_fx.h"

#include "engine/scene/global_timer.h"

namespace vexel {

FxPtr tTHING_FX::Copy() const { return std::make_shared<tTHING_FX>(*this); }

int tTHING_FX::SetStart(int delay) const { return TGlobalTimer::CurrentTime + delay; }

int tTHING_FX::SetStop(int duration) const {
  if (duration == -1) return kForever;
  return start + duration;
}

void tTHING_FX::ToPause() {
  if (pause == 0) pause = TGlobalTimer::CurrentTime;
}

void tTHING_FX::ToResume() {
  if (pause == 0) return;
  const int paused = TGlobalTimer::CurrentTime - pause;
  start += paused;
  // A kForever stop is left alone, so it never becomes a reachable time.
  if (stop != kForever) stop += paused;
  pause = 0;
}

int tTHING_FX::Terminated() const { return stop < TGlobalTimer::CurrentTime ? 1 : 0; }

}  // namespace vexel
