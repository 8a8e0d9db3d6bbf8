/*
 * Keeps the one installed System in a function-local shared pointer that the accessors read, and
 * clears the shared services so a test case can start afresh.
 */
#include "engine/platform/system.h"

#include "engine/platform/error.h"
#include "engine/platform/service_reset.h"

namespace vexel::platform {

namespace {
std::shared_ptr<System>& Installed() {
  static std::shared_ptr<System> system;
  return system;
}
}  // namespace

void InstallSystem(std::shared_ptr<System> system) { Installed() = std::move(system); }

System& GetSystem() {
  // Throws rather than returning a reference to nothing.
  if (!Installed()) throw Error("No platform system installed.");
  return *Installed();
}

bool HasSystem() { return Installed() != nullptr; }

void ResetServices() {
  detail::ResetHooks();
  detail::ResetEvents();
  detail::ResetTimers();
  detail::ResetInput();
  detail::ResetFrameShown();
}

}  // namespace vexel::platform
