// Loading the local top ten from a score file of many rows, as the idle
// reload does on the main thread: the table's own load, which reads only
// the ten best rows, beside a load that reads every row into the table,
// the way the load read them before (2 million rows took 7.3 s there).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/data/db_connection.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"

namespace {

// A score file of `rows` rows in a data folder of the benchmark's own,
// made once per size; scores repeat so that ties are many.
void MakeScoreFile(int rows) {
  static int made = 0;
  if (made == rows) return;
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "tavik-score-bench";
  std::filesystem::remove_all(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::filesystem::create_directories(tavik::ScoreFolder());
  auto db = vexel::platform::LoadDatabase("SQLITE", tavik::ScoreDatabasePath());
  db->Open();
  db->Execute("CREATE TABLE scores (id integer primary key AUTOINCREMENT, name varchar(30), score int)");
  db->Execute("BEGIN");
  for (int i = 0; i < rows; ++i) {
    db->Execute("INSERT INTO scores (name, score) VALUES (?, ?)",
                {std::string("player") + std::to_string(i % 1000), std::int64_t{(i * 7919) % 100000}});
  }
  db->Execute("COMMIT");
  made = rows;
}

void LoadTopTen(benchmark::State& state) {
  MakeScoreFile(static_cast<int>(state.range(0)));
  tavik::TScoreTable table;
  for (auto _ : state) {
    tavik::TScoreTable::LoadHighScores(table);
    benchmark::DoNotOptimize(table.Count());
  }
}

void LoadEveryRow(benchmark::State& state) {
  MakeScoreFile(static_cast<int>(state.range(0)));
  tavik::TScoreTable table;
  for (auto _ : state) {
    table.Clear();
    auto db = vexel::platform::LoadDatabase("SQLITE", tavik::ScoreDatabasePath());
    db->Open();
    auto rows = db->Execute("SELECT * from scores ORDER BY score DESC");
    while (rows.NextRow()) table.Add(rows.Text(1), rows.Int(2));
    benchmark::DoNotOptimize(table.Count());
  }
}

// Each file is made once, for the pair that reads it.
BENCHMARK(LoadEveryRow)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadTopTen)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadEveryRow)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LoadTopTen)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
