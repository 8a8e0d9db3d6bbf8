// The engine's sine and cosine tables: 3601 entries each, one per tenth of
// a degree from 0 to 360 inclusive, read by every rotation of the scene
// objects and their effects. Empty (all 0) until the first graphics driver
// start-up fills them. Depends on engine/platform/numbers. Main thread only.
#pragma once

#include <array>

namespace vexel {

inline constexpr int kTrigTableSize = 3601;

extern std::array<float, kTrigTableSize> SinTable;
extern std::array<float, kTrigTableSize> CosTable;

// Fills both tables; later calls recompute the same values.
void FillTrigTables();

// The index of a position given in tenths of a degree, truncated toward
// zero. A position outside 0 to 3600 is wrapped into one turn first, so
// every position reads a valid entry; NaN and infinities read entry 0.
int TrigIndex(float tenths);

// The table entries at the angle in degrees x 10, truncated and wrapped.
float TableSin(float degrees);
float TableCos(float degrees);

}  // namespace vexel
