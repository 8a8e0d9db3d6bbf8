// Putting skins on and taking them off: the berserk item's timeline with a
// gun, the two trails and a shield under the skins' item rules, and the
// requests that change nothing or replace a pending one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/play/item_kinds.h"
#include "tests/game/play/player_scene.h"

namespace tavik::testing {
namespace {

// A start or end action that only asks for BERSERK, passing the item as the requester; it always
// returns 0.
int AskBerserk(TPlayer& player, const ItemDataPtr& item) {
  player.SetSkin("BERSERK", item);
  return 0;
}
int AskTavik(TPlayer& player, const ItemDataPtr& item) {
  player.SetSkin("TAVIK", item);
  return 0;
}

class SkinChange : public PlayerScene {
 protected:
  SkinChange() {
    itemActions.Clear();
    // itemActions is cleared first, so counts from an earlier test cannot leak into this one.
    berserk = CountingKind("BERSERK", 0, 10000);
    berserk->FunctionStart = &AskBerserk;
    berserk->FunctionEnd = &AskTavik;
    gun = CountingKind("GUN", 1, 8000, 170);
    trail = CountingKind("TAVIKTRAIL", 0, TItemData::kForever, 0);
    berserkTrail = CountingKind("BERSERKTRAIL", 0, TItemData::kForever, 0);
    shield = CountingKind("SHIELD", 6, TItemData::kForever, 0);
    // The skin rules of the weapon kinds, in their order.
    const PlayerSkinPtr tavik = TPlayerSkin::Find("TAVIK");
    const PlayerSkinPtr mad = TPlayerSkin::Find("BERSERK");
    // Under BERSERK the gun is paused, the shield removed and the walking trail dropped with
    // berserkTrail put in its place. Leaving BERSERK brings the trail back.
    tavik->AddItem(gun);
    mad->AddItem(gun, "PAUSE");
    tavik->AddItem(shield);
    mad->AddItem(shield, "REMOVE");
    mad->AddItem(trail, "REMOVE");
    mad->AddItem(berserkTrail, trail);
    tavik->AddItem(berserk);
  }

  std::vector<std::string> Labels(int channel) const {
    std::vector<std::string> labels;
    player->Channel(channel)->Items->ForEach(
        [&](const ItemDataPtr& item) { labels.push_back(item->Label); });
    return labels;
  }

  ItemDataPtr Held(int channel) const { return player->Channel(channel)->Items->First(); }

  ItemDataPtr berserk, gun, trail, berserkTrail, shield;
};

TEST_F(SkinChange, TheBerserkItemsTimeline) {
  player->EatItem(trail->Copy());
  player->EatItem(shield->Copy());
  const ItemDataPtr firstGun = gun->Copy();
  player->EatItem(firstGun);
  Frame();

  // Eating the berserk item changes the skin at once, with no frame in between. No request stays
  // pending, the gun's PauseTimer is the eating time, and berserk leads channel 0 ahead of
  // BERSERKTRAIL.
  const int t0 = Now();
  const ItemDataPtr mad = berserk->Copy();
  player->EatItem(mad);
  EXPECT_EQ(player->Skin->Label, "BERSERK");
  EXPECT_EQ(player->Channel(0)->Items->First(), mad);
  EXPECT_EQ(Labels(0), (std::vector<std::string>{"BERSERK", "BERSERKTRAIL"}));
  EXPECT_EQ(itemActions.removals["SHIELD"], 1);
  EXPECT_TRUE(Labels(6).empty());
  EXPECT_EQ(firstGun->PauseTimer, t0);
  EXPECT_EQ(player->Sprite->ImageSheet, WeaponSheet);
  EXPECT_EQ(player->ItemRequestSkin, nullptr);

  Play(5000);
  const ItemDataPtr secondGun = gun->Copy();
  player->EatItem(secondGun);
  // A gun eaten while berserk is paused at the moment it is eaten, and it is still held.
  EXPECT_EQ(secondGun->PauseTimer, Now());
  EXPECT_EQ(Labels(1), std::vector<std::string>{"GUN"});

  // The change back is asked in the first frame past the berserk time.
  while (Now() - t0 <= 10000) Frame();
  const int asked = Now();
  // The request must come within one frame after 10000 ms. By then the berserk item has left
  // channel 0, the removal is timed at 1500 ms from the ask, and no sound has played.
  EXPECT_LT(asked - t0, 10000 + 17);
  EXPECT_EQ(itemActions.ends["BERSERK"], 0);  // its end action is the request itself
  EXPECT_EQ(player->SkinRemoveTime, 1500);
  EXPECT_EQ(player->SkinRemoveTimer, asked);
  EXPECT_EQ(player->ItemRequestSkin, mad);
  EXPECT_EQ(player->Skin->Label, "BERSERK");
  EXPECT_EQ(Labels(0), std::vector<std::string>{"BERSERKTRAIL"});
  EXPECT_EQ(SoundPlays(BerserkOffSound), 0);

  // It completes in the first frame more than 1500 ms on.
  while (Now() - asked <= 1500) {
    EXPECT_EQ(player->Skin->Label, "BERSERK") << Now() - asked;
    Frame();
  }
  const int changed = Now();
  EXPECT_EQ(player->Skin->Label, "TAVIK");
  EXPECT_EQ(player->SkinRemoveTime, 0);
  EXPECT_EQ(player->Sprite->ImageSheet, PlayerSheet);
  EXPECT_EQ(Labels(0), std::vector<std::string>{"TAVIKTRAIL"});
  // The trail held after the change is the fixture's kind object itself, not the copy eaten at the
  // start. The gun's pause ends, and its ItemTimer restarts at the change.
  EXPECT_EQ(Held(0), trail);
  EXPECT_EQ(secondGun->PauseTimer, 0);
  EXPECT_EQ(secondGun->ItemTimer, changed);
  Frame();
  EXPECT_EQ(SoundPlays(BerserkOffSound), 1);

  // The gun then runs its whole 8000 ms.
  Play(8000 - (Now() - changed));
  EXPECT_EQ(Labels(1), std::vector<std::string>{"GUN"});
  Frame();
  EXPECT_EQ(itemActions.ends["GUN"], 1);
}

TEST_F(SkinChange, TheChangeKeepsTheKindOfAnimationShowing) {
  const PlayerSkinPtr tavik = TPlayerSkin::Find("TAVIK");
  const PlayerSkinPtr mad = TPlayerSkin::Find("BERSERK");
  // Pointers to members pick the same animation from either skin. ChangeSkin is called directly
  // with NextSkin set, so no request or timing is involved.
  const struct {
    const char* name;
    FrameArrayPtr TPlayerSkin::*frames;
  } cases[] = {{"hit", &TPlayerSkin::AnimHit},
               {"walk", &TPlayerSkin::AnimWalk},
               {"shoot", &TPlayerSkin::AnimShoot}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->SetSkin("BERSERK", nullptr);
    player->ShowFrames((*mad).*c.frames);
    player->NextSkin = tavik;
    player->ChangeSkin();
    EXPECT_TRUE(player->ShowsFrames((*tavik).*c.frames));
  }
}

TEST_F(SkinChange, AskingForTheWornSkinChangesNothing) {
  player->EatItem(trail->Copy());
  const PlayerSkinPtr worn = player->Skin;
  player->Sprite->Scale(0.3f);
  // The worn skin is asked for with its label in lower case. Over 3000 ms no removal starts, the
  // 0.3 scale stays and the trail is kept.
  player->SetSkin("tavik", nullptr);
  Play(3000);
  EXPECT_EQ(player->Skin, worn);
  EXPECT_EQ(player->SkinRemoveTime, 0);
  EXPECT_FLOAT_EQ(player->Sprite->_ScaleX, 0.3f);
  EXPECT_EQ(Labels(0), std::vector<std::string>{"TAVIKTRAIL"});
}

TEST_F(SkinChange, ASecondRequestTakesTheFirstRequestersItemAway) {
  player->SetSkin("BERSERK", nullptr);
  const ItemDataPtr asking = CountingKind("ASKING", 0, 20000);
  asking->FunctionStart = &AskTavik;
  player->EatItem(asking);
  ASSERT_EQ(player->ItemRequestSkin, asking);
  ASSERT_EQ(player->SkinRemoveTime, 1500);
  const ItemDataPtr again = CountingKind("AGAIN", 0, 20000);
  again->FunctionStart = &AskBerserk;
  // The second requester replaces the first in channel 0 and becomes the pending requester, yet
  // ASKING's end action is not run.
  player->EatItem(again);
  EXPECT_EQ(Labels(0), std::vector<std::string>{"AGAIN"});
  EXPECT_EQ(player->ItemRequestSkin, again);
  EXPECT_EQ(itemActions.ends["ASKING"], 0);
}

TEST_F(SkinChange, ARequestersTimeOutCompletesItsChangeOnce) {
  player->SetSkin("BERSERK", nullptr);
  const ItemDataPtr asking = CountingKind("ASKING", 0, 100);
  asking->FunctionStart = &AskTavik;
  player->EatItem(asking);
  ASSERT_EQ(player->SkinRemoveTime, 1500);
  // ASKING lasts only 100 ms, so its time-out completes the change long before the 1500 ms
  // removal, and its end action runs once.
  Play(120);
  EXPECT_EQ(player->Skin->Label, "TAVIK");
  EXPECT_EQ(itemActions.ends["ASKING"], 1);
  // The removal show's end finds the change done.
  player->Sprite->Scale(0.3f);
  // Scaling the sprite first shows that the removal's later end leaves both the skin and the scale
  // alone.
  Play(1600);
  EXPECT_EQ(player->Skin->Label, "TAVIK");
  EXPECT_EQ(player->SkinRemoveTime, 0);
  EXPECT_FLOAT_EQ(player->Sprite->_ScaleX, 0.3f);
}

}  // namespace
}  // namespace tavik::testing
