// Identity texts of the game's kinds (enemy kinds, item kinds): every kind
// gets a text of its own when it is made, and its copies keep it, so two
// records are of one kind exactly when their texts are equal.
// Depends on nothing. Main thread only.
#pragma once

#include <string>

namespace tavik {

// A text no earlier call returned.
std::string NewUID();

}  // namespace tavik
