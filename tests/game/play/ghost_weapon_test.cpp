// The ghost weapon: a ghost behind the creature that fires the held gun
// with it, one ghost at most and one record for all pick-ups, its own
// life run by channel 5, and nothing fired while the berserk skin holds
// the ghost item paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/play/ghost_data.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

// Fixture that puts the creature at (512, 384), the spot the ghost's expected positions below are
// measured from. It empties the ghost record list before and after each test, so that no record
// from one test reaches the next.
class GhostWeapon : public WeaponScene {
 protected:
  GhostWeapon() {
    TGhostData::GhostDataList.Clear();
    PlaceCreature(512, 384);
  }
  ~GhostWeapon() override { TGhostData::GhostDataList.Clear(); }

  // Looks up the ghost record by the ghost item kind's UID, so every eaten copy is expected to
  // share that one record; Ghost takes the first bullet in the record's ghost list, which the
  // tests treat as the current ghost.
  GhostDataPtr Record() const { return TGhostData::Find(TGhostWeapon::Item->UID); }
  BulletPtr Ghost() const { return Record()->Ghosts->First(); }
};

TEST_F(GhostWeapon, AGhostStandsBehindTheCreatureAndChannelFiveRunsIt) {
  player->EatItem(TGhostWeapon::Item->Copy());
  ASSERT_EQ(Held(5), std::vector<std::string>{"GHOST"});
  ASSERT_TRUE(Record());
  const BulletPtr ghost = Ghost();
  EXPECT_FLOAT_EQ(ghost->Sprite->_X, 512);
  // 474 is the creature's y of 384 plus 90: the ghost is expected to stand 90 below the creature.
  EXPECT_FLOAT_EQ(ghost->Sprite->_Y, 474);
  EXPECT_EQ(ghost->Duration, 25000);
  // The channel's bullet list and the record's ghost list are compared as pointers, so they must
  // be the same object, not equal copies.
  EXPECT_EQ(player->Channel(5)->Bullets, Record()->Ghosts) << "one list for both";
  EXPECT_TRUE(ghost->Sprite->Fx_Get("FOLLOWOBJECT"));
  EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::Item), 1);
  // It is drawn over the creature it trails: later in the layer's list.
  const auto order = vexel::GetLayer(2)->_EntityList.Snapshot();
  // Position of an entity in the layer snapshot; std::find gives the end when the entity is
  // absent, so an absent entity counts as the list's size.
  const auto at = [&](const vexel::EntityPtr& entity) {
    return std::find(order.begin(), order.end(), entity) - order.begin();
  };
  EXPECT_GT(at(ghost->Sprite), at(player->Sprite));
  Step(1);
  EXPECT_EQ(SoundPlays(GhostAppearSound), 1);
}

TEST_F(GhostWeapon, TheGhostFiresTheHeldGunWithTheCreature) {
  player->EatItem(TGhostWeapon::Item->Copy());
  player->EatItem(TRapidWeapon::Item->Copy());
  FireButton = 1;
  std::vector<std::size_t> counts;
  for (int i = 0; i < 3; ++i) {
    Step();
    counts.push_back(Bullets(1).size());
    PlayFor(80);
  }
  FireButton = 0;
  // With the rapid gun held, each step is expected to add two shots, so the count of channel 1's
  // bullets grows by two each time: 2, 4, 6.
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 4, 6})) << "two shots each time";
  EXPECT_TRUE(Ghost()->Sprite->Fx_Get("ANIMATION")) << "it shows its shot";
}

TEST_F(GhostWeapon, ASecondPickUpReplacesTheGhostAndKeepsOneRecord) {
  player->EatItem(TGhostWeapon::Item->Copy());
  const BulletPtr old = Ghost();
  const GhostDataPtr record = Record();
  player->EatItem(TGhostWeapon::Item->Copy());
  EXPECT_EQ(Record(), record);
  EXPECT_EQ(TGhostData::GhostDataList.Size(), 1);
  EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::Item), 1);
  EXPECT_NE(Ghost(), old);
  EXPECT_TRUE(old->Sprite->Fx_Get("AUTOREMOVE")) << "the old ghost fades away";
  // 474 + 90 = 564: the new ghost is expected 90 below where the first one stood, and its follow
  // effect still points at the creature.
  EXPECT_FLOAT_EQ(Ghost()->Sprite->_Y, 474 + 90) << "placed behind the old one";
  const vexel::FxPtr follow = Ghost()->Sprite->Fx_Get("FOLLOWOBJECT");
  ASSERT_TRUE(follow);
  EXPECT_EQ(follow->o.at(0), player->Sprite) << "chained to the creature";
}

TEST_F(GhostWeapon, AtTheEndOfItsLifeTheGhostVanishesAndTheItemLeaves) {
  player->EatItem(TGhostWeapon::Item->Copy());
  const BulletPtr ghost = Ghost();
  // 25001 ms is one past the ghost's 25000 ms duration; one more step follows before the channel
  // and record are checked.
  PlayFor(25001);
  Step();
  EXPECT_TRUE(Held(5).empty());
  EXPECT_FALSE(Record());
  EXPECT_EQ(TGhostWeapon::Count(TGhostWeapon::Item), 0);
  // It vanishes over 200 ms rather than going at once, in a blue flash of
  // five sparks around one spotlight.
  EXPECT_EQ(ghost->Sprite->Removed(), 0);
  EXPECT_TRUE(ghost->Sprite->Fx_Get("AUTOREMOVE"));
  EXPECT_TRUE(ghost->Sprite->Fx_Get("ALPHAFADE"));
  EXPECT_FALSE(ghost->Sprite->Fx_Get("FOLLOWOBJECT"));
  EXPECT_EQ(Showing(2, "GHOSTSPOTLIGHT").size(), 6u);
  Step();
  EXPECT_EQ(SoundPlays(GhostDestroyedSound), 1);
  PlayFor(250);
  EXPECT_EQ(ghost->Sprite->Removed(), 1);
}

TEST_F(GhostWeapon, UnderTheBerserkSkinTheGhostFiresNothingButItsLifeRunsOn) {
  player->EatItem(TGhostWeapon::Item->Copy());
  player->EatItem(TRapidWeapon::Item->Copy());
  player->SetSkin("BERSERK", nullptr);
  FireButton = 1;
  PlayFor(1000);
  EXPECT_TRUE(Bullets(1).empty());
  // 1000 + 24500 = 25500 ms, past the 25000 ms life, so the record is expected gone although the
  // paused item never fired a shot.
  PlayFor(24500);
  FireButton = 0;
  EXPECT_FALSE(Record()) << "its life ran out";
}

TEST_F(GhostWeapon, WithoutAGhostRecordTheEndActionDoesNothing) {
  const ItemDataPtr item = TGhostWeapon::Item->Copy();
  // The end and shoot actions on a fresh copy that has no record yet; each is expected to return
  // 0, and the count to stay 0.
  EXPECT_EQ(TGhostWeapon::RemoveAllGhosts(*player, item), 0);
  EXPECT_EQ(TGhostWeapon::CheckPlayerShoot(player.get(), *item->WeaponData), 0);
  EXPECT_EQ(TGhostWeapon::Count(item), 0);
}

}  // namespace
}  // namespace tavik::testing
