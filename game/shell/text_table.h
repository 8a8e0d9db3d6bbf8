// The game's texts: every shown text passes through GetText, which maps a
// message key to the display text of the current language. Long texts are
// looked up by short keys; any other key is its own display text. In the
// texts "|" breaks a line for the story and banner layouts and a carriage
// return breaks a line inside the bitmap font. Depends on nothing but
// engine/platform/text.h. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace tavik {

// Language names, upper case, and the index of the current one.
extern std::vector<std::string> LanguageList;
extern int LanguageIndex;

// The text of key in the current language; key itself when the table has
// no entry for it (keys compare by character code, case counting).
std::string GetText(const std::string& key);
// Makes the language with this name (compared in upper case) current; an
// unknown name changes nothing.
void SetLanguage(const std::string& name);
// Moves to the next language of the list, wrapping round.
void NextLanguage();

}  // namespace tavik
