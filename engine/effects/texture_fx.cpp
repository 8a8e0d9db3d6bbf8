/*
 * Moves a texture offset: ToScroll adds velocity times time to u and v, while ToWave sets u alone.
 */
#include "engine/effects/texture_fx.h"

#include "engine/scene/trig_tables.h"

namespace vexel {

void TEXTURE_FX::ToScroll(float du, float dv, float seconds) {
  u += du * seconds;
  v += dv * seconds;
}

void TEXTURE_FX::ToWave(float amplitude, float phase) { u = amplitude * CosTable[TrigIndex(phase * 3600.0f)]; }

}  // namespace vexel
