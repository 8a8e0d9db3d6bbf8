/*
 * Tests the world table that DefineWorlds builds on the kinds DefineEnemyKinds has defined: its
 * size, every level's spawn rows, times, end rules, motivation words and colours.
 * TGameWorld::Worlds keeps a null at index 0, so world n sits at index n. Worlds 1 to 5 each have
 * six levels, the sixth with no spawns, and world 6 holds the single boss level. Level(w, l) is a
 * reference into that table, so the tests read the defined data directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/enemy_kinds.h"
#include "game/play/world_table.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {
namespace {

class WorldTableTest : public WorldFixture {
 protected:
  WorldTableTest() {
    // The kinds are cleared and defined again so that the indices TEnemy::Find gives match the
    // rows DefineWorlds writes.
    TEnemy::EnemyTypes.clear();
    DefineEnemyKinds();
    DefineWorlds();
  }
  static const TLevelData& Level(int world, int level) {
    return *TGameWorld::World(world)->Level(level);
  }
};

TEST_F(WorldTableTest, SixWorldsOfSixLevelsAndTheBossWorld) {
  // Seven slots: the null at index 0 and worlds 1 to 6.
  ASSERT_EQ(TGameWorld::Worlds.size(), 7u);
  EXPECT_EQ(TGameWorld::Worlds[0], nullptr);
  // Worlds 1 to 5 have seven level entries and the boss world two, one more than the levels the
  // tests reach in each.
  for (int w = 1; w <= 5; ++w) EXPECT_EQ(TGameWorld::World(w)->LevelIndex.size(), 7u) << w;
  EXPECT_EQ(TGameWorld::World(6)->LevelIndex.size(), 2u);
}

TEST_F(WorldTableTest, EveryLevelSpawnsItsCountAndTwoHundredThirtyNineInAll) {
  const int counts[5][5] = {{1, 4, 3, 3, 8},
                            {8, 3, 5, 4, 6},
                            {12, 12, 10, 10, 8},
                            {8, 10, 16, 14, 14},
                            {8, 18, 18, 18, 17}};
  // The rows of counts sum to 19, 26, 52, 62 and 79, which makes 238. The sixth levels add
  // nothing, and the boss level adds 1, which makes 239.
  int total = 0;
  for (int w = 1; w <= 5; ++w) {
    for (int l = 1; l <= 5; ++l) {
      EXPECT_EQ(Level(w, l).EnemyData.size(), static_cast<std::size_t>(counts[w - 1][l - 1]))
          << w << "." << l;
    }
    EXPECT_TRUE(Level(w, 6).EnemyData.empty()) << w;
    for (int l = 1; l <= 6; ++l) total += static_cast<int>(Level(w, l).EnemyData.size());
  }
  total += static_cast<int>(Level(6, 1).EnemyData.size());
  EXPECT_EQ(total, 239);
}

TEST_F(WorldTableTest, SpawnRowsNameTheKindsAndSides) {
  const int big = TEnemy::Find(EnemyBig);
  const int tiny = TEnemy::Find(EnemyTiny);
  const int dadoz = TEnemy::Find(EnemyDadoz);
  // 1.1: one big bubble from the top; 1.3 ends with tiny ones from the
  // bottom corners; the boss comes from the top.
  EXPECT_EQ(Level(1, 1).EnemyData[0], (TLevelData::SpawnRow{big, 512, -80, 90}));
  EXPECT_EQ(Level(1, 3).EnemyData[1], (TLevelData::SpawnRow{tiny, -19, 787, -37}));
  EXPECT_EQ(Level(1, 3).EnemyData[2][0], tiny);
  // -19 and 1043 lie 19 past the left and right edges of the 1024-wide field, one tiny bubble at
  // each bottom corner.
  EXPECT_EQ(Level(1, 3).EnemyData[2][1], 1043);
  EXPECT_EQ(Level(6, 1).EnemyData, (std::vector<TLevelData::SpawnRow>{{dadoz, 512, -85, 90}}));
}

// Every spawn of every level, in order, against the level list as it was
// designed: "KIND FLAGS" calls of AddEnemy, "xN" for N calls in a row.
TEST_F(WorldTableTest, EverySpawnRowMatchesTheDesignedLevelList) {
  // Each level is rebuilt from its text by calling AddEnemy, and its rows are compared with the
  // table's rows.
  const struct {
    const char* level;
    std::size_t count;
    const char* spawns;
  } levels[] = {
      {"1.1", 1, "BIG 17"},
      {"1.2", 4, "SMALL 20, SMALL 24, TINY 17, TINY 18"},
      {"1.3", 3, "MEDIUM 18, TINY 6, TINY 10"},
      {"1.4", 3, "BIG 17, SMALL 17, TINY 17"},
      {"1.5", 8, "SMALL 17, SMALL 24, SMALL 18, SMALL 20, TINY 17, TINY 24, TINY 18, TINY 20"},
      {"2.1", 8, "TINY 5, TINY 9, TINY 17, TINY 6, TINY 10, TINY 18, TINY 20, TINY 24"},
      {"2.2", 3, "BIG 9, BIG 10, BIG 24"},
      {"2.3", 5, "MEDIUM 6, MEDIUM 10, SMALL 20, SMALL 24, TINY 18"},
      {"2.4", 4, "BIG 5, BIG 10, SMALL 9, SMALL 6"},
      {"2.5", 6, "BIG 5, BIG 10, SMALL 9, SMALL 6, TINY 9, TINY 6"},
      {"3.1", 12, "BIG 17, BIG 18, BIG 20, BIG 24, TINY 17x2, TINY 18x2, TINY 20x2, TINY 24x2"},
      {"3.2", 12, "BIG 20x2, BIG 24x2, TINY 20x2, TINY 24x2, TINY 20x2, TINY 24x2"},
      {"3.3", 10, "MEDIUM 20, MEDIUM 24, SMALL 5x2, SMALL 9x2, SMALL 6x2, SMALL 10x2"},
      {"3.4", 10, "BIG 20, BIG 24, MEDIUM 5, MEDIUM 9, MEDIUM 6, MEDIUM 10, MEDIUM 18x2, MEDIUM 24x2"},
      {"3.5", 8, "SMALL 20x3, SMALL 24x3, TINY 20, TINY 24"},
      {"4.1", 8, "MEDIUM 5x2, MEDIUM 10x2, SMALL 9x2, SMALL 6x2"},
      {"4.2", 10, "BIG 20x2, BIG 24x2, MEDIUM 5, MEDIUM 9, MEDIUM 10, MEDIUM 6, TINY 20, TINY 24"},
      {"4.3", 16, "BIG 17, BIG 18, TINY 20x7, TINY 24x7"},
      {"4.4", 14, "BIG 5, BIG 10, SMALL 9, SMALL 6, MEDIUM 5, MEDIUM 9, MEDIUM 5x2, MEDIUM 10, MEDIUM 6, MEDIUM 10x2, TINY 9, TINY 6"},
      {"4.5", 14, "BIG 20x2, BIG 24x2, MEDIUM 5, MEDIUM 9, MEDIUM 10, MEDIUM 6, TINY 20x3, TINY 24x3"},
      {"5.1", 8, "BIG 17x2, BIG 18x2, BIG 20x2, BIG 24x2"},
      {"5.2", 18, "MEDIUM 5, MEDIUM 9, MEDIUM 17, MEDIUM 6, MEDIUM 10, MEDIUM 18, SMALL 5, SMALL 9, SMALL 6, SMALL 10, SMALL 20, SMALL 24, TINY 5, TINY 9, TINY 6, TINY 10, TINY 20, TINY 24"},
      {"5.3", 18, "BIG 9, BIG 10, BIG 24, MEDIUM 9, MEDIUM 10, MEDIUM 24, SMALL 9, SMALL 10, SMALL 24, TINY 9, TINY 5x2, TINY 10, TINY 6x2, TINY 20x2, TINY 24"},
      {"5.4", 18, "BIG 5, BIG 6, BIG 20, MEDIUM 5, MEDIUM 6, MEDIUM 20, SMALL 5, SMALL 6, SMALL 20, TINY 5, TINY 9x2, TINY 6, TINY 10x2, TINY 20, TINY 24x2"},
      {"5.5", 17, "BIG 18, BIG 20x3, BIG 24x3, MEDIUM 6, MEDIUM 10, TINY 5, TINY 9, TINY 17, TINY 6, TINY 10, TINY 18, TINY 20, TINY 24"},
      {"6.1", 1, "DADOZ 17"},
  };
  const std::map<std::string, const EnemyDataPtr*> kinds{{"TINY", &EnemyTiny},
                                                          {"SMALL", &EnemySmall},
                                                          {"MEDIUM", &EnemyMedium},
                                                          {"BIG", &EnemyBig},
                                                          {"DADOZ", &EnemyDadoz}};
  std::size_t total = 0;
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    TLevelData designed;
    std::istringstream calls(l.spawns);
    std::string call;
    // Calls are split at commas. The space after a comma does no harm, as >> skips leading
    // whitespace.
    while (std::getline(calls, call, ',')) {
      std::istringstream words(call);
      std::string kind;
      int flags = 0;
      // When a call has no xN, reading times fails at the end of the words and leaves the default
      // x1.
      std::string times = "x1";
      words >> kind >> flags >> times;
      ASSERT_TRUE(kinds.count(kind)) << kind;
      // In "TINY 20x7", flags reads 20 and stops at the x, and times reads "x7". substr(1) drops
      // the x, so AddEnemy is called 7 times.
      for (int i = std::stoi(times.substr(1)); i > 0; --i) designed.AddEnemy(*kinds.at(kind), flags);
    }
    ASSERT_EQ(designed.EnemyData.size(), l.count);
    // The level name "3.5" gives world 3 and level 5 from its first and third characters, which
    // only works for single digits.
    const int world = l.level[0] - '0';
    const int level = l.level[2] - '0';
    // Whole rows are compared, so the values AddEnemy derives from the flags must match the
    // table's values too.
    EXPECT_EQ(Level(world, level).EnemyData, designed.EnemyData);
    total += l.count;
  }
  EXPECT_EQ(total, 239u);
}

TEST_F(WorldTableTest, LevelTimesEndRulesAndActions) {
  // Each world's levels 1 to 5 share one time in seconds.
  const int times[5] = {45, 75, 90, 120, 135};
  for (int w = 1; w <= 5; ++w) {
    SCOPED_TRACE(w);
    for (int l = 1; l <= 5; ++l) {
      EXPECT_EQ(Level(w, l).LevelTime, times[w - 1]);
      EXPECT_EQ(Level(w, l).EndWhen, 0);
      EXPECT_EQ(Level(w, l).Last5Warning, 1);
      // LevelEnd returns 2000 for levels 1 to 4 and 0 for the fifth.
      EXPECT_EQ(Level(w, l).LevelEnd(), l < 5 ? 2000 : 0);
    }
    // The sixth level is a 20-second level with the other end rule and no warning in its last five
    // seconds.
    const auto& bonus = Level(w, 6);
    EXPECT_EQ(bonus.LevelTime, 20);
    EXPECT_EQ(bonus.EndWhen, 1);
    EXPECT_EQ(bonus.Last5Warning, 0);
    EXPECT_EQ(bonus.LevelEnd(), 0);
    // Each world's motivation words are "MOTIVATION" followed by its number. The boss world's
    // words are empty, which EndWorld still shows as a single line.
    EXPECT_EQ(TGameWorld::World(w)->WorldMotivationWords, "MOTIVATION" + std::to_string(w));
  }
  const auto& boss = Level(6, 1);
  EXPECT_EQ(boss.LevelTime, 0);
  EXPECT_EQ(boss.EndWhen, 0);
  EXPECT_EQ(TGameWorld::World(6)->WorldEnd(), 0);
  EXPECT_EQ(TGameWorld::World(6)->WorldMotivationWords, "");
}

TEST_F(WorldTableTest, WorldColours) {
  // The freeze colour differs slightly by world, while the toxic colour is the same pure green in
  // all six.
  const vexel::RGBColor freeze[6] = {
      {30, 120, 255}, {50, 100, 255}, {20, 120, 255}, {30, 130, 255}, {25, 120, 255}, {30, 130, 255}};
  for (int w = 1; w <= 6; ++w) {
    EXPECT_EQ(TGameWorld::World(w)->FreezeRGB, freeze[w - 1]) << w;
    EXPECT_EQ(TGameWorld::World(w)->ToxicRGB, (vexel::RGBColor{0, 255, 0})) << w;
  }
}

}  // namespace
}  // namespace tavik::testing
