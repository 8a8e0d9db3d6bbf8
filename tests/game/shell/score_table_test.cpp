/*
 * Tests how TScoreData keeps a name and a score scrambled, and how TScoreTable ranks entries.
 * Check only asks whether a score would enter, while Add enters it. LoadHighScores replaces an
 * online table with the rows its callback returns, and the last two tests run it while another
 * writer or a reader thread touches the same table. Names and Scores flatten List() so that the
 * order can be compared in one expectation. FillTen makes a full table whose tenth score is 500.
 */
#include "game/shell/score_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/pack_cipher.h"
#include "game/shell/score_data.h"

namespace tavik {
namespace {

std::vector<std::string> Names(const TScoreTable& table) {
  std::vector<std::string> names;
  for (const auto& entry : table.List()) names.push_back(entry->Name());
  return names;
}

std::vector<int> Scores(const TScoreTable& table) {
  std::vector<int> scores;
  for (const auto& entry : table.List()) scores.push_back(entry->Score());
  return scores;
}

// Ten entries, 1400 down to 500.
void FillTen(TScoreTable& table) {
  for (int i = 0; i < 10; ++i) table.Add("p" + std::to_string(i), 1400 - 100 * i);
}

TEST(ScoreDataTest, NamesAndScoresAreKeptOnlyScrambled) {
  TScoreData entry;
  entry.Set("anna", 1234);
  EXPECT_NE(entry.EncryptedName, "anna");
  EXPECT_NE(entry.EncryptedScore, "1234");
  EXPECT_EQ(entry.Name(), "anna");
  EXPECT_EQ(entry.Score(), 1234);
  entry.Set("\xFF\x01", -77);
  EXPECT_EQ(entry.Name(), "\xFF\x01");
  EXPECT_EQ(entry.Score(), -77);
}

TEST(ScoreDataTest, ScramblingStartsTheKeyStreamAtTheTextsLength) {
  EXPECT_EQ(TScoreData::Encrypt(""), "");
  EXPECT_EQ(TScoreData::Encrypt("abc"), TScoreData::Encrypt("abc"));
  // Each character gets the key byte of its position counted from the
  // length: "a" alone uses key 1, the "a" of "ab" key 2.
  EXPECT_EQ(TScoreData::Encrypt("a")[0], static_cast<char>(('a' + vexel::kPackKeys[1]) % 256));
  EXPECT_EQ(TScoreData::Encrypt("ab")[0], static_cast<char>(('a' + vexel::kPackKeys[2]) % 256));
  const std::string long_text(70, 'z');
  const std::string scrambled = TScoreData::Encrypt(long_text);
  // The test expects the key index to wrap at 67, so a 70-character text starts at key 70 % 67 =
  // 3.
  EXPECT_EQ(scrambled[0], static_cast<char>(('z' + vexel::kPackKeys[70 % 67]) % 256));
  // Decrypt must undo Encrypt even past the wrap of the key stream.
  EXPECT_EQ(TScoreData::Decrypt(scrambled), long_text);
}

TEST(ScoreTableTest, BelowTenEntriesAnyScoreEnters) {
  TScoreTable table;
  // Check answers 1 for a score that would enter; an empty table takes even 0 and negative scores,
  // listed highest first.
  EXPECT_EQ(table.Check("zero", 0), 1);
  ASSERT_NE(table.Add("zero", 0), nullptr);
  ASSERT_NE(table.Add("low", -5), nullptr);
  EXPECT_EQ(Scores(table), (std::vector<int>{0, -5}));
}

TEST(ScoreTableTest, AFullTableTakesOnlyScoresAboveItsTenth) {
  TScoreTable table;
  FillTen(table);
  // A score equal to the tenth, 500, is refused by both Check and Add.
  EXPECT_EQ(table.Check("same", 500), 0);
  EXPECT_EQ(table.Add("same", 500), nullptr);
  EXPECT_EQ(table.Check("more", 501), 1);
  EXPECT_EQ(table.Count(), 10);

  // Entering 501 pushes p9 (500) out, so the count stays 10 and 501 becomes the last score.
  const auto entry = table.Add("more", 501);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Name(), "more");
  EXPECT_EQ(table.Count(), 10);
  EXPECT_EQ(Scores(table).back(), 501);
}

TEST(ScoreTableTest, CheckLeavesTheTableAsItWas) {
  TScoreTable table;
  FillTen(table);
  const auto before = table.List();
  EXPECT_EQ(table.Check("top", 99999), 1);
  EXPECT_EQ(table.List(), before);
}

TEST(ScoreTableTest, EqualScoresKeepTheOrderTheyCameIn) {
  TScoreTable table;
  table.Add("first", 300);
  table.Add("top", 900);
  table.Add("second", 300);
  table.Add("third", 300);
  table.Add("low", 100);
  // The three 300s keep their insertion order around the higher and lower scores.
  EXPECT_EQ(Names(table), (std::vector<std::string>{"top", "first", "second", "third", "low"}));
}

TEST(ScoreTableTest, OnlineTableLoadsTheServicesListInReplyOrder) {
  TScoreTable table;
  table.Online = 1;
  // The local entry is stale, and the load must drop it.
  table.Add("stale", 5);
  TScoreTable::LoadHighScores(table, [] {
    return online::Highscores{{"bob", "700"}, {"ann", "900"}, {"eve", "x"}, {"dan", "700"}};
  });
  // The rows are sorted by score, highest first, and the two 700s keep the reply's order, bob
  // before dan. The unreadable "x" counts as 0, which puts eve last.
  EXPECT_EQ(Names(table), (std::vector<std::string>{"ann", "bob", "dan", "eve"}));
  EXPECT_EQ(Scores(table), (std::vector<int>{900, 700, 700, 0}));

  // An empty reply leaves the table empty, not holding the previous list.
  TScoreTable::LoadHighScores(table, [] { return online::Highscores{}; });
  EXPECT_EQ(table.Count(), 0);
}

// The end-of-game worker refills an empty table while the main thread may
// enter the player's score into it: that entry must survive the refill.
TEST(ScoreTableTest, AnEntryAddedWhileTheTableRefillsIsKept) {
  TScoreTable table;
  table.Online = 1;
  TScoreTable::LoadHighScores(table, [&table] {
    // Runs inside the refill, while the table is between emptying and filling, like the main
    // thread's entry.
    table.Add("anna", 700);
    return online::Highscores{{"bob", "900"}, {"cy", "500"}};
  });
  // anna's 700 is ranked between bob's 900 and cy's 500.
  EXPECT_EQ(Names(table), (std::vector<std::string>{"bob", "anna", "cy"}));
}

// The launcher's page and the hall of fame read a table while a worker may
// refill it: between its emptying and its end they see it empty, then
// whole, never part of the new list.
TEST(ScoreTableTest, AReaderSeesARefillingTableEmptyOrWhole) {
  TScoreTable table;
  table.Online = 1;
  online::Highscores ten;
  for (int i = 0; i < 10; ++i) ten.push_back({"p" + std::to_string(i), std::to_string(1000 - i)});
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::atomic<int> partial{0};
  std::thread reader([&] {
    while (!done) {
      const int count = table.Count();
      const std::size_t listed = table.List().size();
      // Any count or list size other than 0 or 10 means the reader saw a partly filled table.
      if ((count != 0 && count != 10) || (listed != 0 && listed != 10)) ++partial;
      ++reads;
    }
  });
  while (reads < 100) std::this_thread::yield();
  for (int i = 0; i < 300; ++i) TScoreTable::LoadHighScores(table, [&ten] { return ten; });
  done = true;
  reader.join();
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  EXPECT_EQ(table.Count(), 10);
}

}  // namespace
}  // namespace tavik
