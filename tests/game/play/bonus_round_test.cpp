// The bonus round's start: the field cleared, the freeze thawed, and sixty
// coins that grow in after the banner, drift and vanish before the round's
// clock runs out, with the round's music around them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/random.h"
#include "engine/text/text.h"
#include "game/play/end_displays.h"
#include "game/play/world_actions.h"
#include "game/play/world_table.h"
#include "game/shell/rand_range.h"
#include "game/shell/text_table.h"
#include "tests/game/play/weapon_scene.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {
namespace {

class BonusRound : public WeaponScene {
 protected:
  BonusRound() {
    ResetWorldMachine();
    TPlayer::PlayerList().PushBack(player);
    auto world = TWorldData::New();
    level = std::make_shared<TLevelData>();
    level->SetLevelTime("00:20");
    world->AddLevel(level);
    TGameWorld::CurrentWorld = world;
    TGameWorld::CurrentLevel = level;
    TGameWorld::Mode = TGameWorld::RUNNING;
  }
  ~BonusRound() override {
    TGameWorld::FreezeAudio = nullptr;
    TItem::ItemList.Clear();
    TPlayer::PlayerList().Clear();
    TItemData::PickupMargin = 22;
  }

  static std::vector<ItemDataPtr> Coins() {
    std::vector<ItemDataPtr> coins;
    for (const auto& item : TItem::ItemList.Snapshot()) {
      if (item->UID == ItemBonus->UID) coins.push_back(item);
    }
    return coins;
  }

  // Engine frames of 100 ms with the sounds' fades until ms have passed
  // since the round's start; the coins are not picked up.
  void RunTo(int ms) {
    while (vexel::TGlobalTimer::CurrentTime - started < ms) {
      driver_.Frame(100);
      vexel::TAudio::UpdateAll();
    }
  }

  std::shared_ptr<TLevelData> level;
  int started = 0;
};

TEST_F(BonusRound, TheCoinsAreTheSeededDrawsInTheirOrder) {
  vexel::platform::SeedRandom(7);
  SpawnBonusItems(18900, 2100);

  vexel::platform::SeedRandom(7);
  const auto coins = Coins();
  ASSERT_EQ(coins.size(), 60u);
  const int points[] = {100, 500, 1000};
  const int radii[] = {25, 30, 37};
  int lastRadius = 0;
  for (const auto& coin : coins) {
    const int k = RandRange(1, 3);
    const int y = RandRange(-60, 828);
    const int x = RandRange(-60, 1084);
    const int size = RandRange(1, 6);
    const int vy = RandRange(-60, -80);
    const int vx = RandRange(-20, 20);
    EXPECT_EQ(coin->Points, points[k - 1]);
    EXPECT_EQ(coin->ShowLabel, "+" + std::to_string(points[k - 1]));
    const auto& sprite = coin->Sprite;
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->_X, static_cast<float>(x));
    EXPECT_FLOAT_EQ(sprite->_Y, static_cast<float>(y));
    EXPECT_FLOAT_EQ(sprite->_ScaleX, 0.1f * static_cast<float>(size));
    EXPECT_EQ(sprite->_Visible, 0);
    const auto move = sprite->Fx_Get("MOVE");
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->a, static_cast<float>(vx));
    EXPECT_FLOAT_EQ(move->b, static_cast<float>(vy));
    lastRadius = radii[k - 1];
  }
  EXPECT_EQ(TItemData::PickupMargin, lastRadius);
}

TEST_F(BonusRound, TheRoundClearsTheFieldThawsAndShowsTheCoinsForItsTime) {
  auto dropped = std::make_shared<TItemData>();
  dropped->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  TItem::ItemList.PushBack(dropped);
  auto shot = std::make_shared<TBullet>();
  shot->Duration = TSpriteData::kUnlimited;
  shot->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  player->Channel(1)->AddBullet(shot, 0);
  TGameWorld::FreezeAudio = Tone();
  TGameWorld::Freeze(9000);
  // The freeze's own sound starts with the next frame's sounds.
  driver_.Frame(100);
  vexel::TAudio::UpdateAll();
  BonusMusic = vexel::CreateSound(Media("audio\\special_bonus.ogg"), 0.7f);

  started = vexel::TGlobalTimer::CurrentTime;
  EXPECT_EQ(StartBonusRound(1000), 2000);

  EXPECT_EQ(TGameWorld::Mode, TGameWorld::RUNNING | TGameWorld::BONUSROUND);
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::FROZEN), 0);
  EXPECT_EQ(shot->Sprite == nullptr || shot->Sprite->Removed() != 0, true);
  const auto coins = Coins();
  ASSERT_EQ(coins.size(), 60u);
  EXPECT_EQ(TItem::ItemList.Size(), 60);
  for (const auto& coin : coins) EXPECT_TRUE(coin->Points == 100 || coin->Points == 500 ||
                                              coin->Points == 1000);
  int banners = 0;
  for (const auto& thing : vexel::ThingList().Snapshot()) {
    auto text = std::dynamic_pointer_cast<vexel::TText>(thing);
    if (text && text->_Layer.lock() == vexel::GetLayer(5)) {
      EXPECT_EQ(text->Text, GetText("BONUS ROUND"));
      ++banners;
    }
  }
  EXPECT_EQ(banners, 1);
  const int margin = TItemData::PickupMargin;
  EXPECT_TRUE(margin == 25 || margin == 30 || margin == 37) << margin;

  RunTo(100);
  // The thaw: the freeze sound again, at half speed, with the sounds of
  // the round's first frame.
  const auto freezeSounds = PlayRecords(TGameWorld::FreezeAudio);
  ASSERT_EQ(freezeSounds.size(), 2u);
  EXPECT_EQ(freezeSounds[1].time, started + 100);
  EXPECT_FLOAT_EQ(freezeSounds[0].operation.rate, 1.0f);
  EXPECT_FLOAT_EQ(freezeSounds[1].operation.rate, 0.5f);
  RunTo(1400);
  EXPECT_EQ(BonusMusic->Volume, 0);
  RunTo(2000);
  EXPECT_EQ(dropped->Sprite->Removed(), 1);
  for (const auto& coin : coins) EXPECT_EQ(coin->Sprite->_Visible, 0);
  RunTo(2700);
  EXPECT_GT(BonusMusic->Volume, 0);
  for (const auto& coin : coins) {
    EXPECT_EQ(coin->Sprite->_Visible, 1);
    const float scale = coin->Points == 100 ? 1.0f : coin->Points == 500 ? 1.2f : 1.5f;
    EXPECT_FLOAT_EQ(coin->Sprite->_ScaleX, scale);
  }
  RunTo(20900);
  EXPECT_GT(BonusMusic->Volume, 0);
  for (const auto& coin : coins) EXPECT_EQ(coin->Sprite->Removed(), 0);
  RunTo(21100);
  for (const auto& coin : coins) EXPECT_EQ(coin->Sprite->Removed(), 1);
  RunTo(22700);
  EXPECT_EQ(BonusMusic->Volume, 0);
  vexel::DropAudio(BonusMusic);
}

}  // namespace
}  // namespace tavik::testing
