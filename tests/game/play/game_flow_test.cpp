/*
 * Drives the game's state machine through TGameWorld with scripted worlds whose callbacks only
 * record themselves, then checks the order of those calls, the GameState values passed through and
 * the time between calls. Each test adds its worlds with AddWorld before Start, which installs the
 * two end displays and starts the game with a 1000 ms delay. WorldFixture's Frame and RunUntil
 * then advance the clock frame by frame. Some tests write GameState and NextStateTime directly, as
 * a creature's death or the escape menu would. Others check the mode bits left once the game is
 * removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "game/play/player.h"
#include "game/play/world_data.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {
namespace {

// One recorded callback: its label, the fixture time when it ran, and the world and level numbers
// TGameWorld held at that moment, so a test can check both timing and which level a call belonged
// to.
struct Step {
  std::string what;
  int time;
  int world;
  int level;
};

// Worlds whose actions note when the state machine calls them.
class GameFlowTest : public WorldFixture {
 protected:
  // Reads the clock and TGameWorld's static world and level numbers at call time, so each record
  // shows where the state machine stood when it made the call.
  void Note(const std::string& what) {
    steps.push_back({what, Now(), TGameWorld::WorldNumber, TGameWorld::LevelNumber});
  }

  // Builds a world with the given number of levels. Each level start returns 2000 and so does each
  // level end, while the world end returns worldEnd. The world is not kept here: TWorldData::New
  // puts it in the next world slot, as GameModesTest's World(1) check shows.
  WorldPtr AddWorld(int levels, int worldEnd) {
    auto world = TWorldData::New();
    world->Initialize = [this] { Note("init"); return 0; };
    world->WorldStart = [this] { Note("world start"); return 0; };
    world->WorldEnd = [this, worldEnd] { Note("world end"); return worldEnd; };
    for (int i = 0; i < levels; ++i) {
      auto level = std::make_shared<TLevelData>();
      level->LevelStart = [this](int delay) {
        // Every level is started with the delay given to StartGame in Start; any other value fails
        // the test from inside the state machine's call.
        EXPECT_EQ(delay, 1000);
        Note("level start");
        return 2000;
      };
      level->LevelEnd = [this] { Note("level end"); return 2000; };
      world->AddLevel(level);
    }
    return world;
  }

  // The displays must be in place before StartGame so that a finished or lost game records them;
  // their returned 15000 and 9500 are the waits the end-of-game test expects, each plus 300 ms.
  void Start() {
    TGameWorld::GameOverDisplay = [this] { Note("game over"); return 9500; };
    TGameWorld::GameFinishedDisplay = [this] { Note("finished"); return 15000; };
    TGameWorld::StartGame(1000);
  }

  // The gap between two noted steps, which a frame of 16 ms ends within
  // 16 ms after the wait.
  void ExpectWait(const Step& from, const Step& to, int wait) {
    EXPECT_GT(to.time - from.time, wait) << from.what << " -> " << to.what;
    EXPECT_LE(to.time - from.time, wait + 16) << from.what << " -> " << to.what;
  }

  std::vector<std::string> What() const {
    std::vector<std::string> names;
    for (const auto& step : steps) names.push_back(step.what);
    return names;
  }

  std::vector<Step> steps;
};

TEST_F(GameFlowTest, WalksEveryLevelOfEveryWorldWithThePartsWaits) {
  AddWorld(2, 3750);
  AddWorld(1, 3750);
  Start();
  EXPECT_EQ(GameState, "START WORLD");
  EXPECT_EQ(TGameWorld::Mode, 28);

  std::vector<std::string> states{GameState};
  // The predicate never stops the run, so RunUntil goes on until the game ends and returns its
  // result; the lambda only samples GameState after each frame.
  const int result = RunUntil([&] {
    if (GameState != states.back()) states.push_back(GameState);
    return false;
  });

  EXPECT_EQ(result, 1);
  EXPECT_EQ(What(), (std::vector<std::string>{"init", "world start", "level start", "level end",
                                              "level start", "level end", "world end", "init",
                                              "world start", "level start", "finished"}));
  // Levels that end at once pass through "END LEVEL" inside one frame.
  EXPECT_EQ(states, (std::vector<std::string>{"START WORLD", "START LEVEL", "START GAME", "",
                                              "START LEVEL", "START GAME", "", "START LEVEL",
                                              "END WORLD", "START WORLD", "START LEVEL",
                                              "START GAME", "", "END WORLD", "END GAME FINISHED",
                                              "SAVE SCORE AND NAME", "QUIT GAME"}));
  ExpectWait(steps[0], steps[2], 2500);   // the world's block fade
  ExpectWait(steps[2], steps[3], 2500 + 16);  // banners, then one frame of play
  // Level end returns 2000; the other 1000 is the delay every level start is given.
  ExpectWait(steps[3], steps[4], 2000 + 1000);
  ExpectWait(steps[4], steps[5], 2500 + 16);
  // "START LEVEL" finds no level left, and "END WORLD" runs a frame later.
  ExpectWait(steps[5], steps[6], 3000 + 16);
  // The second level start ran with LevelNumber 2; the second world's only level runs as world 2,
  // level 1.
  EXPECT_EQ(steps[4].level, 2);
  EXPECT_EQ(steps[9].world, 2);
  EXPECT_EQ(steps[9].level, 1);
  // The finished game reports the level after the last one.
  EXPECT_EQ(steps[10].level, 2);
  // After the run the game is neither running nor ended, and the removed bit is set.
  EXPECT_EQ(TGameWorld::Mode & (TGameWorld::RUNNING | TGameWorld::ENDED), 0);
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::REMOVED), 1);
}

// Each case times the step from "SAVE SCORE AND NAME" to "QUIT GAME": the display's returned wait
// plus 300 ms, and in the long-death case 12000 plus 300 instead of the 9500 game-over display.
TEST_F(GameFlowTest, EndOfGameWaitsAreTheDisplaysPlusTheirMargins) {
  struct Case {
    const char* name;
    bool death;
    int deathAnimation;
    int wait;
  } cases[] = {
      {"finished", false, 0, 15000 + 300},
      {"game over", true, 500, 9500 + 300},
      {"game over after a long death", true, 12000, 12000 + 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the world list to a single null entry, so the world added next is world 1 of a fresh
    // game again.
    steps.clear();
    TGameWorld::Worlds = {nullptr};
    AddWorld(1, 0);
    Start();
    // Waits until play has begun: no state set and no step scheduled.
    RunUntil([] { return GameState.empty() && TGameWorld::NextStateTime == 0; });
    if (c.death) {
      // What the creature's death does.
      TGameWorld::EndGame(0);
      GameState = "END GAME OVER";
      TGameWorld::NextStateTime = c.deathAnimation;
    }
    RunUntil([] { return GameState == "SAVE SCORE AND NAME"; });
    const int shown = Now();
    RunUntil([] { return GameState == "QUIT GAME"; });
    EXPECT_GT(Now() - shown, c.wait);
    EXPECT_LE(Now() - shown, c.wait + 16);
    // Once the game has quit, running on returns its result of 1.
    EXPECT_EQ(RunUntil([] { return false; }), 1);
  }
}

// A death set up in the frame in which the cleared level would end takes precedence: the next
// frame goes to score entry, and no level end is recorded.
TEST_F(GameFlowTest, DeathInTheFrameTheLevelIsClearedEndsTheGame) {
  AddWorld(2, 0);
  Start();
  RunUntil([] { return GameState.empty(); });
  // No enemy is left, so this frame would end the level.
  TGameWorld::EndGame(0);
  GameState = "END GAME OVER";
  TGameWorld::NextStateTime = 500;
  Frame();
  EXPECT_EQ(GameState, "SAVE SCORE AND NAME");
  EXPECT_EQ(What(), (std::vector<std::string>{"init", "world start", "level start", "game over"}));
  EXPECT_EQ(TGameWorld::Mode & 44, 44);
}

// LevelEnded gives 0 while the banners still run and 1 once GameState is empty; a frame with some
// other state already set leaves that state as it is.
TEST_F(GameFlowTest, NoLevelEndWhileAStepIsPendingOrAnEndIsUnderWay) {
  AddWorld(1, 0);
  Start();
  RunUntil([] { return GameState == "START GAME"; });
  // The enemy list is empty, but the banners are still showing.
  EXPECT_EQ(TGameWorld::LevelEnded(), 0);
  RunUntil([] { return GameState.empty(); });
  EXPECT_EQ(TGameWorld::LevelEnded(), 1);
  GameState = "END SOMETHING";
  Frame();
  EXPECT_EQ(GameState, "END SOMETHING");
}

// The enemy from LiveEnemy holds the level through 100 frames; removing it lets the very next
// frame end the level and move to "START LEVEL".
TEST_F(GameFlowTest, ALevelStaysWhileEnemiesLiveAndEndsWithTheLast) {
  AddWorld(2, 0);
  Start();
  RunUntil([] { return GameState == "START GAME"; });
  auto enemy = LiveEnemy(0);
  RunUntil([] { return GameState.empty(); });
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(GameState, "");
  EXPECT_EQ(TGameWorld::LevelNumber, 1);
  enemy->Remove();
  Frame();
  EXPECT_EQ(GameState, "START LEVEL");
  EXPECT_EQ(What().back(), "level end");
}

// "ESCAPE GAME" due at time 1 ends the game within one frame with result 2, records no end
// display, and clears both the schedule and the current world.
TEST_F(GameFlowTest, EscapeEndsTheGameAtOnceWithoutDisplayOrEntry) {
  AddWorld(2, 0);
  Start();
  RunUntil([] { return GameState.empty(); });
  GameState = "ESCAPE GAME";
  TGameWorld::NextStateTime = 1;
  EXPECT_EQ(Frame(), 2);
  EXPECT_EQ(What(), (std::vector<std::string>{"init", "world start", "level start"}));
  EXPECT_EQ(TGameWorld::Mode & (TGameWorld::RUNNING | TGameWorld::ENDED), 0);
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::REMOVED), 1);
  EXPECT_EQ(TGameWorld::NextStateTime, 0);
  EXPECT_EQ(TGameWorld::CurrentWorld, nullptr);
}

// Seven worlds of seven levels are added, yet only 36 level starts and 6 world inits may be
// recorded, and no record may name a world above 6.
TEST_F(GameFlowTest, OnlySixWorldsOfSixLevelsArePlayed) {
  for (int i = 0; i < 7; ++i) AddWorld(7, 0);
  Start();
  EXPECT_EQ(RunUntil([] { return false; }, 100), 1);
  int levels = 0;
  int worlds = 0;
  for (const auto& step : steps) {
    levels += step.what == "level start";
    worlds += step.what == "init";
    EXPECT_LE(step.world, 6);
  }
  EXPECT_EQ(levels, 36);
  EXPECT_EQ(worlds, 6);
}

// With no world added, the first frame goes straight to the finished state with the ended bit set,
// and the finished display is the only call recorded.
TEST_F(GameFlowTest, WithoutWorldsTheGameFinishesAtOnce) {
  Start();
  Frame();
  EXPECT_EQ(GameState, "END GAME FINISHED");
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::ENDED), 1);
  EXPECT_EQ(RunUntil([] { return false; }), 1);
  EXPECT_EQ(What(), std::vector<std::string>{"finished"});
}

// StartGame zeroes the world and level numbers left from before and schedules its first step at 1;
// the first frame then moves to world 1 and "START LEVEL".
TEST_F(GameFlowTest, ANewGameStartsBeforeTheFirstWorld) {
  AddWorld(1, 0);
  TGameWorld::WorldNumber = 4;
  TGameWorld::LevelNumber = 3;
  Start();
  EXPECT_EQ(TGameWorld::WorldNumber, 0);
  EXPECT_EQ(TGameWorld::LevelNumber, 0);
  EXPECT_EQ(TGameWorld::NextStateTime, 1);
  Frame();
  EXPECT_EQ(TGameWorld::WorldNumber, 1);
  EXPECT_EQ(GameState, "START LEVEL");
}

// One entity on each of layers 1 to 10; after a game is started, ended and removed, only those on
// layers 2, 4, 9 and 10 may remain.
TEST_F(GameFlowTest, RemovalEmptiesTheFieldLayersAndKeepsTheCreaturesAndTheHud) {
  std::vector<vexel::EntityPtr> entities;
  for (int layer = 1; layer <= 10; ++layer) {
    entities.push_back(vexel::tENTITY::New());
    entities.back()->AttachToLayer(layer);
  }
  TGameWorld::StartGame(1000);
  TGameWorld::EndGame(0);
  TGameWorld::RemoveAll();
  for (int layer = 1; layer <= 10; ++layer) {
    const bool kept = layer == 2 || layer == 4 || layer == 9 || layer == 10;
    EXPECT_EQ(entities[layer - 1]->Removed(), kept ? 0 : 1) << "layer " << layer;
  }
}

}  // namespace
}  // namespace tavik::testing
