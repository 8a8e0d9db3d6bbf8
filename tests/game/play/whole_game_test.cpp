// A whole game over the real world table, as the state machine walks it on
// 10 ms frames: the creature given 100 points at the start and every enemy
// killed the frame it can be touched, from world 1 to the finished game,
// twice, with what the worlds load let go again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/image_sheet.h"
#include "engine/loader.h"
#include "game/play/end_displays.h"
#include "game/play/world_table.h"
#include "game/shell/program_values.h"
#include "game/shell/resource_table.h"
#include "game/shell/settings.h"
#include "tests/game/play/weapon_scene.h"
#include "tests/game/play/world_fixture.h"
#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

// A state as it stood after a frame, and that frame's time.
struct Seen {
  std::string state;
  int time;
};

// A state as the state machine's waits place it: the state, and the time
// since the one `since` places back, from low (excluded) to high
// (included).
struct Expected {
  std::string state;
  int low;
  int high;
  int since = 1;
};

// The span of one 10 ms frame: what a step "on the next frame" takes, and
// how far past its wait a step may run.
constexpr int kFrame = 10;
// Played: the time its enemies took, not a wait.
constexpr int kPlayed = -1;

// The game's own media from the built pack, the six worlds of the game,
// the real end-of-game displays and the level clock, the weapon scene's
// creature as the only player. Offline without a score table: the report's
// worker and the score entry find none to fill.
class WholeGame : public WeaponScene {
 protected:
  WholeGame() {
    OnlineMode = 0;
    LocalScoreTable = nullptr;
    ResetWorldMachine();
    TPlayer::PlayerList().PushBack(player);
    for (const ResourceEntry& entry : ResourceTable()) {
      if (std::string(entry.group) != "GAME") continue;
      vexel::TLoader::ToLoad("GAME", ResourcePrefix + entry.path);
    }
    vexel::TLoader::LoadAll("GAME", false);
    TGameWorld::GameOverDisplay = ShowGameOver;
    TGameWorld::GameFinishedDisplay = ShowGameFinished;
    DefineWorlds();
  }
  ~WholeGame() override {
    if (TGameWorld::CurrentWorld) TGameWorld::CurrentWorld->ClearWorld();
    ClearBossWorld();
    TGameWorld::Worlds = {nullptr};
  }

  // Every live enemy that could touch the creature now dies by its hand.
  void KillTheTouchable() {
    for (const EnemyDataPtr& enemy : TEnemy::EnemyList().Snapshot()) {
      const bool growing = enemy->Sprite && enemy->Sprite->Fx_Get("SCALETO");
      if (enemy->CollisionRadius != 0 && enemy->Sprite && !growing) enemy->Kill(player.get(), 0);
    }
  }

  // One game as the main cycle plays it, the clock made before and
  // removed after: its states as they stood after each frame, which watch
  // sees as they grow. Fails when the game does not end with result 1.
  using Watch = std::function<void(const std::vector<Seen>&)>;
  std::vector<Seen> PlayAGame(const Watch& watch = nullptr) {
    TGameClock::Initialize();
    TGameWorld::StartGame(1000);
    player->Score->AddScore(100);
    std::vector<Seen> steps{{GameState, Now()}};
    int result = 0;
    for (int frame = 0; frame < 100000 && result == 0; ++frame) {
      // The road moves the effects on: what stopped growing in now can
      // touch, and dies before the world's update would let it.
      driver_.Frame(kFrame);
      KillTheTouchable();
      result = TGameWorld::Update();
      vexel::TAudio::UpdateAll();
      // The game's end empties the energy display.
      if (TGameWorld::GameMode(TGameWorld::RUNNING)) {
        lowestEnergy = std::min(lowestEnergy, player->Life->Value);
      }
      if (GameState != steps.back().state) {
        steps.push_back({GameState, Now()});
        if (GameState == "SAVE SCORE AND NAME") reportLevel = TGameWorld::ReportLevel();
      }
      if (watch) watch(steps);
    }
    EXPECT_EQ(result, 1);
    steps.push_back({"quit", Now()});
    TGameClock::Remove();
    return steps;
  }

  // The states and waits of a game whose levels end as soon as their
  // enemies are gone: five worlds of five levels and a bonus round, then
  // the boss.
  static std::vector<Expected> TheMachinesSteps() {
    const auto wait = [](const char* state, int ms) { return Expected{state, ms, ms + kFrame}; };
    std::vector<Expected> steps{wait("START LEVEL", 0)};
    for (int world = 1; world <= 5; ++world) {
      for (int level = 1; level <= 5; ++level) {
        // The world's block fade, or the last level's end and its pause.
        steps.push_back(wait("START GAME", level == 1 ? 2500 : 2000 + 1000));
        steps.push_back(wait("", 2000 + 500));
        steps.push_back({"START LEVEL", kPlayed, kPlayed});
      }
      steps.push_back(wait("START GAME", 0 + 1000));
      steps.push_back(wait("", 2000 + 500));
      // The round's clock ran from its start; its time over ends it.
      steps.push_back({"START LEVEL", 20000 - kFrame, 20000, 2});
      steps.push_back(wait("END WORLD", 0 + 1000));
      steps.push_back(wait("START WORLD", 0));
      // The world's end, then the block fade that ends 100 ms before it.
      steps.push_back(wait("START LEVEL", 3750 - 100));
    }
    steps.push_back(wait("START GAME", 2500));
    steps.push_back(wait("", 2000 + 500));
    // The boss dies: the last level of the last world goes straight on.
    steps.push_back({"END WORLD", kPlayed, kPlayed});
    steps.push_back(wait("END GAME FINISHED", 0));
    steps.push_back(wait("SAVE SCORE AND NAME", 0));
    steps.push_back(wait("QUIT GAME", 15000 + 300));
    steps.push_back(wait("quit", 1500));
    return steps;
  }

  static void ExpectTheMachinesSteps(const std::vector<Seen>& steps) {
    const auto expected = TheMachinesSteps();
    ASSERT_EQ(steps.size(), expected.size() + 1);
    EXPECT_EQ(steps[0].state, "START WORLD");
    for (std::size_t i = 1; i < steps.size(); ++i) {
      const Expected& e = expected[i - 1];
      const Seen& step = steps[i];
      SCOPED_TRACE("step " + std::to_string(i) + " \"" + step.state + "\"");
      // A state out of place leaves every later wait meaningless.
      ASSERT_EQ(step.state, e.state);
      const int gap = step.time - steps[i - e.since].time;
      if (e.low == kPlayed) {
        EXPECT_GT(gap, 0);
      } else {
        EXPECT_GT(gap, e.low);
        EXPECT_LE(gap, e.high);
      }
    }
  }

  int reportLevel = 0;
  int lowestEnergy = 9;
};

TEST_F(WholeGame, TwoGamesWalkEveryWorldToTheFinishAndLeaveTheEngineAsTheFirstDid) {
  // The finished game's display as the player sees it, 4000 ms in: only
  // those frames are drawn.
  std::optional<vexel::testing::PictureDisplay> display;
  const std::vector<Seen> first = PlayAGame([&](const std::vector<Seen>& steps) {
    if (steps.back().state != "SAVE SCORE AND NAME") return;
    const int shown = Now() - steps[steps.size() - 2].time;
    if (shown == 3000) display.emplace();
    if (shown == 4000) {
      vexel::testing::SaveScreenshot("21-game-finished.png");
      display.reset();
    }
  });
  ExpectTheMachinesSteps(first);
  EXPECT_EQ(reportLevel, 27);
  // Nothing ever touched the creature.
  EXPECT_EQ(lowestEnergy, 9);
  const int sounds = vexel::TAudio::AudioList().Size();
  const int sheets = vexel::ImageSheetList().Size();

  reportLevel = 0;
  const std::vector<Seen> second = PlayAGame();
  ExpectTheMachinesSteps(second);
  EXPECT_EQ(reportLevel, 27);
  EXPECT_EQ(vexel::TAudio::AudioList().Size(), sounds);
  EXPECT_EQ(vexel::ImageSheetList().Size(), sheets);
}

}  // namespace
}  // namespace tavik::testing
