#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/play/player.h"
#include "game/shell/player_files.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "tests/game/play/game_scene.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

// Offline, with a player's "Tavik!.db" that holds three scores.
class ScoreReportTest : public GameScene {
 protected:
  ScoreReportTest() : previous_(std::filesystem::current_path()) {
    EXPECT_TRUE(PreparePlayerFiles());
    const std::string db = ScoreDatabasePath();
    const std::string command =
        "sqlite3 '" + db +
        "' \"CREATE TABLE scores (id integer primary key AUTOINCREMENT, name varchar(30), score "
        "int); INSERT INTO scores (name, score) VALUES ('ann', 300), ('bob', 200), ('cy', 100);\"";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::current_path(folder_.Path());
    OnlineMode = 0;
    LocalScoreTable = std::make_shared<TScoreTable>();
  }
  ~ScoreReportTest() override {
    LocalScoreTable = nullptr;
    std::filesystem::current_path(previous_);
  }

  // The worker is never joined; its work shows in the table.
  static bool TableFills() {
    for (int i = 0; i < 500 && LocalScoreTable->Count() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return LocalScoreTable->Count() != 0;
  }

 private:
  vexel::testing::TempFolder folder_;
  vexel::testing::PlayerHome home_{folder_.Path()};
  std::filesystem::path previous_;
};

TEST_F(ScoreReportTest, AGameOverReloadsAnEmptyLocalTable) {
  OneLevelWorld();
  LiveEnemy();
  TGameWorld::StartGame(1000);
  PlayUntil([] { return GameState.empty(); });
  player->Score->AddScore(1500);
  TGameWorld::EndGame(0);
  GameState = "END GAME OVER";
  TGameWorld::NextStateTime = 500;
  GameFrame();
  ASSERT_TRUE(TableFills());
  EXPECT_EQ(LocalScoreTable->Count(), 3);
  EXPECT_EQ(LocalScoreTable->List()[0]->Name(), "ann");
}

TEST_F(ScoreReportTest, AScoreOfZeroReportsAndReloadsNothing) {
  TGameWorld::ThreadSavePlayerScore(0, 3, 0);
  EXPECT_EQ(LocalScoreTable->Count(), 0);
  TGameWorld::ThreadSavePlayerScore(10, 3, 0);
  EXPECT_EQ(LocalScoreTable->Count(), 3);
}

TEST_F(ScoreReportTest, AFilledTableIsNotReloaded) {
  LocalScoreTable->Add("ZED", 5);
  TGameWorld::ThreadSavePlayerScore(10, 3, 0);
  EXPECT_EQ(LocalScoreTable->Count(), 1);
}

TEST_F(ScoreReportTest, TheModeTheGameEndedInCountsNotTheOneSetSince) {
  // Switched online in the options after the game was over: the report
  // still goes the offline way and reloads the local table.
  OnlineMode = 1;
  TGameWorld::ThreadSavePlayerScore(10, 3, 0);
  EXPECT_EQ(LocalScoreTable->Count(), 3);
  OnlineMode = 0;
}

}  // namespace
}  // namespace tavik::testing
