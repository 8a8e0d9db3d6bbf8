// Once the creature has died, the game is over for everything on the field:
// a star and a heart that drift onto its place are not eaten and the bubble
// that killed it cannot touch it again, so the game-over display runs once,
// the score service hears of the game once, and the score the display shows
// is the one reported and the one put into the table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/text/text.h"
#include "game/play/end_displays.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "online/score_service.h"
#include "online/score_session.h"
#include "tests/game/play/weapon_scene.h"
#include "tests/game/play/world_fixture.h"
#include "tests/online/loopback_score_service.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

// The weapon scene's creature as the only player of a one-level world, online
// against the score service's stand-in, the session open and the online table
// holding one score; the real game-over display, counted.
class EndedGame : public WeaponScene {
 protected:
  EndedGame() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.Path());
    loopback_.emplace();
    ResetWorldMachine();
    TPlayer::PlayerList().PushBack(player);
    displays = 0;
    TGameWorld::GameOverDisplay = [] {
      ++displays;
      return ShowGameOver();
    };
    auto world = TWorldData::New();
    world->AddLevel(std::make_shared<TLevelData>());
    OnlineMode = 1;
    EXPECT_TRUE(online::ScoreHandshake());
    HandshakeOk = 1;
    OnlineScoreTable = std::make_shared<TScoreTable>();
    OnlineScoreTable->Online = 1;
    OnlineScoreTable->Add("ann", 100);
    UserName = "TAVIK";
  }
  ~EndedGame() override {
    TGameWorld::RemoveAll();
    TGameWorld::Worlds = {nullptr};
    OnlineScoreTable = nullptr;
    OnlineMode = 0;
    HandshakeOk = 0;
    online::ReplaceScoreSession({});
    loopback_.reset();
    std::filesystem::current_path(previous_);
  }

  // One frame as the game loop runs it; the world's result.
  int GameFrame() {
    driver_.Frame(16);
    const int result = TGameWorld::Update();
    vexel::TAudio::UpdateAll();
    return result;
  }

  // A drop of the kind 150 units left of the creature, drifting onto it at
  // 50 units a second.
  void DriftOnto(const ItemDataPtr& kind, float dy) {
    const auto at = vexel::TSprite::New();
    at->Position(player->Sprite->_X - 150, player->Sprite->_Y + dy);
    ASSERT_EQ(TItem::CreateItem(*player, *at, kind), 1);
    const ItemDataPtr item = TItem::ItemList.Snapshot().back();
    item->Sprite->Fx_Clear("MOVE");
    item->Sprite->Fx_Move(50, 0, 0, -1, 0);
  }

  // What the game-over lines say of the score, each text once.
  void WatchScoreLines() {
    for (const vexel::EntityPtr& entity : vexel::GetLayer(6)->_EntityList.Snapshot()) {
      const auto text = std::dynamic_pointer_cast<vexel::TText>(entity);
      if (!text || text->Text.rfind("YOUR SCORE: ", 0) != 0 || !seenLines.insert(text.get()).second) continue;
      shownScores.push_back(text->Text.substr(12));
    }
  }

  // The score service's reports, once the worker of each ended game had
  // time to send its own.
  std::vector<std::string> Reports() {
    for (int i = 0; i < 300 && loopback_->service.Reported().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return loopback_->service.Reported();
  }

  static inline int displays = 0;
  std::set<const vexel::TText*> seenLines;
  std::vector<std::string> shownScores;
  std::vector<std::string> states;

 private:
  vexel::testing::TempFolder folder_;
  std::filesystem::path previous_;
  std::optional<online::LoopbackScoreService> loopback_;
};

TEST_F(EndedGame, ItemsDriftingOntoTheDeadCreatureAreLeftAndItDiesOnce) {
  TGameWorld::StartGame(1000);
  for (int frame = 0; frame < 1000 && !(GameState.empty() && TGameWorld::NextStateTime == 0); ++frame) {
    ASSERT_EQ(GameFrame(), 0);
  }
  ASSERT_EQ(GameState, "") << "the level is played";
  PlaceCreature(512, 384);
  player->Score->AddScore(500);
  // A bubble too tough to be hurt by the touch sits on the creature, whose
  // last point of energy it takes.
  player->Life->AddLife(-8);
  const EnemyDataPtr bubble = StillBubble(EnemyBig, 512, 384);
  bubble->Sprite->Position(512, 384);
  bubble->Life = 100000;
  bubble->Damage = 1;
  DriftOnto(ItemYellowStar, -10);
  DriftOnto(ItemHeart, 10);

  int result = 0;
  for (int frame = 0; frame < 2000 && result == 0; ++frame) {
    result = GameFrame();
    if (states.empty() || states.back() != GameState) states.push_back(GameState);
    WatchScoreLines();
  }
  EXPECT_EQ(result, 1);
  // The death in the first frame ran its own state in that frame.
  EXPECT_EQ(states, (std::vector<std::string>{"SAVE SCORE AND NAME", "QUIT GAME"}));
  EXPECT_EQ(displays, 1);
  EXPECT_EQ(player->Score->Value(), 500);
  EXPECT_LE(player->Life->Value, 0) << "no heart brought the energy back";
  EXPECT_EQ(shownScores, std::vector<std::string>{"500"});
  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].substr(0, reports[0].find('@')), "500");
  const auto best = OnlineScoreTable->List();
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0]->Name(), "TAVIK");
  EXPECT_EQ(best[0]->Score(), 500);
}

}  // namespace
}  // namespace tavik::testing
