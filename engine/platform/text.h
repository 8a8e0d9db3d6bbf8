// Single-byte text: the game's strings hold codes 0..255 (Latin-1).
// Pure functions, callable from any thread.
#pragma once

#include <string>
#include <string_view>

namespace vexel {

// Decodes UTF-8 and keeps the code points 0..255; anything beyond, and any
// malformed sequence, is dropped.
std::string Utf8ToLatin1(std::string_view utf8);
// Encodes Latin-1 bytes as UTF-8 (for the window title and the terminal).
std::string Latin1ToUtf8(std::string_view latin1);

// Case changes touch only a-z and A-Z.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

}  // namespace vexel
