// Percent-encoding of the values pasted into the service's form bodies.
// Pure, callable from any thread.
#pragma once

#include <string>
#include <string_view>

namespace tavik::online {

// Letters, digits and "-._~" stay as they are, so every value the service
// expects goes out byte for byte; any other byte becomes %XX, so a value can
// never add or split a field.
std::string FormValue(std::string_view value);

}  // namespace tavik::online
