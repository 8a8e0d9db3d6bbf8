// The message of the vexel::Error an action raises, for tests that compare
// error texts across a table of cases. Test threads only.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/error.h"

namespace vexel::testing {

// The error's message; "(no error)" when the action raises none. Errors of
// other types pass through.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace vexel::testing
