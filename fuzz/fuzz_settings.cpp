// The settings file on any bytes: the game's settings declared, the file
// read and applied as at start-up, then saved twice; the two saves match.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/shell/ini.h"
#include "game/shell/settings.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavik;
  IniFields.clear();
  IniLines.clear();
  tavik::fuzz::ScratchFile(kSettingsFile, data, size);
  const std::string folder = tavik::fuzz::ScratchFolder().string() + "/";
  DeclareSettings();
  ReadIni(folder, kSettingsFile);
  ApplySettings();
  CheckStoredName();
  ReadVolumeLevels();
  WriteIni(folder, "first.ini");
  WriteIni(folder, "second.ini");
  if (Contents(folder + "first.ini") != Contents(folder + "second.ini")) std::abort();
  return 0;
}
