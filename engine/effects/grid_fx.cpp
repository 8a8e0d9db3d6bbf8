#include "engine/effects/grid_fx.h"

#include <cmath>
#include <memory>

#include "engine/scene/global_timer.h"

namespace vexel {

FxPtr NewGridFx(float kind, float amplitude, float waves, float speed) {
  auto record = std::make_shared<tTHING_FX>();
  record->a = kind;
  record->b = amplitude;
  record->c = waves;
  record->d = speed;
  return record;
}

bool StepGridFx(tTHING_FX& record, DEFORM_FX& grid) {
  if (record.a != kGridFxRipple && record.a != kGridFxDisturb) return false;
  // The phase lives in the record, so that it carries on from frame to
  // frame.
  record.f = std::fmod(record.f + TGlobalTimer::DeltaTime * record.d, 1.0f);
  if (record.a == kGridFxRipple) {
    grid.ToRipple(record.b, record.c, record.f);
  } else {
    grid.ToDisturb(record.b, record.c, record.f);
  }
  return true;
}

}  // namespace vexel
