// Visibility, blend and removal kinds: BLINK, CHANGEBLEND and the one-shot
// actions AUTOREMOVE, AUTOSHOW, AUTOHIDE and AUTORESUME.
#include <cmath>
#include <memory>

#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "engine/scene/text_object.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

// The time left over after a phase of the given length; a phase of no
// length leaves nothing over.
float Remainder(float time, float length) { return length > 0 ? std::fmod(time, length) : 0.0f; }

}  // namespace

bool StepBlink(tTHING& thing, tTHING_FX& record) {
  record.f += TGlobalTimer::DeltaTime;
  if (thing._Visible != 0) {
    if (record.f > record.a) {
      record.f = Remainder(record.f, record.a);
      thing._Visible = 0;
    }
  } else if (record.f > record.b) {
    record.f = Remainder(record.f, record.b);
    thing._Visible = 1;
  }
  return true;
}

bool StepChangeBlend(tTHING& thing, tTHING_FX& record) {
  thing._Blend = Trunc(record.a);
  return true;
}

bool StepAutoAction(tTHING& thing, tTHING_FX& record) {
  switch (Trunc(record.a)) {
    case 0:
      thing.Remove();
      return false;
    case 1:
      thing._Visible = 1;
      break;
    case 2:
      thing._Visible = 0;
      break;
    case 3: {
      const auto kind =
          record.o.empty() ? nullptr : std::dynamic_pointer_cast<TextObject>(record.o[0]);
      thing.Fx_Resume(kind ? kind->Text() : std::string());
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace vexel
