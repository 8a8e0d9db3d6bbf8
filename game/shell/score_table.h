// A top-ten table of named scores: the online one, filled from the score
// service's top list, or the local one, kept in the SQLite file "Tavik!.db"
// in the player's data folder (player_files.h). Entries are kept highest first; a new score
// enters a full table only when it beats the tenth, and goes below every
// entry with its score. Depends on the platform's database layer, the
// online client's top list and TScoreData.
//
// Any thread: the list is touched only under the table's list lock, and the
// database connection only under its own lock, taken before the list lock
// wherever both are needed. Nothing here raises an error; failures show in
// the results and in an empty table, and a local file that cannot be read
// or saved to also gives one line on standard error naming it and why.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/data/db_connection.h"
#include "engine/platform/object.h"
#include "game/shell/score_data.h"
#include "online/service_replies.h"

namespace tavik {

inline constexpr const char* kLocalScoreFile = "Tavik!.db";

// The declared size of the scores table's name column; the game itself
// saves names of at most 20 characters.
inline constexpr std::size_t kNameColumnSize = 30;

class TScoreTable : public vexel::Object {
 public:
  static constexpr int MaxEntries = 10;
  // 1 for the online table, 0 for the local one; set by its maker.
  int Online = 0;

  // The entries, highest score first, as they stand now.
  std::vector<std::shared_ptr<TScoreData>> List() const;
  int Count() const;

  void Clear();
  // 1 when an entry with this score would stay in the table, else 0; the
  // table is not changed.
  int Check(const std::string& name, int score) const;
  // Places the entry; returns it when it stayed in the table, else null.
  std::shared_ptr<TScoreData> Add(const std::string& name, int score);
  // 1 when a's score is lower than b's, else -1: the sort takes the
  // right-hand entry first only for a strictly higher score.
  static int CompareEntries(const TScoreData& a, const TScoreData& b);

  // The service's top list as (name, score text) pairs, in reply order.
  using HighscoreSource = std::function<online::Highscores()>;
  // Refills the table: the online one from source (the score service unless
  // another is given), the local one from the player's "Tavik!.db", where
  // the table of scores is made when missing. The table is emptied first and
  // then gets the whole new list at once, so a reader sees it empty or full,
  // never half filled; scores added meanwhile are kept. A service that gives
  // nothing, or a file that cannot be opened, leaves the table empty.
  static void LoadHighScores(TScoreTable& table);
  static void LoadHighScores(TScoreTable& table, const HighscoreSource& source);

  // The local save: inserts one row of the name lower-cased and the score
  // into the connection the last local load made. 1 only when the database
  // reports the row written; 0 when the file cannot be opened, is
  // read-only or stays locked, when the last load could not make the table,
  // and when no local load has run yet.
  int SaveLocalScore(const std::string& name, int score);

 private:
  using Entries = std::vector<std::shared_ptr<TScoreData>>;

  // Appends entry, sorts and drops what falls past MaxEntries; true when
  // entry is still in the list.
  static bool Place(Entries& list, const std::shared_ptr<TScoreData>& entry);
  // Under the list lock: the list becomes fresh, with the entries added
  // since the reload emptied it placed after fresh's own.
  void PutInPlace(Entries fresh);

  // Callers hold db_lock_.
  int OpenDB();
  vexel::platform::DbQuery ExecuteQuery(const std::string& sql,
                                        const std::vector<vexel::platform::DbValue>& params = {});
  void CloseDB();

  mutable std::mutex list_lock_;
  Entries list_;
  std::mutex db_lock_;
  std::unique_ptr<vexel::platform::DbConnection> DB;
  // Under db_lock_: why the last local load could not make the table of
  // scores; "" when it is there.
  std::string unmade_table_cause_;
};

}  // namespace tavik
