/*
 * Parses and rebuilds one settings line. Scan resets the field to its defaults and takes the first
 * line that starts with its name once spaces are removed. Set splits the rest into values, Get
 * reads a value by label, and Line writes the field back.
 */
#include "game/shell/ini_field.h"

#include <algorithm>

namespace tavik {

namespace {

std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

void TIniField::SetDefaultValues() {
  LineNumber = -1;
  for (IniValue& value : Values) value.Current = value.Default;
}

int TIniField::Scan(std::vector<std::string>& lines) {
  SetDefaultValues();
  const std::size_t count = lines.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string line = WithoutSpaces(lines[i]);
    // The name only has to match the start of the line, as a prefix.
    if (line.compare(0, Name.size(), Name) != 0) continue;
    LineNumber = static_cast<int>(i);
    // The character after the name is skipped whatever it is, so "NAME:7"
    // and "NAME=7" read alike.
    Set(line.size() > Name.size() ? line.substr(Name.size() + 1) : std::string());
    return 1;
  }
  // A field that is not hidden and finds no line claims a new empty line at the end.
  if (Hidden == 0) {
    LineNumber = static_cast<int>(lines.size());
    lines.emplace_back();
  }
  return 0;
}

void TIniField::Set(const std::string& text) {
  if (Values.empty()) return;
  std::string rest = text;
  // The first break character is the separator, and the others are changed into it: with Breaks
  // ",;", "1;2,3" becomes "1,2,3".
  if (!Breaks.empty()) {
    const char first = Breaks[0];
    for (char& c : rest) {
      if (Breaks.find(c, 1) != std::string::npos) c = first;
    }
  }
  rest = WithoutSpaces(rest);
  std::size_t index = 0;
  const auto assign = [this, &index](const std::string& part) {
    Values[index].Current = part.empty() ? Values[index].Default : part;
  };
  if (!Breaks.empty()) {
    for (std::size_t cut = rest.find(Breaks[0]); cut != std::string::npos; cut = rest.find(Breaks[0])) {
      assign(rest.substr(0, cut));
      // The last value ends the split: with two values, "1,2,3" gives "1" and "2", and "3" is
      // dropped.
      if (index + 1 == Values.size()) return;
      ++index;
      rest = rest.substr(cut + 1);
    }
  }
  assign(rest);
}

std::string TIniField::Get(const std::string& label) const {
  if (Values.empty()) return "";
  if (label.empty()) return Values.front().Current;
  for (const IniValue& value : Values) {
    if (value.Label == label) return value.Current;
  }
  return "";
}

std::string TIniField::Line(std::size_t pad_width) const {
  // For name "SOUND", pad_width 6 and values 7 and 3, this gives "SOUND  = 7, 3".
  std::string line = Name;
  if (line.size() < pad_width) line.append(pad_width - line.size(), ' ');
  line += " = ";
  for (std::size_t i = 0; i < Values.size(); ++i) {
    if (i > 0) line += ", ";
    line += Values[i].Current;
  }
  return line;
}

}  // namespace tavik
