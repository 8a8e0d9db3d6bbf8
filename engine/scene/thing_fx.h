// tTHING_FX: one running timed effect of a scene object. Its kind is named
// by mode; a to f, relative and o are the kind's parameters (filled by the
// object's Fx_ starters, stepped by the object's Fx_UpdateAll). Times are
// engine milliseconds (TGlobalTimer). Depends on engine/global_timer.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/live_count.h"
#include "engine/platform/object.h"

namespace vexel {

class tTHING_FX;
using FxPtr = std::shared_ptr<tTHING_FX>;

class tTHING_FX : public Object, public LiveCount<tTHING_FX> {
 public:
  // A stop time that never comes.
  static constexpr int kForever = 0x7fffffff;

  // Engine time from which it steps.
  int start = 0;
  // Engine time after which it is removed.
  int stop = 0;
  // 0 while running, else the engine time at which it was paused.
  int pause = 0;
  // Kind name, upper case.
  std::string mode;
  int relative = 0;
  float a = 0;
  float b = 0;
  float c = 0;
  float d = 0;
  float e = 0;
  float f = 0;
  // Auxiliary objects: a target entity, a COLOR_FX or EASING_FX, a kind
  // name (TextObject).
  std::vector<ObjectPtr> o;

  // A new record with every field copied; the auxiliary objects are shared.
  FxPtr Copy() const;
  // Engine time + delay.
  int SetStart(int delay) const;
  // kForever for a duration of -1, else start + duration.
  int SetStop(int duration) const;
  // Pauses at the engine time; a paused record keeps its first pause time.
  void ToPause();
  // Shifts start, and stop unless it is kForever, by the time paused; no
  // effect on a running record.
  void ToResume();
  // 1 when stop lies before the engine time, else 0.
  int Terminated() const;
};

}  // namespace vexel
