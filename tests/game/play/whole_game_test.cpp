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

#include "engine/audio/audio.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "game/play/end_displays.h"
#include "game/play/enemy_kinds.h"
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

// A lost game on the same table: in the first level the creature is down
// to its last point when a bubble sits on it, while a star and a heart
// drift onto the place where it dies. The game ends once: one game-over
// display, its 9800 ms wait, the score of the death kept to the end. The
// display is drawn while the items cross the creature's place.
TEST_F(WholeGame, ALostGameEndsOnceThoughItemsDriftOntoTheDeadCreature) {
  TGameClock::Initialize();
  int displays = 0;
  TGameWorld::GameOverDisplay = [&] {
    ++displays;
    return ShowGameOver();
  };
  TGameWorld::StartGame(1000);
  player->Score->AddScore(100);
  std::vector<Seen> steps{{GameState, Now()}};
  std::optional<vexel::testing::PictureDisplay> display;
  int result = 0;
  int diedAt = 0;
  int scoreAtDeath = -1;
  bool ambushed = false;
  for (int frame = 0; frame < 100000 && result == 0; ++frame) {
    driver_.Frame(kFrame);
    if (!ambushed && GameState.empty() && TGameWorld::NextStateTime == 0) {
      ambushed = true;
      PlaceCreature(512, 500);
      player->Life->AddLife(1 - player->Life->Value);
      StillBubble(EnemyTiny, 512, 500)->Sprite->Position(512, 500);
      for (const auto& [kind, dy] : {std::pair{ItemYellowStar, -12.0f}, {ItemHeart, 12.0f}}) {
        const auto at = vexel::TSprite::New();
        at->Position(512 - 150, 500 + dy);
        ASSERT_EQ(TItem::CreateItem(*player, *at, kind), 1);
        const ItemDataPtr item = TItem::ItemList.Snapshot().back();
        item->Sprite->Fx_Clear("MOVE");
        item->Sprite->Fx_Move(50, 0, 0, -1, 0);
      }
    }
    result = TGameWorld::Update();
    vexel::TAudio::UpdateAll();
    if (diedAt == 0 && TGameWorld::GameMode(TGameWorld::ENDED)) {
      diedAt = Now();
      scoreAtDeath = player->Score->Value();
    }
    if (GameState != steps.back().state) steps.push_back({GameState, Now()});
    if (diedAt != 0) {
      const int since = Now() - diedAt;
      if (since == 1500) display.emplace();
      if (since == 2500) vexel::testing::SaveScreenshot("21-game-over-among-items.png");
      if (since == 4000) {
        vexel::testing::SaveScreenshot("21-game-over-among-items-later.png");
        display.reset();
      }
    }
  }
  display.reset();
  TGameClock::Remove();
  EXPECT_EQ(result, 1);
  ASSERT_NE(diedAt, 0);
  EXPECT_EQ(displays, 1);
  EXPECT_EQ(player->Score->Value(), scoreAtDeath);
  EXPECT_LE(player->Life->Value, 0);
  ASSERT_GE(steps.size(), 3u);
  const Seen& quit = steps[steps.size() - 1];
  const Seen& save = steps[steps.size() - 2];
  EXPECT_EQ(save.state, "SAVE SCORE AND NAME");
  EXPECT_EQ(quit.state, "QUIT GAME");
  EXPECT_GT(quit.time - save.time, 9800);
  EXPECT_LE(quit.time - save.time, 9800 + kFrame);
  EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                          [](const Seen& s) { return s.state == "SAVE SCORE AND NAME"; }),
            1);
}

}  // namespace
}  // namespace tavik::testing
