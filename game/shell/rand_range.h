// RandRange: the game's random choices, drawn from the platform's stand-in
// for the C runtime's generator, which SeedRandom seeds. Depends on
// engine/platform/random. Main thread only.
#pragma once

namespace tavik {

// A random integer from a to b, both included, in either order; equal
// bounds give that value. Spans wider than 32768 values reach only their
// lowest 32768 values.
int RandRange(int a, int b);

}  // namespace tavik
