#include "game/shell/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/platform/input_file.h"
#include "engine/platform/link_target.h"
#include "engine/platform/user_folders.h"

namespace tavik {

std::vector<std::shared_ptr<TIniField>> IniFields;
std::vector<std::string> IniLines;

namespace {

// The folder holds the player's own files, so only the player may look in.
// False, with why, when it cannot take them.
bool MakeFolder(const std::string& folder, std::string& why) {
  return folder.empty() || vexel::platform::MakePrivateFolder(folder, why);
}

// Creates a missing file empty. It never truncates one that exists but
// could not be read, so no stored settings are wiped, and it never waits
// on a FIFO.
void CreateEmptyFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (descriptor >= 0) close(descriptor);
}

// LF and a byte 0 end a line; a CR is dropped wherever it stands.
std::vector<std::string> ReadLines(const vexel::platform::Bytes& bytes) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::string line;
    while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != 0) {
      if (bytes[i] != '\r') line.push_back(static_cast<char>(bytes[i]));
      ++i;
    }
    lines.push_back(std::move(line));
    ++i;
  }
  return lines;
}

// Where a save goes: through any links to the file they name, so the
// player's link stays a link. Null, with why, when the file is there but
// could not have been written in place (not a regular file, or not
// writable), or when a link leads into a folder that is not there (a
// drive not mounted, say): a save then leaves it alone. A new file is
// private to the player; an existing one keeps its permissions.
struct SaveTarget {
  std::string path;
  mode_t mode = 0600;
};
std::optional<SaveTarget> TargetOf(const std::string& path, std::string& why) {
  const auto behind = vexel::platform::FileBehindLinks(path);
  if (!behind) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  SaveTarget target{*behind};
  if (target.path != path && !vexel::platform::FolderOfExists(target.path)) {
    why = "it links to \"" + target.path + "\", whose folder is missing";
    return std::nullopt;
  }
  struct stat info {};
  if (stat(target.path.c_str(), &info) != 0) return target;
  if (!S_ISREG(info.st_mode)) {
    why = "not a regular file";
    return std::nullopt;
  }
  if (access(target.path.c_str(), W_OK) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  target.mode = info.st_mode & 07777;
  return target;
}

// The values stay in memory, but the player should learn that the change
// they made will not be there next time.
void ReportSaveProblem(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "The settings could not be saved to \"%s\": %s.\n", path.c_str(), why.c_str());
}

// Writes the file in one step, making its folder when the first try fails.
// False, with why, when neither try wrote it.
bool Save(const std::string& folder, const SaveTarget& target, const vexel::platform::Bytes& bytes,
          std::string& why) {
  if (vexel::platform::WriteWholeFile(target.path, bytes, target.mode)) return true;
  why = std::strerror(errno);
  if (!MakeFolder(folder, why)) return false;
  if (vexel::platform::WriteWholeFile(target.path, bytes, target.mode)) return true;
  why = std::strerror(errno);
  return false;
}

std::shared_ptr<TIniField> FindField(const std::string& name) {
  for (const auto& field : IniFields) {
    if (field->Name == name) return field;
  }
  return nullptr;
}

}  // namespace

void TIni::ReadINI(const std::string& folder, const std::string& file) {
  const std::string path = folder + file;
  // A FIFO, a device or a folder in the file's place reads as no file.
  const auto bytes = vexel::platform::ReadWholeFile(path);
  if (!bytes) {
    // A folder that cannot be made was reported at start-up.
    std::string unreported;
    MakeFolder(folder, unreported);
    CreateEmptyFile(path);
    return;
  }
  IniLines = ReadLines(*bytes);
  for (const auto& field : IniFields) field->Scan(IniLines);
}

void TIni::WriteINI(const std::string& folder, const std::string& file) {
  std::size_t pad_width = 0;
  for (const auto& field : IniFields) {
    if (field->LineNumber >= 0) pad_width = std::max(pad_width, field->Name.size());
  }
  std::vector<std::string> lines = IniLines;
  for (const auto& field : IniFields) {
    if (field->LineNumber >= 0 && static_cast<std::size_t>(field->LineNumber) < lines.size()) {
      lines[static_cast<std::size_t>(field->LineNumber)] = field->Line(pad_width);
    }
  }
  vexel::platform::Bytes bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  // The new content goes in whole or not at all: a crash during the save
  // leaves the old file.
  const std::string path = folder + file;
  std::string why;
  const auto target = TargetOf(path, why);
  if (!target) {
    ReportSaveProblem(path, why);
    return;
  }
  // A save killed before its rename left its temporary file beside the
  // settings. Only one copy of the game runs, so none of them is a save
  // under way.
  vexel::platform::RemoveInterruptedWrites(target->path);
  if (!Save(folder, *target, bytes, why)) ReportSaveProblem(path, why);
}

void TIni::NewField(const std::string& name, const std::vector<std::string>& pairs, int hidden,
                    const std::string& breaks) {
  auto field = std::make_shared<TIniField>();
  field->Name = name;
  field->Breaks = breaks;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    field->Values.push_back({pairs[i], pairs[i + 1], pairs[i + 1]});
  }
  field->Hidden = hidden;
  field->Scan(IniLines);
  IniFields.push_back(std::move(field));
}

void TIni::SetField(const std::string& name, const std::string& text) {
  if (const auto field = FindField(name)) field->Set(text);
}

std::string TIni::GetValue(const std::string& key) {
  const std::size_t dot = key.find('.');
  const std::string name = dot == std::string::npos ? key : key.substr(0, dot);
  const std::string label = dot == std::string::npos ? std::string() : key.substr(dot + 1);
  const auto field = FindField(name);
  return field ? field->Get(label) : std::string();
}

void ReadIni(const std::string& folder, const std::string& file) { TIni::ReadINI(folder, file); }
void WriteIni(const std::string& folder, const std::string& file) { TIni::WriteINI(folder, file); }
void NewIniField(const std::string& name, const std::vector<std::string>& pairs, int hidden,
                 const std::string& breaks) {
  TIni::NewField(name, pairs, hidden, breaks);
}
void SetIniField(const std::string& name, const std::string& text) { TIni::SetField(name, text); }
std::string GetIniValue(const std::string& key) { return TIni::GetValue(key); }

}  // namespace tavik
