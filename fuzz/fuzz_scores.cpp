// The local score table on any database bytes: loaded, then a score saved.
// The table keeps its file in the player's data folder, so the harness
// points that folder at its scratch folder and puts the input there: the
// bytes the table reads are the fuzzer's, and no player's file is touched.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavik;
  static const bool pointed = [] {
    setenv("XDG_DATA_HOME", (tavik::fuzz::ScratchFolder() / "data").c_str(), 1);
    return true;
  }();
  (void)pointed;
  // A journal left by the last input would be rolled into this one.
  const std::filesystem::path folder = ScoreFolder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(ScoreDatabasePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  table.SaveLocalScore("fuzz", 1234);
  return 0;
}
