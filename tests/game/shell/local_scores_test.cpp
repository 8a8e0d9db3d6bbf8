#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/db_connection.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"
#include "tests/platform/read_only_file.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using vexel::testing::ReadOnlyFile;
using vexel::testing::TempFolder;

// The local table lives in the player's "Tavik!.db": each test runs with
// a working folder and player folders of its own and reads the file back
// with the sqlite3 command-line client.
class LocalScoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    ASSERT_TRUE(PreparePlayerFiles());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  static std::string Sqlite(const std::string& sql) {
    const std::string command = "sqlite3 -batch '" + ScoreDatabasePath() + "' \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 256> buffer;
      while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
      pclose(pipe);
    }
    return out;
  }

  static std::vector<std::string> Names(const TScoreTable& table) {
    std::vector<std::string> names;
    for (const auto& entry : table.List()) names.push_back(entry->Name() + ":" + std::to_string(entry->Score()));
    return names;
  }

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
  ASSERT_EQ(Sqlite(inserts), "");

  TScoreTable table;
  TScoreTable::LoadHighScores(table);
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
  if (!read_only.Made()) GTEST_SKIP() << "cannot make a read-only file here";
  TScoreTable::LoadHighScores(table);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"anna:1234", "bob:99"}));
  EXPECT_EQ(table.SaveLocalScore("carl", 5000), 0);
  EXPECT_EQ(Sqlite("SELECT * FROM scores"), before);
}

TEST_F(LocalScoresTest, AFileLockedByAnotherWriterReportsTheSaveFailed) {
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  auto other = vexel::platform::LoadDatabase("SQLITE", ScoreDatabasePath());
  ASSERT_TRUE(other->Open());
  ASSERT_TRUE(other->Execute("BEGIN EXCLUSIVE").Done());
  EXPECT_EQ(table.SaveLocalScore("anna", 1234), 0);
  other->Execute("COMMIT");
  EXPECT_EQ(Sqlite("SELECT count(*) FROM scores"), "0\n");
  EXPECT_EQ(table.SaveLocalScore("anna", 1234), 1);
}

TEST_F(LocalScoresTest, AFileThatCannotBeOpenedLeavesTheTableEmpty) {
  std::filesystem::create_directory(ScoreDatabasePath());
  TScoreTable table;
  table.Add("stale", 1);
  TScoreTable::LoadHighScores(table);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.SaveLocalScore("anna", 1234), 0);
}

TEST_F(LocalScoresTest, LoadsOnAWorkerAndSavesOnTheMainThreadDoNotCollide) {
  TScoreTable table;
  TScoreTable::LoadHighScores(table);
  std::atomic<bool> stop{false};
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
  EXPECT_EQ(saved, 40);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM scores"), "40\n");
}

}  // namespace
}  // namespace tavik
