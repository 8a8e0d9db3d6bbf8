// ORBIT_FX: the ten closed orbit curves of the ORBIT effect (superformula
// presets 0 to 9; preset 0 is the unit circle), as sine and cosine tables of
// 3601 entries per preset, one per tenth of a degree. Built once per run.
// Depends on engine/platform/numbers. Main thread only.
#pragma once

#include <array>

#include "engine/platform/object.h"
#include "engine/scene/trig_tables.h"

namespace vexel {

inline constexpr int kOrbitPresets = 10;

using OrbitTable = std::array<std::array<float, kTrigTableSize>, kOrbitPresets>;

class ORBIT_FX : public Object {
 public:
  // Builds the orbit tables when they are still empty.
  ORBIT_FX();
};

// The orbit tables [preset][angle x 10], built on the first call.
const OrbitTable& OrbitSinTable();
const OrbitTable& OrbitCosTable();

}  // namespace vexel
