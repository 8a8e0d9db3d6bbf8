#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/clock.h"
#include "game/play/player.h"
#include "game/shell/player_files.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "online/score_service.h"
#include "online/score_session.h"
#include "tests/game/play/game_scene.h"
#include "tests/online/loopback_score_service.h"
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

  // The worker is never joined; its work shows in the table, which it
  // fills one row at a time: the test waits for the last of them, so that
  // no row of this load comes in after the test went on.
  static bool Fills(const TScoreTable& table, int rows) {
    for (int i = 0; i < 500 && table.Count() < rows; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return table.Count() >= rows;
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
  ASSERT_TRUE(Fills(*LocalScoreTable, 3));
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

TEST_F(ScoreReportTest, TheReportNamesFiveLevelsPerWorldBeforeThePlayersOwn) {
  const struct {
    int world, level, reported;
  } deaths[] = {{1, 3, 3}, {1, 6, 6}, {2, 1, 6}, {2, 5, 10}, {6, 1, 26}};
  for (const auto& d : deaths) {
    TGameWorld::WorldNumber = d.world;
    TGameWorld::LevelNumber = d.level;
    EXPECT_EQ(TGameWorld::ReportLevel(), d.reported) << d.world << "," << d.level;
  }
}

TEST_F(ScoreReportTest, AFinishedGameNamesTheLevelAfterTheBoss) {
  TGameWorld::WorldNumber = 6;
  TGameWorld::LevelNumber = 1;
  GameState = "END GAME FINISHED";
  TGameWorld::NextStateTime = 1;
  GameFrame();
  EXPECT_EQ(GameState, "SAVE SCORE AND NAME");
  EXPECT_EQ(TGameWorld::ReportLevel(), 27);
}

// Online, against the score service's stand-in on the loopback, which
// holds a top list of two; no handshake made yet and both tables empty.
class OnlineReportTest : public ScoreReportTest {
 protected:
  OnlineReportTest() {
    loopback_.service.SetTopList(
        "<name>ann</name><score>900</score><name>bob</name><score>800</score>");
    OnlineMode = 1;
    HandshakeOk = 0;
    OnlineScoreTable = std::make_shared<TScoreTable>();
    OnlineScoreTable->Online = 1;
  }
  ~OnlineReportTest() override {
    OnlineScoreTable = nullptr;
    OnlineMode = 0;
    HandshakeOk = 0;
  }

  // The functions the peer was asked for, in order.
  std::vector<std::string> Asked() const {
    std::vector<std::string> functions;
    for (const auto& request : loopback_.peer.Requests()) {
      functions.push_back(test::FormFields(request.body)["function"]);
    }
    return functions;
  }

  // A game that ended in its death at level 5 of world 2 with the score.
  void DieAt(int score) {
    TGameWorld::Worlds = {nullptr};
    OneLevelWorld();
    LiveEnemy();
    TGameWorld::StartGame(1000);
    PlayUntil([] { return GameState.empty(); });
    player->Score->AddScore(score);
    TGameWorld::WorldNumber = 2;
    TGameWorld::LevelNumber = 5;
    TGameWorld::EndGame(0);
    GameState = "END GAME OVER";
    TGameWorld::NextStateTime = 500;
    GameFrame();
  }

  online::LoopbackScoreService loopback_;
};

TEST_F(OnlineReportTest, TheWorkerSendsTheScoreAndLevelAndReloadsTheEmptyTable) {
  struct Case {
    const char* name;
    bool handshakeBefore;
    std::vector<std::string> asked;
  } cases[] = {
      {"session open", true, {"endGame", "getHighscore"}},
      // The handshake failed at start-up: the worker tries it again first.
      {"no handshake yet", false, {"handshake", "endGame", "getHighscore"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.handshakeBefore) {
      ASSERT_TRUE(online::ScoreHandshake());
      HandshakeOk = 1;
    }
    const int before = static_cast<int>(Asked().size());
    DieAt(100);
    ASSERT_TRUE(Fills(*OnlineScoreTable, 2));
    EXPECT_EQ(OnlineScoreTable->List()[0]->Name(), "ann");
    const auto asked = Asked();
    EXPECT_EQ(std::vector<std::string>(asked.begin() + before, asked.end()), c.asked);
    EXPECT_EQ(loopback_.service.Reported().back(), "100@10");
    EXPECT_EQ(HandshakeOk, 1);
    EXPECT_EQ(LocalScoreTable->Count(), 0);

    TGameWorld::RemoveAll();
    OnlineScoreTable->Clear();
    HandshakeOk = 0;
    online::ReplaceScoreSession({});
  }
  EXPECT_EQ(loopback_.service.Reported().size(), 2u);
}

TEST_F(OnlineReportTest, AScoreOfZeroAsksTheServiceNothing) {
  TGameWorld::ThreadSavePlayerScore(0, 10, 1);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(HandshakeOk, 0);
  EXPECT_EQ(OnlineScoreTable->Count(), 0);
}

TEST_F(OnlineReportTest, AGameLeftThroughTheEscapeMenuIsNeitherReportedNorReloaded) {
  for (const int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    OnlineMode = mode;
    OneLevelWorld();
    LiveEnemy();
    TGameWorld::StartGame(1000);
    PlayUntil([] { return GameState.empty(); });
    player->Score->AddScore(100);
    GameState = "ESCAPE GAME";
    TGameWorld::NextStateTime = 1;
    EXPECT_EQ(GameFrame(), 2);
    // Long enough for a worker to have asked the peer or read the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(OnlineScoreTable->Count(), 0);
    EXPECT_EQ(LocalScoreTable->Count(), 0);
    TGameWorld::Worlds = {nullptr};
  }
}

// A report the service turns down is tried three times, sleeping 10, 20
// and 30 ms after the failed tries, and stops at the first that succeeds.
class ReportTriesTest : public ScoreReportTest {
 protected:
  ReportTriesTest() {
    OnlineMode = 1;
    HandshakeOk = 1;
    // No table to reload: only the report's own tries reach the peer.
    OnlineScoreTable = nullptr;
    EXPECT_TRUE(online::ScoreHandshake());
  }
  ~ReportTriesTest() override {
    OnlineMode = 0;
    HandshakeOk = 0;
  }

  int refusals_ = 0;
  int reports_ = 0;
  online::LoopbackScoreService loopback_{
      [this](const test::PeerRequest& request) -> std::optional<test::PeerReply> {
        if (test::FormFields(request.body)["function"] != "endGame") return std::nullopt;
        ++reports_;
        if (reports_ > refusals_) return std::nullopt;
        return test::Reply(500, "error");
      }};
};

TEST_F(ReportTriesTest, ThreeTriesWithLongerSleepsAfterEachFailure) {
  const struct {
    int refusals;
    int tries;
    int slept;
  } cases[] = {{0, 1, 0}, {1, 2, 10}, {2, 3, 10 + 20}, {5, 3, 10 + 20 + 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusals);
    refusals_ = c.refusals;
    reports_ = 0;
    const int before = vexel::platform::Millisecs();
    TGameWorld::ThreadSavePlayerScore(100, 10, 1);
    EXPECT_EQ(reports_, c.tries);
    EXPECT_EQ(vexel::platform::Millisecs() - before, c.slept);
  }
}

}  // namespace
}  // namespace tavik::testing
