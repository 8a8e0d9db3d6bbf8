// The frame's walk over a scene object's effects.
#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/error.h"
#include "engine/scene/thing.h"

namespace vexel {

void tTHING::Fx_UpdateAll() {
  // A step may remove this object from every list that holds it.
  const auto keep = weak_from_this().lock();
  bool removed = false;
  _EffectList.ForEach([&](const FxPtr& record) {
    if (TGlobalTimer::CurrentTime < record->start || record->pause != 0) return true;
    const int stop = record->stop;
    const FxStep step = FindFxStep(record->mode);
    if (!step) throw Error("unknown effect");
    if (!step(*this, *record)) {
      removed = true;
      return false;
    }
    if (TGlobalTimer::CurrentTime > stop) _EffectList.Remove(record);
    return true;
  });
  if (removed) return;
  _Xend = _X + _OffsetX;
  _Yend = _Y + _OffsetY;
}

}  // namespace vexel
