// The creature in the world machine's steps: a game's start resets it and
// puts it in the normal skin, a world's start brings its ring back on the
// mouse, the game's end takes the ring off, and the removal of the game's
// objects empties its channels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/layer.h"
#include "game/play/game_world.h"
#include "game/play/shields_trails.h"
#include "game/play/weapon_kinds.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "tests/game/play/game_scene.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

using GameSteps = GameScene;

// With the weapon and trail kinds defined as the start-up defines them,
// so that the skins know which trail is whose.
class ArmedGameSteps : public GameScene {
 protected:
  ArmedGameSteps() { DefineWeaponKinds(); }
  ~ArmedGameSteps() override { WeaponScene::LetKindsGo(); }

  // The held items of channel 0 hold nothing but the normal trail.
  void ExpectTheNormalTrailAlone() {
    const auto held = player->Channel(0)->Items->Snapshot();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0], TTavikTrail::Item);
  }
};

int removals = 0;

int CountRemoval(TPlayer&, const ItemDataPtr&) {
  ++removals;
  return 0;
}

TEST_F(GameSteps, AGameStartsWithFullEnergyNoScoreAndTheRingOnTheMouseAfterTheFade) {
  OneLevelWorld();
  LiveEnemy();
  player->Life->Value = 2;
  player->Score->AddScore(700);
  TGameWorld::StartGame(1000);
  EXPECT_EQ(player->Life->Value, 9);
  EXPECT_EQ(player->Score->Value(), 0);

  GameFrame();
  ASSERT_EQ(GameState, "START LEVEL");
  const int opened = Now();
  const auto& ring = player->Ring;
  EXPECT_EQ(ring->_Layer.lock(), vexel::GetLayer(3));
  EXPECT_EQ(ring->_Visible, 0);
  EXPECT_TRUE(ring->Fx_Get("ROTATE"));
  driver_.System().MoveMouseTo(300, 200);
  PlayUntil([&] { return Now() - opened >= 2400; });
  EXPECT_EQ(ring->_Visible, 0);
  PlayUntil([&] { return Now() - opened >= 2600; });
  EXPECT_EQ(ring->_Visible, 1);
  // The world's start put the mouse (and so the ring) in the middle.
  driver_.System().MoveMouseTo(300, 200);
  GameFrame();
  GameFrame();
  EXPECT_FLOAT_EQ(ring->_X, 300);
  EXPECT_FLOAT_EQ(ring->_Y, 200);

  TGameWorld::EndGame(1);
  EXPECT_EQ(ring->_Visible, 0);
  EXPECT_FALSE(ring->Fx_Get("SNAPMOUSE"));
}

TEST_F(GameSteps, RemovingTheGameEmptiesEveryChannelAndTakesTheShotsAway) {
  removals = 0;
  auto kept = std::make_shared<TItemData>();
  kept->Duration = TItemData::kForever;
  kept->RemoveAll = CountRemoval;
  player->Channel(0)->AddItem(kept);
  player->Channel(3)->AddItem(kept->Copy());
  auto shot = std::make_shared<TBullet>();
  shot->Duration = TSpriteData::kUnlimited;
  shot->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  player->Channel(1)->AddBullet(shot, 0);

  TGameWorld::RemoveAll();

  EXPECT_EQ(removals, 2);
  for (int i = 0; i < TPlayer::CHANNELS; ++i) EXPECT_TRUE(player->Channel(i)->Items->Empty()) << i;
  EXPECT_EQ(shot->Sprite == nullptr || shot->Sprite->Removed() != 0, true);
}

TEST_F(ArmedGameSteps, AGameStartsWithTheNormalTrail) {
  TGameWorld::StartGame(1000);
  ExpectTheNormalTrailAlone();
  // A second start does not hold it twice.
  TGameWorld::EndGame(1);
  TGameWorld::StartGame(1000);
  ExpectTheNormalTrailAlone();
}

TEST_F(GameSteps, ADroppedItemIsPickedUpInTheWorldsFrames) {
  auto item = std::make_shared<TItemData>();
  item->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  item->Sprite->Position(player->Sprite->_X, player->Sprite->_Y);
  TItem::ItemList.PushBack(item);
  GameFrame();
  EXPECT_TRUE(TItem::ItemList.Empty());
}

TEST_F(ArmedGameSteps, AGameLeftWhileBerserkStartsTheNextInTheNormalSkinAtOnce) {
  struct Case {
    const char* name;
    bool changeBackPending;
  } cases[] = {{"berserk", false}, {"change back pending", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->SetSkin("BERSERK", nullptr);
    ASSERT_EQ(player->Skin->Label, "BERSERK");
    if (c.changeBackPending) {
      player->SetSkin("TAVIK", nullptr);
      ASSERT_NE(player->SkinRemoveTime, 0);
    }
    TGameWorld::EndGame(1);
    TGameWorld::RemoveAll();
    TGameWorld::StartGame(1000);
    EXPECT_EQ(player->Skin->Label, "TAVIK");
    EXPECT_EQ(player->NextSkin, nullptr);
    EXPECT_EQ(player->SkinRemoveTime, 0);
    EXPECT_EQ(player->ItemRequestSkin, nullptr);
    ExpectTheNormalTrailAlone();
    for (int i = 0; i < TPlayer::CHANNELS; ++i) {
      EXPECT_EQ(player->Channel(i)->Paused, 0) << i;
      player->Channel(i)->Items->ForEach(
          [&](const ItemDataPtr& held) { EXPECT_EQ(held->PauseTimer, 0) << i; });
    }
  }
}

// The name entry as the test scripts it: it runs the frames it is given
// and returns the given result; -1 asks to leave the game, as the real
// entry's escape does.
class ScriptedEntry : public InGameScoreEntry {
 public:
  int Run(int) override {
    ++runs;
    for (int i = 0; i < frames; ++i) driver->Frame(100);
    if (result == -1) {
      GameState = "ESCAPE GAME";
      TGameWorld::NextStateTime = 1;
    }
    returnedAt = vexel::TGlobalTimer::CurrentTime;
    return result;
  }
  vexel::testing::FrameDriver* driver = nullptr;
  int frames = 0;
  int result = 1;
  int runs = 0;
  int returnedAt = 0;
};

class ScoreEntry : public GameScene {
 protected:
  ScoreEntry() {
    OnlineMode = 0;
    HandshakeOk = 0;
    UserName = "ZED";
    LocalScoreTable = std::make_shared<TScoreTable>();
    OnlineScoreTable = std::make_shared<TScoreTable>();
    for (int i = 1; i <= 10; ++i) LocalScoreTable->Add("OLD", 100 * i);
    entry = std::make_shared<ScriptedEntry>();
    entry->driver = &driver_;
    ActiveScoreEntry = entry;
  }
  ~ScoreEntry() override {
    ActiveScoreEntry = nullptr;
    LocalScoreTable = nullptr;
    OnlineScoreTable = nullptr;
    OnlineMode = 0;
  }

  // The entry's step with the score s; returns that frame's result.
  int SaveScore(int score) {
    player->Score->AddScore(score);
    GameState = "SAVE SCORE AND NAME";
    TGameWorld::NextStateTime = 1;
    return GameFrame();
  }

  bool Entered(const std::shared_ptr<TScoreTable>& table, int score) const {
    for (const auto& entry : table->List()) {
      if (entry->Name() == "ZED" && entry->Score() == score) return true;
    }
    return false;
  }

  std::shared_ptr<ScriptedEntry> entry;
};

TEST_F(ScoreEntry, AQualifyingScoreIsEnteredUnderTheNameAfterTheEntry) {
  EXPECT_EQ(SaveScore(550), 0);
  EXPECT_EQ(entry->runs, 1);
  EXPECT_TRUE(Entered(LocalScoreTable, 550));
  EXPECT_EQ(GameState, "QUIT GAME");
}

TEST_F(ScoreEntry, NoEntryWithoutAQualifyingScoreOrAnOnlineTable) {
  struct Case {
    const char* name;
    int online;
    int handshake;
    int score;
  } cases[] = {{"too low", 0, 0, 50}, {"online without a handshake", 1, 0, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnlineMode = c.online;
    HandshakeOk = c.handshake;
    SaveScore(c.score);
    EXPECT_EQ(entry->runs, 0);
    EXPECT_FALSE(Entered(LocalScoreTable, c.score));
    EXPECT_FALSE(Entered(OnlineScoreTable, c.score));
    player->Score->Reset();
  }
}

TEST_F(ScoreEntry, LeavingFromTheEntryEndsTheGameAsEscapedWithNothingAdded) {
  entry->result = -1;
  EXPECT_EQ(SaveScore(550), 0);
  EXPECT_EQ(GameState, "ESCAPE GAME");
  EXPECT_EQ(GameFrame(), 2);
  EXPECT_FALSE(Entered(LocalScoreTable, 550));
}

TEST_F(ScoreEntry, TheQuitFollowsTheFadeAfterTheEntryReturnsHoweverLongItTook) {
  for (int frames : {0, 100}) {
    SCOPED_TRACE(frames);
    entry->frames = frames;
    SaveScore(550);
    const int result = PlayUntil([] { return false; });
    EXPECT_EQ(result, 1);
    EXPECT_GT(Now() - entry->returnedAt, 1500);
    EXPECT_LE(Now() - entry->returnedAt, 1500 + 16);
    player->Score->Reset();
  }
}

TEST_F(GameSteps, TheHeadUpDisplayMakesWayForTheCreature) {
  OneLevelWorld();
  LiveEnemy();
  TGameWorld::StartGame(1000);
  PlayUntil([] { return GameState.empty(); });
  const auto hud = vexel::GetLayer(4);
  // The creature stays where it is put: the ring lies on it.
  const auto put = [&](int x, int y) {
    driver_.System().MoveMouseTo(x, y);
    player->SetPosition(static_cast<float>(x), static_cast<float>(y));
    for (int i = 0; i < 20; ++i) GameFrame();
  };
  put(512, 400);
  EXPECT_FLOAT_EQ(hud->_Alpha, 1);
  put(512, 60);
  EXPECT_FLOAT_EQ(hud->_Alpha, 0.2f);
  // Once the game has ended the display stays as it is.
  TGameWorld::EndGame(0);
  put(512, 400);
  EXPECT_FLOAT_EQ(hud->_Alpha, 0);
}

}  // namespace
}  // namespace tavik::testing
