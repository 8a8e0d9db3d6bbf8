// The game's text-to-integer conversion, used wherever a stored or received
// text becomes a number (settings levels, score texts). Pure; any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexel {

// Reads an integer the way the game's stored texts expect: leading white
// space, then an optional sign, then an optional "$" (base 16) or "%"
// (base 2) prefix, then digits up to the first character that is not one.
// Text without a digit gives 0. Values beyond 32 bits saturate rather than
// wrap, so a huge score never reads as a negative one.
std::int32_t TextToInt(std::string_view text);

}  // namespace vexel
