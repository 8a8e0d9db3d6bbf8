// Offset kinds: SHAKE, RUMBLE, WAVE and ORBIT. They move the draw position
// away from the position; the offsets they leave stay when they end.
#include <algorithm>
#include <cmath>

#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/effects/orbit_fx.h"
#include "engine/platform/numbers.h"
#include "engine/platform/random.h"
#include "engine/scene/thing.h"
#include "engine/scene/trig_tables.h"

namespace vexel {

bool StepShake(tTHING& thing, tTHING_FX& record) {
  const float s = TGlobalTimer::DeltaTime * record.a;
  thing._OffsetX += TableCos(record.b) * s;
  thing._OffsetY += TableSin(record.b) * s;
  if (thing._OffsetX * thing._OffsetX + thing._OffsetY * thing._OffsetY > record.e) {
    // A new heading toward a random point of the square of half-side c.
    const float rx = static_cast<float>(platform::Rnd(-record.c, record.c));
    const float ry = static_cast<float>(platform::Rnd(-record.c, record.c));
    record.b = tTHING::WrapAngle(static_cast<float>(ATan2Deg(ry - thing._OffsetY, rx - thing._OffsetX)));
  }
  return true;
}

bool StepRumble(tTHING& thing, tTHING_FX& record) {
  thing._OffsetX = static_cast<float>(platform::Rand(Trunc(-record.c), Trunc(record.c)));
  thing._OffsetY = static_cast<float>(platform::Rand(Trunc(-record.c), Trunc(record.c)));
  record.c = std::max(0.0f, record.c - TGlobalTimer::DeltaTime * record.a);
  return true;
}

bool StepWave(tTHING& thing, tTHING_FX& record) {
  const float dt = TGlobalTimer::DeltaTime;
  record.e = std::fmod(record.e + dt * record.b, 1.0f);
  record.f = std::fmod(record.f + dt * record.d, 1.0f);
  thing._OffsetX = CosTable[TrigIndex(record.e * 3600.0f)] * record.a;
  thing._OffsetY = CosTable[TrigIndex(record.f * 3600.0f)] * record.c;
  if (record.relative != 0) tTHING::GetRelative(thing._OffsetX, thing._OffsetY, thing._Angle);
  return true;
}

bool StepOrbit(tTHING& thing, tTHING_FX& record) {
  record.b = tTHING::WrapAngle(record.b + record.a * TGlobalTimer::DeltaTime);
  const int preset = Trunc(record.d);
  // Only presets 0 to 9 exist; any other number orbits on the circle.
  const int row = (preset >= 0 && preset < kOrbitPresets) ? preset : 0;
  const int index = TrigIndex(record.b * 10.0f);
  thing._OffsetX = OrbitCosTable()[row][index] * record.c;
  thing._OffsetY = OrbitSinTable()[row][index] * record.c;
  return true;
}

}  // namespace vexel
