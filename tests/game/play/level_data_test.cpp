/*
 * Checks two parts of TLevelData: turning a level's time text into seconds, and AddEnemy turning
 * spawn flags into rows that place a bubble just beyond a screen edge, aimed at the screen's
 * centre. Both tests are table-driven and compare whole results per case.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play/enemy.h"
#include "game/play/level_data.h"

namespace tavik {
namespace {

// The cases show that a colon or a dot separates minutes from seconds and that a lone number is
// seconds. A leading space is accepted. Empty or non-numeric text gives 0, and "3:" with no
// seconds still counts its minutes, giving 180.
TEST(LevelTimeTest, MinutesAndSecondsOrSecondsAlone) {
  struct Case {
    const char* text;
    int seconds;
  } cases[] = {
      {"02:15", 135}, {"00:45", 45}, {"45", 45}, {"0.20", 20}, {"1.30", 90},
      {" 1:05", 65},  {"", 0},       {"x:y", 0}, {"3:", 180},
  };
  for (const auto& c : cases) {
    TLevelData level;
    level.SetLevelTime(c.text);
    EXPECT_EQ(level.LevelTime, c.seconds) << '"' << c.text << '"';
  }
}

// The list of enemy types is cleared so that indexes start fresh. Registering other first puts
// kind second, and every expected row begins with 1.
TEST(SpawnRowTest, EveryFlagPlacesTheBubbleOffScreenHeadingForTheCentre) {
  TEnemy::EnemyTypes.clear();
  auto other = std::make_shared<TEnemyData>();
  auto kind = std::make_shared<TEnemyData>();
  kind->SetCollisionRadius(34.5f);
  TEnemy::AddEnemyType(other);
  TEnemy::AddEnemyType(kind);
  struct Case {
    int flags;
    TLevelData::SpawnRow row;
  } cases[] = {
      {17, {1, 512, -34, 90}},   {18, {1, 512, 802, -90}}, {20, {1, -34, 384, 0}},
      {24, {1, 1058, 384, 180}},
      // The corners aim at the centre of a screen wider than it is high:
      // atan2(384 + r, 512 + r) is 37.45 degrees.
      {5, {1, -34, -34, 37}},   {9, {1, 1058, -34, 142}},
      {6, {1, -34, 802, -37}},   {10, {1, 1058, 802, -142}},
  };
  // The expected positions lie 34 (the radius 34.5, truncated) beyond a 1024 by 768 screen, so x
  // is -34 or 1058 and y is -34 or 802. The headings point at (512, 384), with y growing downward,
  // so 90 means heading down from the top edge.
  TLevelData level;
  for (const auto& c : cases) level.AddEnemy(kind, c.flags);
  ASSERT_EQ(level.GetEnemiesData().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(level.GetEnemiesData()[i], cases[i].row) << "flags " << cases[i].flags;
  }
}

}  // namespace
}  // namespace tavik
