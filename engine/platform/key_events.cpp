/*
 * Appends engine events for key presses and typed text to a caller's vector, in the order they
 * happen; typed text is converted to Latin-1 and becomes one character event per byte.
 */
#include "engine/platform/key_events.h"

#include "engine/platform/input.h"
#include "engine/platform/text.h"

namespace vexel::platform {

void AppendKeyDown(std::vector<Event>& out, int code, bool repeat) {
  Event key;
  key.id = repeat ? kEventKeyRepeat : kEventKeyDown;
  key.data = code;
  out.push_back(key);
  if (code == kKeyBackspace || code == kKeyTab || code == kKeyEnter || code == kKeyEscape) {
    Event typed;
    typed.id = kEventKeyChar;
    typed.data = code;
    out.push_back(typed);
  }
}

void AppendKeyUp(std::vector<Event>& out, int code) {
  Event key;
  key.id = kEventKeyUp;
  key.data = code;
  out.push_back(key);
}

void AppendTypedText(std::vector<Event>& out, const char* utf8) {
  for (const char c : Utf8ToLatin1(utf8)) {
    Event typed;
    typed.id = kEventKeyChar;
    // The cast through unsigned char keeps Latin-1 characters above 127 as codes 128 to 255
    // instead of negative values.
    typed.data = static_cast<unsigned char>(c);
    out.push_back(typed);
  }
}

}  // namespace vexel::platform
