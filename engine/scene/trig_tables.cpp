/*
 * Fills the shared sine and cosine tables in tenth-degree steps and reads them by angle. Any float
 * position is mapped to an index inside the tables.
 */
#include "engine/scene/trig_tables.h"

#include <cmath>

#include "engine/platform/numbers.h"

namespace vexel {

std::array<float, kTrigTableSize> SinTable{};
std::array<float, kTrigTableSize> CosTable{};

void FillTrigTables() {
  for (int i = 0; i < kTrigTableSize; ++i) {
    SinTable[i] = static_cast<float>(SinDeg(i * 0.1));
    CosTable[i] = static_cast<float>(CosDeg(i * 0.1));
  }
}

int TrigIndex(float tenths) {
  if (!std::isfinite(tenths)) return 0;
  const int index = Trunc(tenths);
  if (index >= 0 && index < kTrigTableSize) return index;
  // Wrapping is modulo 3600, so a full turn maps onto entry 0. For example, index 3605 gives 5,
  // and -5 gives -5 + 3600 = 3595.
  const int wrapped = index % (kTrigTableSize - 1);
  return wrapped < 0 ? wrapped + kTrigTableSize - 1 : wrapped;
}

float TableSin(float degrees) { return SinTable[TrigIndex(degrees * 10.0f)]; }
float TableCos(float degrees) { return CosTable[TrigIndex(degrees * 10.0f)]; }

}  // namespace vexel
