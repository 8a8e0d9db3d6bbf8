#include "game/shell/ini.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/user_folders.h"

namespace tavik {

std::vector<std::shared_ptr<TIniField>> IniFields;
std::vector<std::string> IniLines;

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

// The folder holds the player's own files, so only the player may look in.
void MakeFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::string ignored;
  vexel::platform::MakePrivateFolder(folder, ignored);
}

// LF and a byte 0 end a line; a CR is dropped wherever it stands.
std::vector<std::string> ReadLines(std::FILE* file) {
  std::vector<std::string> lines;
  int c = std::fgetc(file);
  while (c != EOF) {
    std::string line;
    while (c != EOF && c != '\n' && c != 0) {
      if (c != '\r') line.push_back(static_cast<char>(c));
      c = std::fgetc(file);
    }
    lines.push_back(std::move(line));
    if (c != EOF) c = std::fgetc(file);
  }
  return lines;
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
  File in = OpenFile(path, "rb");
  if (!in) {
    MakeFolder(folder);
    // Appending creates a missing file and never truncates one that exists
    // but could not be read, so no stored settings are wiped.
    OpenFile(path, "ab");
    return;
  }
  IniLines = ReadLines(in.get());
  in.reset();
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
  const std::string path = folder + file;
  File out = OpenFile(path, "wb");
  if (!out) {
    MakeFolder(folder);
    out = OpenFile(path, "wb");
    if (!out) return;
  }
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), out.get());
    std::fwrite("\r\n", 1, 2, out.get());
  }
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
