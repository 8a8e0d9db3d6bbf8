// Delivery of what the system has for the main thread. Main thread only.
#pragma once

namespace vexel::platform {

// Emits every due timer tick, then every pending system event, through the
// emission hook chain. Every polled-input read and every event poll or wait
// calls this first.
void PollSystem();

}  // namespace vexel::platform
