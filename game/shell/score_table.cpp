#include "game/shell/score_table.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/text.h"
#include "engine/platform/text_to_int.h"
#include "engine/platform/user_folders.h"
#include "game/shell/player_files.h"
#include "online/score_service.h"

namespace tavik {

namespace {

// Does nothing when the table is there, so a failure is the file's: it
// could not take the table. The file keeps the schema's text without the
// condition.
constexpr const char* kCreateScores =
    "CREATE TABLE IF NOT EXISTS scores (id integer primary key AUTOINCREMENT, name varchar(30), score int)";
// Only the ten best rows can enter the table. Equal scores come in the
// order they were saved, so the one saved first stays above.
constexpr const char* kSelectScores = "SELECT * from scores ORDER BY score DESC, id LIMIT 10";
constexpr const char* kInsertScore = "INSERT INTO scores (id, name, score) VALUES (NULL, ?, ?)";

std::shared_ptr<TScoreData> MakeEntry(const std::string& name, int score) {
  auto entry = std::make_shared<TScoreData>();
  entry->Set(name, score);
  return entry;
}

// The table still works without its file, but the player should be able to
// learn why scores vanish or do not stay.
void ReportFileProblem(const char* failed, const std::string& file, const std::string& why) {
  std::fprintf(stderr, "The local score table could not be %s \"%s\": %s.\n", failed, file.c_str(),
               why.c_str());
}

}  // namespace

std::vector<std::shared_ptr<TScoreData>> TScoreTable::List() const {
  const std::lock_guard lock(list_lock_);
  return list_;
}

int TScoreTable::Count() const {
  const std::lock_guard lock(list_lock_);
  return static_cast<int>(list_.size());
}

void TScoreTable::Clear() {
  const std::lock_guard lock(list_lock_);
  list_.clear();
}

int TScoreTable::Check(const std::string& name, int score) const {
  Entries copy = List();
  return Place(copy, MakeEntry(name, score)) ? 1 : 0;
}

std::shared_ptr<TScoreData> TScoreTable::Add(const std::string& name, int score) {
  auto entry = MakeEntry(name, score);
  const std::lock_guard lock(list_lock_);
  return Place(list_, entry) ? entry : nullptr;
}

int TScoreTable::CompareEntries(const TScoreData& a, const TScoreData& b) { return a.Score() < b.Score() ? 1 : -1; }

bool TScoreTable::Place(Entries& list, const std::shared_ptr<TScoreData>& entry) {
  list.push_back(entry);
  // A stable sort keeps equal scores in the order they arrived, so the
  // newcomer goes below every entry with its score.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& left, const auto& right) { return CompareEntries(*right, *left) == 1; });
  while (static_cast<int>(list.size()) > MaxEntries) list.pop_back();
  return std::find(list.begin(), list.end(), entry) != list.end();
}

void TScoreTable::LoadHighScores(TScoreTable& table) { LoadHighScores(table, online::GetHighscores); }

void TScoreTable::LoadHighScores(TScoreTable& table, const HighscoreSource& source) {
  // Emptied first; the new list is made aside and put in place in one step,
  // so no reader sees it half filled.
  table.Clear();
  Entries fresh;
  if (table.Online == 1) {
    for (const auto& [name, score] : source()) Place(fresh, MakeEntry(name, vexel::TextToInt(score)));
    table.PutInPlace(std::move(fresh));
    return;
  }
  const std::lock_guard lock(table.db_lock_);
  // Like the settings store, the table makes its folder when it is gone;
  // a folder that cannot be made was reported at start-up.
  std::string unreported;
  vexel::platform::MakePrivateFolder(ScoreFolder(), unreported);
  table.DB = vexel::platform::LoadDatabase("SQLITE", ScoreDatabasePath());
  table.unmade_table_cause_.clear();
  if (table.OpenDB() == 0) {
    ReportFileProblem("read from", table.DB->File(), table.DB->OpenError());
    return;
  }
  {
    const auto create = table.ExecuteQuery(kCreateScores);
    auto rows = table.ExecuteQuery(kSelectScores);
    while (rows.NextRow()) Place(fresh, MakeEntry(rows.Text(1), rows.Int(2)));
    if (rows.Failed()) {
      // A table that could not be made (a full disk at the first start, a
      // read-only file) shows up as a missing one; why it could not be
      // made is what the player can act on. A file that cannot be read at
      // all fails both the same way.
      if (create.Failed() && create.Error() != rows.Error()) {
        table.unmade_table_cause_ = create.Error();
        ReportFileProblem("written to", table.DB->File(), create.Error());
      } else {
        ReportFileProblem("read from", table.DB->File(), rows.Error());
      }
    }
  }
  table.CloseDB();
  table.PutInPlace(std::move(fresh));
}

void TScoreTable::PutInPlace(Entries fresh) {
  const std::lock_guard lock(list_lock_);
  // A score added while the list was read stays, below the read ones with
  // its score, as a score added to the table always goes.
  for (const auto& entry : list_) Place(fresh, entry);
  list_ = std::move(fresh);
}

int TScoreTable::SaveLocalScore(const std::string& name, int score) {
  const std::lock_guard lock(db_lock_);
  if (!DB) return 0;
  if (OpenDB() == 0) {
    ReportFileProblem("saved to", DB->File(), DB->OpenError());
    return 0;
  }
  bool written = false;
  {
    const auto insert = ExecuteQuery(kInsertScore, {vexel::Lower(name), std::int64_t{score}});
    written = insert.Done();
    // Without its table the insert can only say the table is missing; why
    // it is missing is what the player can act on.
    if (!written) {
      ReportFileProblem("saved to", DB->File(),
                        unmade_table_cause_.empty() ? insert.Error()
                                                    : "the table could not be made (" + unmade_table_cause_ + ")");
    }
  }
  CloseDB();
  return written ? 1 : 0;
}

int TScoreTable::OpenDB() {
  if (!DB) return 0;
  return DB->Open() ? 1 : 0;
}

vexel::platform::DbQuery TScoreTable::ExecuteQuery(const std::string& sql,
                                                   const std::vector<vexel::platform::DbValue>& params) {
  return DB->Execute(sql, params);
}

void TScoreTable::CloseDB() {
  if (DB) DB->Close();
}

}  // namespace tavik
