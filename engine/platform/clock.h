// The platform clock. Any thread may read it; Delay blocks the caller.
#pragma once

#include <cstdint>

namespace vexel::platform {

// Milliseconds since process start plus 1,000,000, so that 0 and 1 stay
// free as markers and nothing wraps in a lifetime of play.
std::int32_t Millisecs();

// Sleeps n milliseconds; n below 0 is ignored.
void Delay(int ms);

}  // namespace vexel::platform
