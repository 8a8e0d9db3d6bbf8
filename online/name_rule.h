// The score service's rule for player names. Pure, callable from any thread.
#pragma once

#include <string_view>

namespace tavik::online {

// True when the name has 1 to 20 characters, each one of
// "abcdefghijklmnopqrstuvwxyz0123456789.-" (upper case is rejected).
bool ValidateName(std::string_view name);

}  // namespace tavik::online
