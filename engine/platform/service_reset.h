// Internal: each service's reset, called by ResetServices only.
#pragma once

namespace vexel::platform::detail {
void ResetHooks();
void ResetEvents();
void ResetTimers();
void ResetInput();
void ResetFrameShown();
}  // namespace vexel::platform::detail
