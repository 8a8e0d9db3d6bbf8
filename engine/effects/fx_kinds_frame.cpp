// The frame kind, ANIMATION: NORMAL, REVERSE and PINGPONG at b frames per
// second.
#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "engine/scene/thing.h"

namespace vexel {

bool StepAnimation(tTHING& thing, tTHING_FX& record) {
  const float last = static_cast<float>(thing._FrameCount - 1);
  const float step = record.b * TGlobalTimer::DeltaTime;
  switch (Trunc(record.a)) {
    case 1:
      thing._Frame += step;
      // The excess is dropped: the loop starts again at frame 0.
      if (thing._Frame >= thing._FrameCount) thing._Frame = 0;
      break;
    case 2:
      thing._Frame += step;
      if (thing._Frame < 0) thing._Frame = last;
      break;
    case 3: {
      const float speed = record.b;
      thing._Frame += step;
      if (thing._Frame >= thing._FrameCount) {
        record.b = -record.b;
        thing._Frame = last;
      }
      if (thing._Frame < 0) {
        record.b = -speed;
        thing._Frame = 0;
      }
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace vexel
