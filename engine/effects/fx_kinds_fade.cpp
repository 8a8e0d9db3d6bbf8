// Scale and alpha kinds: SCALE and SMOOTHBLINK (triangle waves between two
// values) and ALPHAFADE.
#include <cmath>

#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

// Advances the wave's phase f (kept in the record) by the frame and returns
// its position: 0 to 1 over e seconds, back to 0 over the next e. A wave
// without a half period stays at its first value.
float Triangle(tTHING_FX& record) {
  if (!(record.e > 0)) return 0;
  record.f += TGlobalTimer::DeltaTime / record.e;
  if (record.f < 1) return record.f;
  if (record.f < 2) return 2 - record.f;
  record.f = std::fmod(record.f, 2.0f);
  return record.f;
}

}  // namespace

bool StepScale(tTHING& thing, tTHING_FX& record) {
  const float v = Triangle(record);
  thing._ScaleX = record.a + record.c * v;
  thing._ScaleY = record.b + record.d * v;
  return true;
}

bool StepSmoothBlink(tTHING& thing, tTHING_FX& record) {
  thing._Alpha = record.a + record.b * Triangle(record);
  return true;
}

bool StepAlphaFade(tTHING& thing, tTHING_FX& record) {
  // The rate comes from the alpha at the first step, not at the start call.
  if (record.a == -255) {
    record.a = thing._Alpha;
    if (record.stop != record.start) {
      record.c = 1000.0f * (record.b - record.a) / static_cast<float>(record.stop - record.start);
    }
  }
  // A fade without a duration has no rate: it is at its target at once.
  if (TGlobalTimer::CurrentTime > record.stop || record.stop == record.start) {
    thing._Alpha = record.b;
  } else {
    thing._Alpha += record.c * TGlobalTimer::DeltaTime;
  }
  return true;
}

}  // namespace vexel
