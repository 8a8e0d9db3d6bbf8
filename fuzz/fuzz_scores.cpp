// The local score table on any database bytes: loaded, then a score saved.
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "game/shell/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavik;
  // The table keeps its file in the working directory.
  static const bool moved = [] {
    std::filesystem::current_path(tavik::fuzz::ScratchFolder());
    return true;
  }();
  (void)moved;
  std::filesystem::remove_all(tavik::fuzz::ScratchFolder() / kLocalScoreFile);
  tavik::fuzz::ScratchFile(kLocalScoreFile, data, size);
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  table.SaveLocalScore("fuzz", 1234);
  return 0;
}
