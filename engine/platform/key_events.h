// How a key press becomes events, the same for every system: the key event,
// and for Backspace, Tab, Enter and Escape also a typed character, so that
// the typed queue carries them.
#pragma once

#include <vector>

#include "engine/platform/event.h"

namespace vexel::platform {

void AppendKeyDown(std::vector<Event>& out, int code, bool repeat);
void AppendKeyUp(std::vector<Event>& out, int code);
// One kEventKeyChar per Latin-1 character of the UTF-8 text.
void AppendTypedText(std::vector<Event>& out, const char* utf8);

}  // namespace vexel::platform
