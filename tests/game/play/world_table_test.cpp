#include <gtest/gtest.h>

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
    TEnemy::EnemyTypes.clear();
    DefineEnemyKinds();
    DefineWorlds();
  }
  static const TLevelData& Level(int world, int level) {
    return *TGameWorld::World(world)->Level(level);
  }
};

TEST_F(WorldTableTest, SixWorldsOfSixLevelsAndTheBossWorld) {
  ASSERT_EQ(TGameWorld::Worlds.size(), 7u);
  EXPECT_EQ(TGameWorld::Worlds[0], nullptr);
  for (int w = 1; w <= 5; ++w) EXPECT_EQ(TGameWorld::World(w)->LevelIndex.size(), 7u) << w;
  EXPECT_EQ(TGameWorld::World(6)->LevelIndex.size(), 2u);
}

TEST_F(WorldTableTest, EveryLevelSpawnsItsCountAndTwoHundredThirtyNineInAll) {
  const int counts[5][5] = {{1, 4, 3, 3, 8},
                            {8, 3, 5, 4, 6},
                            {12, 12, 10, 10, 8},
                            {8, 10, 16, 14, 14},
                            {8, 18, 18, 18, 17}};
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
  EXPECT_EQ(Level(1, 3).EnemyData[2][1], 1043);
  EXPECT_EQ(Level(6, 1).EnemyData, (std::vector<TLevelData::SpawnRow>{{dadoz, 512, -85, 90}}));
}

TEST_F(WorldTableTest, LevelTimesEndRulesAndActions) {
  const int times[5] = {45, 75, 90, 120, 135};
  for (int w = 1; w <= 5; ++w) {
    SCOPED_TRACE(w);
    for (int l = 1; l <= 5; ++l) {
      EXPECT_EQ(Level(w, l).LevelTime, times[w - 1]);
      EXPECT_EQ(Level(w, l).EndWhen, 0);
      EXPECT_EQ(Level(w, l).Last5Warning, 1);
      EXPECT_EQ(Level(w, l).LevelEnd(), l < 5 ? 2000 : 0);
    }
    const auto& bonus = Level(w, 6);
    EXPECT_EQ(bonus.LevelTime, 20);
    EXPECT_EQ(bonus.EndWhen, 1);
    EXPECT_EQ(bonus.Last5Warning, 0);
    EXPECT_EQ(bonus.LevelEnd(), 0);
    EXPECT_EQ(TGameWorld::World(w)->WorldMotivationWords, "MOTIVATION" + std::to_string(w));
  }
  const auto& boss = Level(6, 1);
  EXPECT_EQ(boss.LevelTime, 0);
  EXPECT_EQ(boss.EndWhen, 0);
  EXPECT_EQ(TGameWorld::World(6)->WorldEnd(), 0);
  EXPECT_EQ(TGameWorld::World(6)->WorldMotivationWords, "");
}

TEST_F(WorldTableTest, WorldColours) {
  const vexel::RGBColor freeze[6] = {
      {30, 120, 255}, {50, 100, 255}, {20, 120, 255}, {30, 130, 255}, {25, 120, 255}, {30, 130, 255}};
  for (int w = 1; w <= 6; ++w) {
    EXPECT_EQ(TGameWorld::World(w)->FreezeRGB, freeze[w - 1]) << w;
    EXPECT_EQ(TGameWorld::World(w)->ToxicRGB, (vexel::RGBColor{0, 255, 0})) << w;
  }
}

}  // namespace
}  // namespace tavik::testing
