// The item and weapon records, and the player's ten channels: what a held
// item does while it runs, replacing and timing out, the default weapon
// coming back, pausing, the firing pass and its shoot animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/game_world.h"
#include "tests/game/play/item_kinds.h"
#include "tests/game/play/player_scene.h"

namespace tavik::testing {
namespace {

// Builds on PlayerScene, where the creature wears the TAVIK skin and rings, sounds and sheets are
// loaded. Each test starts from empty action counters and a skin that holds one usable item.
class ItemChannels : public PlayerScene {
 protected:
  ItemChannels() {
    // itemActions is a single inline global shared by every test, so counts from earlier tests
    // would leak in without this.
    itemActions.Clear();
    // Weapons fire only in a skin that lets some item be used.
    player->Skin->AddItem(std::make_shared<TItemData>());
  }

  // Keeps the channel's list order, which the channel 0 check relies on when it expects TRAIL1
  // before TRAIL2.
  std::vector<std::string> Labels(int channel) const {
    std::vector<std::string> labels;
    player->Channel(channel)->Items->ForEach(
        [&](const ItemDataPtr& item) { labels.push_back(item->Label); });
    return labels;
  }
};

// Copy keeps the kind's identity (UID, labels, points, channel, duration, actions, bullet count)
// but zeroes the per-instance timers ItemTimer, PauseTimer and NextShootTime. It gives the copy
// its own weapon record whose master bullet points back at the copy, while the kind's master
// bullet still points at the kind. A default-constructed item gets a UID of its own.
TEST_F(ItemChannels, ACopyIsOfItsKindAndOwnsAFreshWeaponRecord) {
  const ItemDataPtr kind = CountingKind("GUN", 1, 8000, 170);
  kind->Points = 40;
  kind->ShowLabel = "GUN!";
  kind->ItemTimer = 5;
  kind->PauseTimer = 6;
  kind->WeaponData->NextShootTime = 12345;
  kind->WeaponData->RemainBullets = 3;
  const ItemDataPtr copy = kind->Copy();
  EXPECT_EQ(copy->UID, kind->UID);
  EXPECT_EQ(copy->Label, "GUN");
  EXPECT_EQ(copy->ShowLabel, "GUN!");
  EXPECT_EQ(copy->Points, 40);
  EXPECT_EQ(copy->Channel, 1);
  EXPECT_EQ(copy->Duration, 8000);
  EXPECT_EQ(copy->ItemTimer, 0);
  EXPECT_EQ(copy->PauseTimer, 0);
  EXPECT_EQ(copy->FunctionEnd, &CountEnd);
  ASSERT_TRUE(copy->WeaponData);
  EXPECT_NE(copy->WeaponData, kind->WeaponData);
  EXPECT_EQ(copy->WeaponData->NextShootTime, 0);
  EXPECT_EQ(copy->WeaponData->RemainBullets, 3);
  EXPECT_EQ(copy->WeaponData->CreateBullet, &CountShot);
  ASSERT_NE(copy->WeaponData->MasterBullet, kind->WeaponData->MasterBullet);
  EXPECT_EQ(copy->WeaponData->MasterBullet->Item.Get(), copy);
  EXPECT_EQ(kind->WeaponData->MasterBullet->Item.Get(), kind);
  EXPECT_NE(TItemData().UID, kind->UID);
}

// A master bullet holds its item only weakly (Held is false), so a copy nobody else holds expires
// at once. A bullet copied from the master holds the item strongly, keeping it alive until that
// shot is dropped. The shot reports the kind's UID through its item.
TEST_F(ItemChannels, ADroppedWeaponItemGoesOnceNothingButItsShotsHoldIt) {
  const ItemDataPtr kind = CountingKind("GUN", 1, 8000, 170);
  ItemDataPtr copy = kind->Copy();
  const std::weak_ptr<TItemData> gone = copy;
  copy = nullptr;
  EXPECT_TRUE(gone.expired());

  copy = kind->Copy();
  const std::weak_ptr<TItemData> held = copy;
  BulletPtr shot = copy->WeaponData->MasterBullet->Copy();
  EXPECT_TRUE(shot->Item.Held());
  EXPECT_FALSE(copy->WeaponData->MasterBullet->Item.Held());
  copy = nullptr;
  ASSERT_FALSE(held.expired());
  EXPECT_EQ(shot->UID(), kind->UID);
  shot = nullptr;
  EXPECT_TRUE(held.expired());
}

// Each item was eaten eatenAgo ms before now. Elapsed 8000 against Duration 8000 is not over,
// while 8001 is, so an item only runs out once elapsed time exceeds its duration. A nonzero
// PauseTimer keeps an item from running out even 1000 ms past its time. kForever never runs out,
// even after 2000000000 ms.
TEST_F(ItemChannels, TimeIsOverOnlyForARunningItemPastItsDuration) {
  const int now = Now();
  const struct {
    const char* name;
    int duration, eatenAgo, pauseTimer, over;
  } cases[] = {
      {"within its time", 8000, 8000, 0, 0},
      {"past its time", 8000, 8001, 0, 1},
      {"paused", 8000, 9000, now - 500, 0},
      {"never ends", TItemData::kForever, 2000000000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TItemData item;
    item.Duration = c.duration;
    item.ItemTimer = now - c.eatenAgo;
    item.PauseTimer = c.pauseTimer;
    EXPECT_EQ(item.TimeOver(), c.over);
  }
}

// The alternative sound is added only when funnyOdds is nonzero. Odds of 1 always choose it over
// the plain sound, and odds of 30000 left the plain sound in this run. Plays are counted after two
// steps, so a sound that starts on the second step is still counted.
TEST_F(ItemChannels, TheEatSoundIsAnAlternativeWhenItsOddsComeUp) {
  const auto plain = Tone();
  const auto funny = Tone();
  const struct {
    const char* name;
    bool withPlain;
    int funnyOdds;  // 0: none
    int plainPlays, funnyPlays;
  } cases[] = {
      {"no sound at all", false, 0, 0, 0},
      {"the plain sound", true, 0, 1, 0},
      {"odds of one always win", true, 1, 0, 1},
      {"long odds leave the plain sound", true, 30000, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TItemData item;
    if (c.withPlain) item.EatSound = plain;
    if (c.funnyOdds != 0) {
      item.RandomEatSound.push_back(funny);
      item.RandomEatFlags.push_back(c.funnyOdds);
    }
    const int plainBefore = Plays(plain);
    const int funnyBefore = Plays(funny);
    item.PlayEatSound();
    Step();
    Step();
    EXPECT_EQ(Plays(plain) - plainBefore, c.plainPlays);
    EXPECT_EQ(Plays(funny) - funnyBefore, c.funnyPlays);
  }
}

// The first Shoot sets NextShootTime to now + 170. A second call in the same frame still fires, 16
// ms later it is refused, and 171 ms after the first shot (16 + 155, past the 170 interval) it
// fires again, for three shots.
TEST_F(ItemChannels, AWeaponFiresOncePerIntervalButAgainWithinItsFrame) {
  const ItemDataPtr gun = CountingKind("GUN", 1, 8000, 170)->Copy();
  TWeaponData& weapon = *gun->WeaponData;
  EXPECT_EQ(weapon.Shoot(player.get(), player->Sprite), 1);
  EXPECT_EQ(weapon.NextShootTime, Now() + 170);
  // A second emitter in the same frame.
  EXPECT_EQ(weapon.Shoot(player.get(), player->Sprite), 1);
  Step(16);
  EXPECT_EQ(weapon.Shoot(player.get(), player->Sprite), 0);
  Step(155);
  EXPECT_EQ(weapon.Shoot(player.get(), player->Sprite), 1);
  EXPECT_EQ(itemActions.shots["GUN"], 3);
  // Unlimited shots count down through negative values.
  EXPECT_EQ(weapon.RemainBullets, -3);
  EXPECT_EQ(weapon.ShootTrigger, &TWeaponData::AutoShoot);

  // With one bullet left, the shield fires once, after which its trigger becomes DontShoot, and
  // calling that trigger returns 0.
  const ItemDataPtr shield = CountingKind("SHIELD", 6, TItemData::kForever, 0)->Copy();
  shield->WeaponData->RemainBullets = 1;
  EXPECT_EQ(shield->WeaponData->Shoot(player.get(), player->Sprite), 1);
  EXPECT_EQ(shield->WeaponData->ShootTrigger, &TWeaponData::DontShoot);
  EXPECT_EQ(shield->WeaponData->ShootTrigger(player.get(), *shield->WeaponData), 0);
}

// The second copy of the gun replaces the first on channel 1 without running the first's end or
// removal action. The shot tied to the first copy is then found under the second's type, both
// being copies of one kind.
TEST_F(ItemChannels, ASecondItemReplacesTheFirstOutsideChannelZero) {
  const ItemDataPtr gunKind = CountingKind("GUN", 1, 8000, 170);
  const ItemDataPtr first = gunKind->Copy();
  first->Label = "FIRST";
  player->EatItem(first);
  auto shot = AddBullet(100, 100, 1, 1, 0);
  shot->Item.Strong(first);
  player->Channel(1)->AddBullet(shot, 0);
  const ItemDataPtr second = gunKind->Copy();
  second->Label = "SECOND";
  player->EatItem(second);
  EXPECT_EQ(Labels(1), std::vector<std::string>{"SECOND"});
  EXPECT_EQ(itemActions.ends["FIRST"] + itemActions.removals["FIRST"], 0);
  EXPECT_EQ(player->Channel(1)->BulletsType(*second).size(), 1u);
  // The first has left already: taking it out again does nothing.
  TChannelData::RemoveItem(*first);
  EXPECT_EQ(Labels(1), std::vector<std::string>{"SECOND"});

  // Channel 0 stacks instead of replacing: both trails stay, in eating order, and each eat runs
  // that item's start action.
  player->EatItem(CountingKind("TRAIL1", 0, TItemData::kForever));
  player->EatItem(CountingKind("TRAIL2", 0, TItemData::kForever));
  EXPECT_EQ(Labels(0), (std::vector<std::string>{"TRAIL1", "TRAIL2"}));
  EXPECT_EQ(itemActions.starts["TRAIL2"], 1);
}

// An item with Duration 0 runs its start action, joins no channel, leaves TItem::ItemList and
// marks its icon with AUTOREMOVE. Its eat sound and 1000 points show up within two frames.
TEST_F(ItemChannels, AnInstantItemRunsItsActionAndJoinsNoChannel) {
  const ItemDataPtr star = CountingKind("STAR", 0, 0)->Copy();
  star->Points = 1000;
  star->EatSound = Tone();
  star->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  TItem::ItemList.PushBack(star);
  player->EatItem(star);
  EXPECT_TRUE(Labels(0).empty());
  EXPECT_EQ(itemActions.starts["STAR"], 1);
  EXPECT_FALSE(TItem::ItemList.Contains(star.get()));
  EXPECT_TRUE(star->Sprite->Fx_Get("AUTOREMOVE"));
  Frame();
  Frame();
  EXPECT_EQ(Plays(star->EatSound), 1);
  EXPECT_EQ(player->Score->Value(), 1000);
}

// SetDefaultWeapon puts a copy of the kind, not the kind itself, onto channel 1 by the next frame;
// the two share a UID. A 100 ms RAPID is still held after exactly 100 ms of play, runs its end
// action in the next frame, and SIMPLE returns in the frame after that.
TEST_F(ItemChannels, TheDefaultWeaponComesBackWhenATimedGunRunsOut) {
  const ItemDataPtr simple = CountingKind("SIMPLE", 1, TItemData::kForever, 170);
  simple->EatSound = Tone();
  simple->Points = 10;
  player->SetDefaultWeapon(simple);
  Frame();
  ASSERT_EQ(Labels(1), std::vector<std::string>{"SIMPLE"});
  const ItemDataPtr held = player->Channel(1)->Items->First();
  EXPECT_NE(held, simple);
  EXPECT_EQ(held->UID, simple->UID);

  player->EatItem(CountingKind("RAPID", 1, 100, 80)->Copy());
  EXPECT_EQ(Labels(1), std::vector<std::string>{"RAPID"});
  Play(100);
  EXPECT_EQ(Labels(1), std::vector<std::string>{"RAPID"});
  Frame();  // past its time: it leaves with its end action
  EXPECT_EQ(itemActions.ends["RAPID"], 1);
  Frame();
  EXPECT_EQ(Labels(1), std::vector<std::string>{"SIMPLE"});
  // A default weapon's copy lay on no field: no sound, no points.
  Frame();
  EXPECT_EQ(Plays(simple->EatSound), 0);
  EXPECT_EQ(player->Score->Value(), 0);
}

// The channel is paused twice and resumed once, then held through 2000 ms, well past the gun's
// 1000 ms duration. Resuming moves ItemTimer forward by the whole pause: if eaten and paused at t
// and resumed at t + 2000, ItemTimer becomes t + 2000. The gun is still held and fires on the next
// frame.
TEST_F(ItemChannels, APausedChannelNeitherRunsOutNorFiresAndResumesWithItsTime) {
  const ItemDataPtr gun = CountingKind("GUN", 1, 1000, 170)->Copy();
  player->EatItem(gun);
  const int eaten = gun->ItemTimer;
  player->PauseChannel(1);
  player->PauseChannel(1);
  const int pausedAt = player->Channel(1)->PausedTimer;
  Play(2000);
  EXPECT_EQ(Labels(1), std::vector<std::string>{"GUN"});
  EXPECT_EQ(itemActions.shots["GUN"], 0);
  player->ResumeChannel(1);
  EXPECT_EQ(gun->ItemTimer, eaten + Now() - pausedAt);
  Frame();
  EXPECT_EQ(itemActions.shots["GUN"], 1);
}

// The skin's usable items are saved and put back at the end, because the cases empty them. Each
// case clears the counters, sets the game mode, eats a fresh gun and empties its channel with
// RemoveAllItems, which must run the removal action exactly once.
TEST_F(ItemChannels, TheFiringPassTakesWhatTheSkinAndModeAllow) {
  const struct {
    const char* name;
    bool emptySkin;
    bool pauseItem;
    bool bonusRound;
    int channel;
    int shots;
  } cases[] = {
      {"a gun fires", false, false, false, 1, 1},
      {"not in a skin without usable items", true, false, false, 1, 0},
      {"not while the item is paused", false, true, false, 1, 0},
      {"only channel 0 in a bonus round", false, false, true, 1, 0},
      {"channel 0 in a bonus round", false, false, true, 0, 1},
  };
  const auto usable = player->Skin->ActiveItems;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    itemActions.Clear();
    player->Skin->ActiveItems = c.emptySkin ? std::vector<ItemDataPtr>{} : usable;
    TGameWorld::Mode = TGameWorld::RUNNING | (c.bonusRound ? TGameWorld::BONUSROUND : 0);
    const ItemDataPtr gun = CountingKind("GUN", c.channel, TItemData::kForever, 170)->Copy();
    player->EatItem(gun);
    // This pauses the item itself, not its channel.
    if (c.pauseItem) gun->PauseTimer = Now();
    Frame();
    EXPECT_EQ(itemActions.shots["GUN"], c.shots);
    player->Channel(c.channel)->RemoveAllItems(*player);
    EXPECT_EQ(itemActions.removals["GUN"], 1);
    EXPECT_TRUE(Labels(c.channel).empty());
  }
  player->Skin->ActiveItems = usable;
}

// SLOW (300 ms) and FAST (170 ms) both fire in the same frame, but only one shoot animation plays.
// Its three frames are spread over 171 ms, one more than the shortest interval, so the speed is 3
// frames per 171 ms (1000 / 171 * 3 per second). Once both guns are gone, the walk frames return
// within 200 ms.
TEST_F(ItemChannels, AShotPlaysTheShootFramesOnceWithinTheShortestInterval) {
  player->EatItem(CountingKind("SLOW", 1, TItemData::kForever, 300)->Copy());
  player->EatItem(CountingKind("FAST", 3, TItemData::kForever, 170)->Copy());
  Frame();
  EXPECT_EQ(FrameNames(), (std::vector<std::string>{"WALK1", "SHOOT1", "SHOOT2"}));
  const vexel::FxPtr animation = player->Sprite->Fx_Get("ANIMATION");
  ASSERT_TRUE(animation);
  EXPECT_FLOAT_EQ(animation->b, 1000.0f / 171 * 3);
  EXPECT_EQ(animation->stop - animation->start, 171);
  player->Channel(1)->RemoveAllItems(*player);
  player->Channel(3)->RemoveAllItems(*player);
  Play(200);
  EXPECT_TRUE(player->ShowsFrames(player->Skin->AnimWalk));
}

// An end action for FIRST that takes SECOND out of channel 2 while the channel's items are still
// being walked; the returned 0 is not otherwise used.
int RemoveNext(TPlayer& player, const ItemDataPtr&) {
  player.Channel(2)->Items->ForEach([](const ItemDataPtr& item) {
    if (item->Label == "SECOND") TChannelData::RemoveItem(*item);
  });
  return 0;
}

// Both items run out at 100 ms, so after 120 ms the walk reaches FIRST, whose end action removes
// SECOND. SECOND's own end action must then never run, and the channel ends up empty.
TEST_F(ItemChannels, ItemsMayLeaveAChannelWhileItIsWalked) {
  // Channel 2 holds one item at a time by eating; joined directly it holds
  // two, as a shared list would.
  const ItemDataPtr first = CountingKind("FIRST", 2, 100);
  first->FunctionEnd = &RemoveNext;
  const ItemDataPtr second = CountingKind("SECOND", 2, 100);
  player->Channel(2)->AddItem(first);
  player->Channel(2)->AddItem(second);
  first->ItemTimer = second->ItemTimer = Now();
  Play(120);
  EXPECT_TRUE(Labels(2).empty());
  EXPECT_EQ(itemActions.ends["SECOND"], 0);

  // A link to a list that is gone leaves nothing.
  const ItemDataPtr stale = CountingKind("STALE", 2, 100);
  player->Channel(2)->AddItem(stale);
  // Swaps in a new list, so stale's link now points into a list that has been dropped.
  player->Channel(2)->Items = std::make_shared<TChannelData::ItemList>();
  TChannelData::RemoveItem(*stale);
  EXPECT_FALSE(stale->Link.Linked());
}

// Of two items on the playfield list, the one whose sprite is attached to layer 3 stays after a
// frame, while the one whose sprite is on no layer is dropped.
TEST_F(ItemChannels, TheStepDropsPlayfieldItemsWhoseIconIsGone) {
  auto lying = std::make_shared<TItemData>();
  lying->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  auto expired = std::make_shared<TItemData>();
  expired->Sprite = vexel::TSprite::New();
  TItem::ItemList.PushBack(lying);
  TItem::ItemList.PushBack(expired);
  Frame();
  EXPECT_TRUE(TItem::ItemList.Contains(lying.get()));
  EXPECT_FALSE(TItem::ItemList.Contains(expired.get()));
}

}  // namespace
}  // namespace tavik::testing
