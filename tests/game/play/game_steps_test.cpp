// The creature in the world machine's steps: a game's start resets it and
// puts it in the normal skin, a world's start brings its ring back on the
// mouse, the game's end takes the ring off, and the removal of the game's
// objects empties its channels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/layer.h"
#include "game/play/game_world.h"
#include "tests/game/play/game_scene.h"

namespace tavik::testing {
namespace {

using GameSteps = GameScene;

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

TEST_F(GameSteps, AGameLeftWhileBerserkStartsTheNextInTheNormalSkinAtOnce) {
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
