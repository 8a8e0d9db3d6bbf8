// The bonus roulette: the order of its drops from a fresh process, what
// the berserk skin changes, the rolls that drop nothing, and the rule that
// no drop repeats the last.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/play/weapon_scene.h"
#include "tests/support/error_of.h"

namespace tavik::testing {
namespace {

// Every test drops items at one sprite placed at (200, 200); the helpers drive the roulette
// through TItem::CreateItem and NextBonusItem.
class BonusRoulette : public WeaponScene {
 protected:
  BonusRoulette() { at_->Position(200, 200); }

  // The label of the next roulette drop, every roll a drop.
  std::string NextDrop() {
    // NextDrop expects exactly one item to be created, with a null kind so that the roulette picks
    // it, and returns the label of the newest entry in Dropped().
    NextRollDrops();
    EXPECT_EQ(TItem::CreateItem(*player, *at_, nullptr), 1);
    return Dropped().back();
  }

  // The labels that the step yields over many turns of the roulette.
  std::set<std::string> Yields(int step) {
    std::set<std::string> labels;
    for (int i = 0; i < 40; ++i) {
      // NextBonusItem advances BonusStep: from 16 it leaves 17. Resetting it on each turn makes
      // all 40 calls sample the same step, so the set gathers every alternative that step can
      // give.
      BonusStep = step;
      labels.insert(NextBonusItem(*player)->Label);
    }
    return labels;
  }

  vexel::SpritePtr at_ = vexel::TSprite::New();
};

TEST_F(BonusRoulette, FromAFreshProcessTheDropsFollowTheEighteenSteps) {
  const std::vector<std::set<std::string>> expected = {
      {"RAPID", "TAVIK"},
      {"2WAY", "4WAY"},
      {"GHOST"},
      {"BLUE", "YELLOWSHIELD"},
      {"EGG", "SHOCKWAVE"},
      {"YELLOWSTAR", "PURPLESTAR", "GREENSTAR"},
      {"FREEZE"},
      {"RAPID", "TAVIK"},
      {"2WAY", "4WAY"},
      {"BLUE", "YELLOWSHIELD"},
      {"EGG", "SHOCKWAVE"},
      {"RAPID", "TAVIK"},
      {"2WAY", "4WAY"},
      {"YELLOWSTAR", "PURPLESTAR", "GREENSTAR"},
      {"HEART", "RANDOM"},
      {"DIAMOND"},
      {"BERSERK"},
      {"TIME"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("drop " + std::to_string(i + 1));
    EXPECT_EQ(expected[i].count(NextDrop()), 1u);
  }
  // After the eighteenth drop the step has wrapped back to 0.
  EXPECT_EQ(BonusStep, 0);
  std::vector<std::string> second;
  for (int i = 0; i < 17; ++i) second.push_back(NextDrop());
  EXPECT_EQ(second.back(), "SPARK");
}

TEST_F(BonusRoulette, UnderBerserkTheShieldTheShockWaveAndTheBerserkItemGiveWay) {
  player->SetSkin("BERSERK", nullptr);
  ASSERT_EQ(player->Skin->Label, "BERSERK");
  EXPECT_EQ(Yields(3), (std::set<std::string>{"BLUE", "DARKSHIELD", "SPARK"}));
  EXPECT_EQ(Yields(4), (std::set<std::string>{"EGG", "HEART", "TIME"}));
  EXPECT_EQ(Yields(2), (std::set<std::string>{"GHOST"})) << "while no ghost is out";
  // With the toggle cleared, step 16 under berserk gives BLUE and then SPARK on a second call from
  // the same step.
  BonusToggle = 0;
  BonusStep = 16;
  EXPECT_EQ(NextBonusItem(*player)->Label, "BLUE");
  BonusStep = 16;
  EXPECT_EQ(NextBonusItem(*player)->Label, "SPARK");
  EXPECT_EQ(BonusStep, 17);
}

TEST_F(BonusRoulette, ARollOfEightToTenDropsNothingAndLeavesTheRouletteAlone) {
  NextDrop();
  // The last item is kept so that the failed rolls can be shown to leave it untouched.
  const ItemDataPtr last = LastBonusItem;
  for (int i = 0; i < 5; ++i) {
    NextRollFails();
    EXPECT_EQ(TItem::CreateItem(*player, *at_, nullptr), 0);
  }
  EXPECT_EQ(BonusStep, 1);
  EXPECT_EQ(LastBonusItem, last);
  // Only the item from the first drop exists.
  EXPECT_EQ(TItem::ItemList.Size(), 1);
}

TEST_F(BonusRoulette, NoRouletteDropRepeatsTheLastButAGivenKindMay) {
  // Step 6 is FREEZE. Since FREEZE was also the last drop, that step is skipped: step 7 drops, and
  // the step ends at 8.
  BonusStep = 6;
  LastBonusItem = ItemFreeze;
  const std::string next = NextDrop();
  EXPECT_TRUE(next == "RAPID" || next == "TAVIK") << next;
  EXPECT_EQ(BonusStep, 8) << "the repeated step was passed over";

  // A kind named by the caller may repeat. It still becomes the last item, but the step does not
  // move.
  EXPECT_EQ(TItem::CreateItem(*player, *at_, ItemFreeze), 1);
  EXPECT_EQ(TItem::CreateItem(*player, *at_, ItemFreeze), 1);
  EXPECT_EQ(Dropped().back(), "FREEZE");
  EXPECT_EQ(LastBonusItem, ItemFreeze);
  EXPECT_EQ(BonusStep, 8);

  for (int i = 0; i < 60; ++i) {
    const std::string before = LastBonusItem->Label;
    EXPECT_NE(NextDrop(), before);
  }
}

TEST_F(BonusRoulette, AStepOutsideTheCycleIsAnError) {
  // These values lie just outside steps 0 to 17.
  for (const int step : {-1, 18}) {
    BonusStep = step;
    EXPECT_EQ(vexel::testing::ErrorOf([&] { NextBonusItem(*player); }), "error : bonus mode out of range!");
  }
}

}  // namespace
}  // namespace tavik::testing
