// The settings store: one program-wide list of declared fields and the lines
// of the settings file as last read. Fields are declared with defaults, the
// file is read once, values are asked for and changed by name, and the file
// is written back with each field's line regenerated in place and every
// other line kept exactly as it was read. The file is handled as single
// bytes. Depends on ini_field.h. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/ini_field.h"

namespace tavik {

// The declared fields, in declaration order.
extern std::vector<std::shared_ptr<TIniField>> IniFields;
// The file's lines as last read, plus one empty line for each field that
// claimed a line the file did not have.
extern std::vector<std::string> IniLines;

struct TIni {
  // Reads folder + file into IniLines and lets every field find its line;
  // fields without one get new lines at the end, in declaration order. A
  // file that cannot be read (missing, unreadable, or not a regular file
  // such as a FIFO, which is never waited on) is created empty when missing
  // (its folder too, with mode 0700) and the fields keep their lines and
  // values.
  static void ReadINI(const std::string& folder, const std::string& file);
  // Writes IniLines to folder + file with CR LF line ends, each field that
  // has a line writing its regenerated form there. The new bytes replace
  // the file in one step, so a crash or a kill during the save leaves the
  // old file or the new one, and the temporary files that killed saves of
  // the file left beside it are removed first. When the file cannot be
  // written (it is not a regular file, is not writable, its folder cannot
  // be made, or the disk is full), the old file stays as it was and one
  // line on standard error names the file and says why.
  static void WriteINI(const std::string& folder, const std::string& file);
  // Declares a field: pairs holds label, default, label, default ... The
  // field looks for its line in IniLines at once.
  static void NewField(const std::string& name, const std::vector<std::string>& pairs, int hidden,
                       const std::string& breaks);
  // Sets the first field of that name from text; no effect without one.
  static void SetField(const std::string& name, const std::string& text);
  // "NAME" gives the field's first value, "NAME.LABEL" its value with that
  // label; "" when the field or the label does not exist.
  static std::string GetValue(const std::string& key);
};

void ReadIni(const std::string& folder, const std::string& file);
void WriteIni(const std::string& folder, const std::string& file);
void NewIniField(const std::string& name, const std::vector<std::string>& pairs, int hidden, const std::string& breaks);
void SetIniField(const std::string& name, const std::string& text);
std::string GetIniValue(const std::string& key);

}  // namespace tavik
