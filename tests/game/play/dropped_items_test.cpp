// Items on the playfield: a drop's life and its pick-up distance, wrapping
// at the edges, what eating each kind does, and a burst TINY's drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/text/text.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

class DroppedItems : public WeaponScene {
 protected:
  // Every test starts with the creature at (512, 384), where Eat lays its drops.
  DroppedItems() { PlaceCreature(512, 384); }

  // A still drop of the kind at (x, y).
  ItemDataPtr StillDrop(const ItemDataPtr& kind, float x, float y) {
    // A bare sprite serves only as the position that CreateItem copies; CreateItem reports one
    // item made.
    const auto at = vexel::TSprite::New();
    at->Position(x, y);
    EXPECT_EQ(TItem::CreateItem(*player, *at, kind), 1);
    // The item just made is the last one in the global item list.
    const ItemDataPtr item = TItem::ItemList.Snapshot().back();
    // Clearing MOVE stops any motion the drop starts with, so distances and times can be measured.
    item->Sprite->Fx_Clear("MOVE");
    return item;
  }

  // The drop of the kind on the creature, eaten in the next frame.
  void Eat(const ItemDataPtr& kind) {
    StillDrop(kind, player->Sprite->_X, player->Sprite->_Y);
    // The drop is eaten in the frame that follows, not when it is made.
    Step();
  }

  // The texts on the layer that read so.
  static std::vector<vexel::TextPtr> Texts(int layer, const std::string& text) {
    std::vector<vexel::TextPtr> found;
    // Only TText entities whose text matches exactly are kept, in the layer's order.
    for (const vexel::EntityPtr& entity : vexel::GetLayer(layer)->_EntityList.Snapshot()) {
      const auto t = std::dynamic_pointer_cast<vexel::TText>(entity);
      if (t && t->Text == text) found.push_back(t);
    }
    return found;
  }
};

TEST_F(DroppedItems, ADropPulsesBlinksInItsLastSecondShrinksAndGoes) {
  const int appears = SoundPlays(TItem::AppearSound);
  const ItemDataPtr item = StillDrop(ItemDiamond, 100, 100);
  // Every time below is measured from t, after the drop is made.
  const int t = Now();
  Step(1);
  EXPECT_EQ(SoundPlays(TItem::AppearSound) - appears, 1);
  const vexel::TSprite& icon = *item->Sprite;
  EXPECT_EQ(icon.ImageFrames.at(0)->Name, "DIAMONDICON");
  EXPECT_EQ(icon.ImageSheet, EnemyBonusSheet);
  EXPECT_EQ(item->UID, ItemDiamond->UID);
  EXPECT_EQ(vexel::GetLayer(3)->_EntityList.Snapshot().front().get(), &icon);
  EXPECT_TRUE(icon.Fx_Get("CUSTOM"));

  // Up to 6990 ms the drop is fully opaque, and from 7100 ms it blinks. By 7950 ms it has left its
  // CUSTOM life and is shrinking below 0.8.
  PlayFor(6990 - (Now() - t));
  EXPECT_FLOAT_EQ(icon._Alpha, 1.0f);
  EXPECT_GE(icon._ScaleX, 0.8f);
  PlayFor(7100 - (Now() - t));
  EXPECT_LT(icon._Alpha, 1.0f) << "blinking";
  EXPECT_GE(icon._ScaleX, 0.8f);
  PlayFor(7950 - (Now() - t));
  EXPECT_LT(icon._ScaleX, 0.8f) << "shrinking";
  EXPECT_FALSE(icon.Fx_Get("CUSTOM")) << "no longer in its normal life";
  // It is still there at 7984 ms and listed as dropped; by 8016 ms it is gone and the list is
  // empty.
  PlayFor(8000 - 16 - (Now() - t));
  EXPECT_EQ(icon.Removed(), 0);
  EXPECT_EQ(Dropped(), std::vector<std::string>{"DIAMOND"});
  PlayFor(32);
  EXPECT_EQ(icon.Removed(), 1);
  EXPECT_TRUE(Dropped().empty()) << "the player's step lets the detached drop go";
}

TEST_F(DroppedItems, TheCreaturePicksAnItemUpFromItsRadiusPlusTheMargin) {
  const struct {
    const char* skin;
    float reach;
  } cases[] = {{"TAVIK", 47}, {"BERSERK", 68}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    // After the skin changes, a frame is run and the creature is placed again before any drop is
    // laid.
    player->SetSkin(c.skin, nullptr);
    Step(1);
    PlaceCreature(512, 384);
    // A drop at exactly the reach stays on the ground, while one 0.1 closer is eaten and adds the
    // diamond's 5000.
    const ItemDataPtr out = StillDrop(ItemDiamond, 512 + c.reach, 384);
    Step();
    EXPECT_EQ(Dropped(), std::vector<std::string>{"DIAMOND"}) << "not one unit further";
    const ItemDataPtr in = StillDrop(ItemDiamond, 512, 384 + c.reach - 0.1f);
    const int score = player->Score->Value();
    Step();
    EXPECT_FALSE(in->Sprite->Fx_Get("MOVE"));
    EXPECT_EQ(TItem::ItemList.Size(), 1) << "the nearer one was eaten";
    EXPECT_EQ(player->Score->Value(), score + 5000);
    // Cleared so that the uneaten drop does not count in the next case.
    TItem::ItemList.Clear();
  }
}

TEST_F(DroppedItems, ADropWrapsTwentyTwoUnitsOutsideTheEdges) {
  const ItemDataPtr item = StillDrop(ItemDiamond, 1040, 600);
  item->Sprite->Fx_Move(50, 0, 0, -1, 0);
  float last = item->Sprite->_X;
  // The loop runs until the first frame in which x falls, which is the wrap. At that point last
  // holds the final x before it, beyond 1040.
  while (item->Sprite->_X >= last) {
    last = item->Sprite->_X;
    Step();
  }
  EXPECT_GT(last, 1040);
  EXPECT_NEAR(item->Sprite->_X, -22, 2);
}

TEST_F(DroppedItems, EatingAStarScoresBurstsAndRaisesItsLabel) {
  Step();
  const int score = player->Score->Value();
  const int starSounds = SoundPlays(StarSound);
  Eat(ItemYellowStar);
  const int eaten = Now();
  EXPECT_EQ(player->Score->Value(), score + 1000);
  // The star bursts into ten STAR sprites on layer 2, and its "+1000" label appears on layer 4.
  EXPECT_EQ(Showing(2, "STAR").size(), 10u);
  const std::vector<vexel::TextPtr> labels = Texts(4, "+1000");
  ASSERT_EQ(labels.size(), 1u);
  const vexel::TextPtr label = labels[0];
  // The label starts 20 above the creature's 384.
  EXPECT_FLOAT_EQ(label->_Y, 384 - 20);
  Step(1);
  EXPECT_EQ(SoundPlays(StarSound) - starSounds, 1);
  EXPECT_FLOAT_EQ(label->_ScaleX, 0.6f);
  EXPECT_EQ(label->Font, GameFont);
  PlayFor(1000 - (Now() - eaten));
  // It rises 30 in the first second, to 334 give or take 1.5, and is removed between 1490 and 1510
  // ms together with the burst.
  EXPECT_NEAR(label->_Y, 364 - 30, 1.5);
  PlayFor(1490 - (Now() - eaten));
  EXPECT_EQ(label->Removed(), 0);
  PlayFor(20);
  EXPECT_EQ(label->Removed(), 1);
  EXPECT_TRUE(Showing(2, "STAR").empty());
}

TEST_F(DroppedItems, EachKindDoesItsOwnThingWhenEaten) {
  Step();
  const int start = player->Score->Value();
  Eat(ItemDiamond);
  EXPECT_EQ(player->Score->Value(), start + 5000);

  player->Life->Value = 7;
  Eat(ItemHeart);
  // The heart takes the life from 7 to 9 and adds 1500 to the score.
  EXPECT_EQ(player->Life->Value, 9);
  EXPECT_EQ(player->Score->Value(), start + 6500);
  ASSERT_EQ(Texts(4, "ENERGY UP").size(), 1u);

  Eat(ItemTime);
  // With the clock at 0 the time item adds no seconds and shows no text, but it still scores 50.
  EXPECT_EQ(TGameClock::Seconds, 0) << "a stopped clock gets no time";
  EXPECT_TRUE(Texts(4, "EXTRA TIME").empty());
  EXPECT_EQ(player->Score->Value(), start + 6550);
  TGameClock::AddTime(30);
  Eat(ItemTime);
  // After 30 seconds are added, the time item brings the clock to 35. Its text starts red and is
  // white after 1010 ms.
  EXPECT_EQ(TGameClock::Seconds, 35);
  const std::vector<vexel::TextPtr> extra = Texts(4, "EXTRA TIME");
  ASSERT_EQ(extra.size(), 1u);
  EXPECT_EQ(extra[0]->_RGB, (vexel::RGBColor{255, 0, 0}));
  PlayFor(1010);
  EXPECT_EQ(extra[0]->_RGB, (vexel::RGBColor{255, 255, 255}));

  Eat(ItemFreeze);
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::FROZEN), 1);
  // The freeze lasts 9000 ms from the frame of eating. The second time item and the freeze
  // together add 100 to the score.
  EXPECT_EQ(TGameWorld::FreezeEndTime, Now() + 9000);
  ASSERT_EQ(Texts(4, "FREEZE").size(), 1u);
  EXPECT_EQ(Texts(4, "FREEZE")[0]->_RGB, (vexel::RGBColor{0, 255, 255}));
  EXPECT_EQ(player->Score->Value(), start + 6650);

  Eat(ItemBerserk);
  EXPECT_EQ(player->Skin->Label, "BERSERK");
  EXPECT_EQ(Held(0).back(), "BERSERK");
}

TEST_F(DroppedItems, TheRandomItemsDropIsEatenInTheSameFrame) {
  Step();
  // BonusStep 15 picks the diamond for the random drop, and NextRollDrops makes its roll succeed.
  BonusStep = 15;
  const int score = player->Score->Value();
  StillDrop(ItemRandom, 512, 384);
  NextRollDrops();
  Step();
  // The random item's diamond is eaten in the same frame, so nothing is left listed as dropped.
  EXPECT_TRUE(Dropped().empty());
  EXPECT_EQ(player->Score->Value(), score + 5000) << "the diamond of step 15";
}

TEST_F(DroppedItems, ABurstTinyDropsSevenTimesInTenWithItsOwnSound) {
  // The cases alternate between a roll that drops and one that doesn't, so each outcome is checked
  // after the other.
  for (const bool drops : {false, true, false, true}) {
    SCOPED_TRACE(drops ? "a drop" : "no drop");
    const EnemyDataPtr tiny = GrownBubble(EnemyTiny, 200, 200, 0);
    const int explodes = SoundPlays(BubbleExplodeSound);
    const int appears = SoundPlays(TItem::AppearSound);
    const int before = TItem::ItemList.Size();
    // The burst's five sparks draw twice each before the roll.
    NextRoll(drops, 10);
    tiny->Kill(player.get(), 0);
    Step(1);
    EXPECT_EQ(TItem::ItemList.Size() - before, drops ? 1 : 0);
    // A drop plays the item's appear sound in place of the bubble explosion.
    EXPECT_EQ(SoundPlays(BubbleExplodeSound) - explodes, drops ? 0 : 1);
    EXPECT_EQ(SoundPlays(TItem::AppearSound) - appears, drops ? 1 : 0);
  }
}

TEST_F(DroppedItems, PausingHoldsTheDropsAndMovesTheirTimersOn) {
  const ItemDataPtr item = StillDrop(ItemDiamond, 100, 100);
  item->ItemTimer = 10;
  TItem::Pause("ALL");
  const int paused = Now();
  // A second Pause while already paused is allowed and has no further effect.
  TItem::Pause("ALL");
  PlayFor(9000);
  EXPECT_EQ(item->Sprite->Removed(), 0) << "its expiry is held";
  TItem::Resume("ALL");
  // Resuming moves the timer on by the time spent paused, so the drop's remaining life is
  // unchanged. The second Resume moves it no further and leaves the pause time at 0.
  EXPECT_EQ(item->ItemTimer, 10 + Now() - paused);
  TItem::Resume("ALL");
  EXPECT_EQ(item->ItemTimer, 10 + Now() - paused);
  EXPECT_EQ(TItem::PauseTime, 0);
}

TEST_F(DroppedItems, AKindWithoutASheetLiesThereUnseen) {
  ItemHeart->ImageSheet = nullptr;
  const ItemDataPtr item = StillDrop(ItemHeart, 100, 100);
  EXPECT_TRUE(item->Sprite->ImageFrames.empty());
  // With no frames, the drop still lives through several frames without drawing.
  Steps(3);
}

}  // namespace
}  // namespace tavik::testing
