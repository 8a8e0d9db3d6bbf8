/*
 * Tests the SQLite connection returned by LoadDatabase, using a database file in a fresh temp
 * folder for each test. It covers driver naming, opening and closing, bound parameters, reading
 * rows with their defaults for missing values, reported failures, read-only files and another
 * connection's lock. Results come back as query objects: NextRow steps through rows, Text and Int
 * read columns, and Done, Failed and Error report the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/data/db_connection.h"
#include "tests/engine/platform/data/read_only_file.h"
#include "tests/support/temp_folder.h"

namespace vexel::platform {
namespace {

using vexel::testing::ReadOnlyFile;
using vexel::testing::TempFolder;

class DatabaseTest : public ::testing::Test {
 protected:
  std::string File() const { return (folder_.Path() / "test.db").string(); }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
  // returning void.
  std::unique_ptr<DbConnection> OpenWithTable() {
    auto db = LoadDatabase("SQLITE", File());
    EXPECT_TRUE(db->Open());
    EXPECT_TRUE(db->Execute("CREATE TABLE t (id integer primary key, name text, n int)").Done());
    return db;
  }

  TempFolder folder_;
};

TEST_F(DatabaseTest, ConnectionsAreMadeOnlyForTheSqliteDriverAndOpenOnDemand) {
  // The driver name is matched exactly, case included. Any other name gives no connection.
  EXPECT_EQ(LoadDatabase("MYSQL", File()), nullptr);
  EXPECT_EQ(LoadDatabase("sqlite", File()), nullptr);
  auto db = LoadDatabase("SQLITE", File());
  ASSERT_NE(db, nullptr);
  EXPECT_FALSE(db->IsOpen());
  // Execute before Open fails rather than opening the file.
  EXPECT_TRUE(db->Execute("SELECT 1").Failed());
  EXPECT_TRUE(db->Open());
  EXPECT_TRUE(std::filesystem::exists(File()));
  // Closing twice is harmless.
  db->Close();
  db->Close();
  EXPECT_FALSE(db->IsOpen());
}

TEST_F(DatabaseTest, AFileThatCannotBeMadeDoesNotOpen) {
  // The parent folder does not exist, so the file cannot be created and Open fails.
  auto db = LoadDatabase("SQLITE", (folder_.Path() / "missing" / "test.db").string());
  EXPECT_FALSE(db->Open());
  EXPECT_TRUE(db->Execute("SELECT 1").Failed());
}

TEST_F(DatabaseTest, BoundValuesStayDataWhateverTheyHold) {
  auto db = OpenWithTable();
  // The string holds a quote, a statement end, a comment marker and a byte that is not valid
  // UTF-8. Bound as a parameter, it reads back byte for byte and the table survives.
  const std::string hostile = "x'); DROP TABLE t; --\xE9\"";
  ASSERT_TRUE(db->Execute("INSERT INTO t (name, n) VALUES (?, ?)", {hostile, std::int64_t{-42}}).Done());
  auto rows = db->Execute("SELECT name, n FROM t");
  ASSERT_TRUE(rows.NextRow());
  EXPECT_EQ(rows.Text(0), hostile);
  EXPECT_EQ(rows.Int(1), -42);
  EXPECT_FALSE(rows.NextRow());
  EXPECT_TRUE(rows.Done());
}

TEST_F(DatabaseTest, RowsComeInOrderAndMissingValuesReadEmpty) {
  auto db = OpenWithTable();
  db->Execute("INSERT INTO t (name, n) VALUES ('a', 1), (NULL, NULL), ('c', 9999999999)");
  auto rows = db->Execute("SELECT name, n FROM t ORDER BY id");
  // Before the first NextRow there is no current row, so Text reads as an empty string.
  EXPECT_EQ(rows.Text(0), "");  // no current row before the first step
  ASSERT_TRUE(rows.NextRow());
  EXPECT_EQ(rows.Text(0), "a");
  EXPECT_EQ(rows.Int(1), 1);
  // A column index past the end, or negative, reads as empty text or 0.
  EXPECT_EQ(rows.Text(7), "");
  EXPECT_EQ(rows.Int(-1), 0);
  ASSERT_TRUE(rows.NextRow());
  // NULL reads as empty text and 0.
  EXPECT_EQ(rows.Text(0), "");
  EXPECT_EQ(rows.Int(1), 0);
  ASSERT_TRUE(rows.NextRow());
  EXPECT_EQ(rows.Int(1), 2147483647);  // saturated, not wrapped
  EXPECT_FALSE(rows.NextRow());
  // Once the rows are used up, NextRow keeps returning false.
  EXPECT_FALSE(rows.NextRow());
  EXPECT_TRUE(rows.Done());
  EXPECT_EQ(rows.Text(0), "");

  // A query that matches nothing is Done after its first NextRow.
  auto none = db->Execute("SELECT * FROM t WHERE n = ?", {std::int64_t{5}});
  EXPECT_FALSE(none.NextRow());
  EXPECT_TRUE(none.Done());
}

TEST_F(DatabaseTest, FailuresAreReportedAndNeverDone) {
  auto db = OpenWithTable();
  // A syntax error, a missing table and a duplicate primary key within one insert each give
  // Failed, not Done, no rows and a non-empty Error.
  for (const char* sql :
       {"SELEC nonsense", "INSERT INTO missing VALUES (1)", "INSERT INTO t (id, name) VALUES (1, 'a'), (1, 'b')"}) {
    auto query = db->Execute(sql);
    EXPECT_TRUE(query.Failed()) << sql;
    EXPECT_FALSE(query.Done()) << sql;
    EXPECT_FALSE(query.NextRow()) << sql;
    EXPECT_NE(query.Error(), "") << sql;
  }
  // More values than places.
  EXPECT_TRUE(db->Execute("SELECT ?", {std::int64_t{1}, std::int64_t{2}}).Failed());
}

TEST_F(DatabaseTest, WritingAReadOnlyFileFailsAndKeepsItsRows) {
  {
    auto db = OpenWithTable();
    db->Execute("INSERT INTO t (name, n) VALUES ('kept', 1)");
  }
  ReadOnlyFile read_only(File());
  if (!read_only.Made()) GTEST_SKIP() << "cannot make a read-only file here";
  auto db = LoadDatabase("SQLITE", File());
  ASSERT_TRUE(db->Open());
  // The insert fails, and the earlier row is the only one left.
  auto insert = db->Execute("INSERT INTO t (name, n) VALUES (?, ?)", {std::string("lost"), std::int64_t{2}});
  EXPECT_TRUE(insert.Failed());
  EXPECT_FALSE(insert.Done());
  auto rows = db->Execute("SELECT name FROM t");
  ASSERT_TRUE(rows.NextRow());
  EXPECT_EQ(rows.Text(0), "kept");
  EXPECT_FALSE(rows.NextRow());
}

TEST_F(DatabaseTest, AWriteWaitsForAnotherConnectionsLockAndThenFails) {
  auto holder = OpenWithTable();
  // The holder keeps an exclusive transaction open. The second connection's insert fails until
  // COMMIT, and then the same insert succeeds.
  ASSERT_TRUE(holder->Execute("BEGIN EXCLUSIVE").Done());
  auto db = LoadDatabase("SQLITE", File());
  ASSERT_TRUE(db->Open());
  auto insert = db->Execute("INSERT INTO t (name) VALUES ('late')");
  EXPECT_TRUE(insert.Failed());
  holder->Execute("COMMIT");
  EXPECT_TRUE(db->Execute("INSERT INTO t (name) VALUES ('late')").Done());
}

TEST_F(DatabaseTest, AFileThatIsNotADatabaseFailsItsStatements) {
  folder_.WriteText("test.db", std::string(4096, 'x'));
  auto db = LoadDatabase("SQLITE", File());
  // A file that is not a database may or may not open. If it does, statements fail. Either way,
  // its bytes are left unchanged.
  if (db->Open()) {
    EXPECT_TRUE(db->Execute("SELECT * FROM sqlite_master").Failed());
  }
  EXPECT_EQ(vexel::testing::ReadFileBytes(File()), std::vector<std::uint8_t>(4096, 'x'));
}

}  // namespace
}  // namespace vexel::platform
