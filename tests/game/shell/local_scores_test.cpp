/*
 * Tests the local score table kept in the player's SQLite file: each test loads and saves through
 * TScoreTable and checks the file's rows with the sqlite3 client. A save returns 1 when it
 * succeeds and 0 when it fails, and a load fills the table in memory, emptying it when the file
 * cannot be read. The cases cover a table that has made no connection yet, the top-ten limit,
 * read-only, locked, corrupt and unwritable files, the lines written to standard error, and loads
 * on a worker thread that run beside saves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/data/db_connection.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"
#include "tests/game/shell/sqlite_client.h"
#include "tests/engine/platform/data/read_only_file.h"
#include "tests/support/player_home.h"
#include "tests/support/small_disk_child.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using vexel::testing::ChildOutcome;
using vexel::testing::kNoFileLimit;
using vexel::testing::ReadOnlyFile;
using vexel::testing::RunWithFileLimit;
using vexel::testing::TempFolder;

// The local table lives in the player's "Tavik!.db": each test runs with
// a working folder and player folders of its own and reads the file back
// with the sqlite3 command-line client.
class LocalScoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // The working folder changes before PreparePlayerFiles so that the player files land in this
    // test's temp folder; TearDown restores the earlier folder for the next test.
    std::filesystem::current_path(folder_.Path());
    ASSERT_TRUE(PreparePlayerFiles());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  static std::string Sqlite(const std::string& sql) { return testing::SqliteClient(ScoreDatabasePath(), sql); }

  static std::vector<std::string> Names(const TScoreTable& table) {
    std::vector<std::string> names;
    // Each entry becomes "name:score", for example "anna:1234", so a whole listing compares as one
    // vector.
    for (const auto& entry : table.List()) names.push_back(entry->Name() + ":" + std::to_string(entry->Score()));
    return names;
  }

  // folder_ is declared before home_, so it is built first and its path already exists when home_
  // is constructed from it.
  TempFolder folder_;
  vexel::testing::PlayerHome home_{folder_.Path()};
  std::filesystem::path previous_;
};

TEST_F(LocalScoresTest, ASavedScoreIsTheRowOfALowerCasedNameAndAnInteger) {
  TScoreTable table;
  EXPECT_EQ(table.SaveLocalScore("ANNA", 1234), 0);  // no load has made a connection yet

  TScoreTable::LoadHighScores(table);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(Sqlite(".schema scores"),
            "CREATE TABLE scores (id integer primary key AUTOINCREMENT, name varchar(30), score int);\n");

  EXPECT_EQ(table.SaveLocalScore("ANNA", 1234), 1);
  // The quotes and SQL text in this name come back as a stored value, lower-cased, and the scores
  // table is still there afterwards.
  EXPECT_EQ(table.SaveLocalScore("Bob'); DROP TABLE scores;--", 7), 1);
  EXPECT_EQ(Sqlite("SELECT id, name, score, typeof(score) FROM scores ORDER BY id"),
            "1|anna|1234|integer\n2|bob'); drop table scores;--|7|integer\n");

  TScoreTable::LoadHighScores(table);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"anna:1234", "bob'); drop table scores;--:7"}));
}

TEST_F(LocalScoresTest, TheTableShowsTheTenBestRowsOfTheFile) {
  std::string inserts = "CREATE TABLE scores (id integer primary key AUTOINCREMENT, name varchar(30), score int);";
  for (int i = 1; i <= 14; ++i) {
    inserts +=
        "INSERT INTO scores (name, score) VALUES ('p" + std::to_string(i) + "', " + std::to_string(i * 10) + ");";
  }
  inserts += "INSERT INTO scores (name, score) VALUES (NULL, 1000);";
  inserts += "INSERT INTO scores (name, score) VALUES ('nothing', NULL);";
  // The client prints nothing for statements that succeed, so an empty answer means every insert
  // went in.
  ASSERT_EQ(Sqlite(inserts), "");

  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  // The file holds sixteen rows, and the list keeps ten of them: first the NULL-named 1000, shown
  // as ":1000", then 140 down to 60. The rows p5 to p1 and the row with a NULL score are left out.
  EXPECT_EQ(Names(table), (std::vector<std::string>{":1000", "p14:140", "p13:130", "p12:120", "p11:110", "p10:100",
                                                    "p9:90", "p8:80", "p7:70", "p6:60"}));
}

TEST_F(LocalScoresTest, AReadOnlyFileReportsTheSaveFailedAndLosesNothing) {
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  ASSERT_EQ(table.SaveLocalScore("anna", 1234), 1);
  ASSERT_EQ(table.SaveLocalScore("bob", 99), 1);
  const std::string before = Sqlite("SELECT * FROM scores");

  ReadOnlyFile read_only(ScoreDatabasePath());
  // Where the file cannot be made read-only, the test has nothing to check, so it is skipped
  // rather than failed.
  if (!read_only.Made()) GTEST_SKIP() << "cannot make a read-only file here";
  TScoreTable::LoadHighScores(table);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"anna:1234", "bob:99"}));
  // The read still lists both rows, but the write is refused with 0 and the file's rows stay as
  // they were.
  EXPECT_EQ(table.SaveLocalScore("carl", 5000), 0);
  EXPECT_EQ(Sqlite("SELECT * FROM scores"), before);
}

TEST_F(LocalScoresTest, AFileLockedByAnotherWriterReportsTheSaveFailed) {
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  auto other = vexel::platform::LoadDatabase("SQLITE", ScoreDatabasePath());
  ASSERT_TRUE(other->Open());
  // BEGIN EXCLUSIVE in a second connection keeps the file locked until COMMIT, so the save meets a
  // lock it cannot pass.
  ASSERT_TRUE(other->Execute("BEGIN EXCLUSIVE").Done());
  EXPECT_EQ(table.SaveLocalScore("anna", 1234), 0);
  other->Execute("COMMIT");
  // The refused save left no row behind, and once the lock is gone the same save goes through.
  EXPECT_EQ(Sqlite("SELECT count(*) FROM scores"), "0\n");
  EXPECT_EQ(table.SaveLocalScore("anna", 1234), 1);
}

TEST_F(LocalScoresTest, AFileThatCannotBeOpenedLeavesTheTableEmpty) {
  std::filesystem::create_directory(ScoreDatabasePath());
  TScoreTable table;
  // The stale entry shows that a failed load empties the table rather than keeping older entries.
  table.Add("stale", 1);
  TScoreTable::LoadHighScores(table);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.SaveLocalScore("anna", 1234), 0);
}

// The table still loads empty and refuses saves; standard error says which
// file and why, one line for each failed load or save.
TEST_F(LocalScoresTest, AFileThatCannotBeReadOrSavedToIsNamedOnStandardError) {
  const std::string file = ScoreDatabasePath();
  const std::string read_line = "The local score table could not be read from \"" + file + "\": ";
  const std::string save_line = "The local score table could not be saved to \"" + file + "\": ";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string load_reason;  // "" when the load succeeds
    std::string save_reason;
  };
  const std::vector<Case> cases = {
      {"corrupt", [&file] { std::ofstream(file, std::ios::binary) << std::string(4096, 'x'); },
       "file is not a database", "file is not a database"},
      {"wrong schema", [] { Sqlite("CREATE TABLE scores (who text);"); }, "no such column: score",
       "table scores has no column named id"},
      {"a folder in its place", [&file] { std::filesystem::create_directory(file); },
       "unable to open database file", "unable to open database file"},
      {"read-only", [] { Sqlite("CREATE TABLE scores (id integer primary key, name text, score int);"); },
       "", "attempt to write a readonly database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all clears a folder left by the previous case as well as a plain file.
    std::filesystem::remove_all(file);
    c.make();
    std::unique_ptr<ReadOnlyFile> read_only;
    // An empty load_reason marks a file that the load can read; making it read-only afterwards
    // lets only the save fail. A case whose file cannot be made read-only is skipped.
    if (c.load_reason.empty()) {
      read_only = std::make_unique<ReadOnlyFile>(file);
      if (!read_only->Made()) continue;
    }
    TScoreTable table;
    table.Add("stale", 1);
    ::testing::internal::CaptureStderr();
    TScoreTable::LoadHighScores(table);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              c.load_reason.empty() ? "" : read_line + c.load_reason + ".\n");
    EXPECT_EQ(table.Count(), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(table.SaveLocalScore("anna", 1234), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), save_line + c.save_reason + ".\n");
  }
}

// A file that could not take the table at the load: the save says why the
// table is missing, not only that it is. Each load and save runs in a
// child, which alone meets the file limit.
TEST_F(LocalScoresTest, ASaveWithoutTheTableSaysWhyItCouldNotBeMade) {
  const std::string file = ScoreDatabasePath();
  struct Case {
    const char* what;
    std::function<void()> make;
    bool read_only;
    rlim_t file_limit;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"a disk that takes no byte", [] {}, false, 0, "disk I/O error"},
      {"a read-only file of another table", [] { Sqlite("CREATE TABLE other (x int);"); }, true, kNoFileLimit,
       "attempt to write a readonly database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    c.make();
    std::unique_ptr<ReadOnlyFile> read_only;
    if (c.read_only) {
      read_only = std::make_unique<ReadOnlyFile>(file);
      if (!read_only->Made()) continue;
    }
    // The lambda runs in a child under the given file-size limit, and said holds what it wrote to
    // standard error; the test reads status as the save's result, so 0 means nothing was saved.
    // With a limit of 0 the load cannot create the table, and the save then repeats that cause in
    // parentheses.
    const ChildOutcome outcome = RunWithFileLimit(c.file_limit, [] {
      TScoreTable table;
      TScoreTable::LoadHighScores(table);
      return table.SaveLocalScore("anna", 1234);
    });
    EXPECT_EQ(outcome.said, "The local score table could not be written to \"" + file + "\": " + c.cause +
                                ".\nThe local score table could not be saved to \"" + file +
                                "\": the table could not be made (" + c.cause + ").\n");
    EXPECT_EQ(outcome.status, 0) << "nothing saved";
  }
}

TEST_F(LocalScoresTest, LoadsOnAWorkerAndSavesOnTheMainThreadDoNotCollide) {
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  std::atomic<bool> stop{false};
  // The loader reloads the same table without pause while the main thread saves to it, checks it
  // and adds to it, so loads and saves overlap many times.
  std::thread loader([&] {
    while (!stop) TScoreTable::LoadHighScores(table);
  });
  int saved = 0;
  for (int i = 0; i < 40; ++i) {
    saved += table.SaveLocalScore("p" + std::to_string(i), i);
    table.Check("x", i);
    table.Add("x", i);
  }
  stop = true;
  loader.join();
  // Each successful save adds 1, so a total of 40 means no save was refused while loads ran, and
  // the file must hold all 40 rows.
  EXPECT_EQ(saved, 40);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM scores"), "40\n");
}

}  // namespace
}  // namespace tavik
