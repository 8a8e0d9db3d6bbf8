// TEXTURE_FX: a texture offset that deformable images scroll or wave.
// Depends on engine/trig_tables. Main thread only.
#pragma once

#include "engine/platform/object.h"

namespace vexel {

class TEXTURE_FX : public Object {
 public:
  float u = 0;
  float v = 0;

  // Moves the offset by (du, dv) per second over the given seconds.
  void ToScroll(float du, float dv, float seconds);
  // u = amplitude x the engine cosine at the phase (in turns); v is kept.
  void ToWave(float amplitude, float phase);
};

}  // namespace vexel
