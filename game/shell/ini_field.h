// One setting of the settings file: its name, its break characters and its
// values, and how it finds and parses its own line. Depends on nothing but
// the standard library. Main thread only, like the whole settings store.
#pragma once

#include <string>
#include <vector>

namespace tavik {

// One value of a setting: the label that selects it, its current text and
// the default that an empty part of the line falls back to.
struct IniValue {
  std::string Label;
  std::string Current;
  std::string Default;
};

class TIniField {
 public:
  std::string Name;
  // The first character separates values; each of the others counts as it.
  std::string Breaks = ",;*x-_/\\";
  std::vector<IniValue> Values;
  // A hidden field never adds a line of its own to the file.
  int Hidden = 1;
  // Index of the field's line in the file's lines; -1 when it has none.
  int LineNumber = -1;

  void SetDefaultValues();
  // Finds the field's line: the first line that, with every space removed,
  // begins with Name. Without one, a field that is not hidden claims a new
  // empty line at the end of lines. Returns 1 when a line matched, else 0.
  int Scan(std::vector<std::string>& lines);
  // Splits text at the break characters (spaces removed) into the values in
  // order; an empty part means the default, text past the last value is
  // dropped, values after the last part keep what they hold.
  void Set(const std::string& text);
  // The current value with this label; the first value for an empty label;
  // "" when no value has the label.
  std::string Get(const std::string& label) const;
  // The line this field writes: Name padded with spaces to pad_width, " = "
  // and the current values joined by ", ".
  std::string Line(std::size_t pad_width) const;
};

}  // namespace tavik
