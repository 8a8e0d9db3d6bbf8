// Internal: each service's reset, called by ResetServices only.
#pragma once

namespace vexel::platform::detail {
void ResetHooks();
void ResetEvents();
void ResetTimers();
void ResetInput();
}  // namespace vexel::platform::detail
