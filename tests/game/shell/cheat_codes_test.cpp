// The label-sequence matcher: how many labels it keeps and when a
// registered sequence's function runs.
#include "game/shell/cheat_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

TEST(CheatCodesTest, ASequenceRunsEachTimeTheLabelsEndWithIt) {
  TCheatCodes cheats;
  int calls = 0;
  cheats.AddCheat([&] { return ++calls; }, {"A", "B"});
  const std::vector<std::pair<std::string, int>> clicks = {
      {"X", 0}, {"A", 0}, {"B", 1}, {"B", 1}, {"A", 1}, {"B", 2}, {"b", 2}};
  for (const auto& [label, expected] : clicks) {
    EXPECT_EQ(cheats.AddCode(label), 0);
    EXPECT_EQ(calls, expected) << "after " << label;
  }
}

TEST(CheatCodesTest, OnlyTheLastTwentyLabelsAreKept) {
  TCheatCodes cheats;
  int calls = 0;
  // Longer than what is kept: it can never match.
  std::vector<std::string> tooLong(21, "A");
  cheats.AddCheat([&] { return ++calls; }, tooLong);
  for (int i = 0; i < 30; ++i) cheats.AddCode(i == 0 ? "FIRST" : "A");
  EXPECT_EQ(cheats.Codes.size(), 20u);
  EXPECT_EQ(cheats.Codes.front(), "A");
  EXPECT_EQ(calls, 0);
}

TEST(CheatCodesTest, TooFewLabelsNeverMatch) {
  TCheatData cheat;
  int calls = 0;
  cheat.Sequence = {"A", "B", "C"};
  cheat.Call = [&] { return ++calls; };
  EXPECT_EQ(cheat.Check({"B", "C"}), 0);
  EXPECT_EQ(cheat.Check({"A", "B", "C"}), 0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tavik
