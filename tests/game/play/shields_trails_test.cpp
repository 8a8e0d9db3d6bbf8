// The shields and trails as the creature holds them: three shields that
// circle it at their distance and speed, spread evenly, are replaced by a
// new pick-up and end together with their item; what they do to the
// enemies they touch; the skins taking them away; and the marks the two
// trails leave behind the walking, thrown or hidden creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/effects/easing_fx.h"
#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "game/play/shield_data.h"
#include "game/play/trail_data.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

class ShieldsAndTrails : public WeaponScene {
 protected:
  ShieldsAndTrails() {
    // Both record lists are global, so they are emptied here and again in the destructor;
    // otherwise Find or Size would see a record left by an earlier test.
    TShieldData::ShieldDataList().Clear();
    TTrailData::TrailDataList().Clear();
    PlaceCreature(512, 384);
  }
  ~ShieldsAndTrails() override {
    TShieldData::ShieldDataList().Clear();
    TTrailData::TrailDataList().Clear();
  }

  // The channel's shields that are not fading out.
  std::vector<BulletPtr> LiveShields() const {
    std::vector<BulletPtr> live;
    for (const BulletPtr& b : Bullets(6)) {
      // Bullets(6) keeps listing a shield while its sprite fades. A shield therefore counts as
      // live only while its sprite is not removed and carries no AUTOREMOVE effect, which is the
      // effect an ending shield gets.
      if (b->Sprite->Removed() == 0 && !b->Sprite->Fx_Get("AUTOREMOVE")) live.push_back(b);
    }
    return live;
  }

  // The heading from the creature to the sprite, 0 to 360.
  float Bearing(const vexel::TSprite& sprite) const {
    // Measured between the _Xend and _Yend of both sprites, with the y difference passed first to
    // ATan2Deg. Example: a sprite 64 units along +x from the creature gives 0, and one 64 units
    // along +y gives 90.
    const vexel::TSprite& c = *player->Sprite;
    return vexel::tTHING::WrapAngle(
        static_cast<float>(vexel::ATan2Deg(sprite._Yend - c._Yend, sprite._Xend - c._Xend)));
  }

  // Steps until the shields have grown in and taken their places.
  void Settle() { PlayFor(2000); }
};

// The angle from a to b the short way round, -180 to 180.
float Turn(float a, float b) {
  // Summing these short turns frame by frame counts a rotation across the 0/360 seam correctly.
  // Example: a = 350, b = 10 gives fmod -340, plus 360 is 20; a = 10, b = 350 gives 340, minus 360
  // is -20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// One shield item's expected values. Distance is the orbit radius checked every frame. Speed is
// the Rotator's turn in degrees per second, negative for the direction in which the Turn sums
// fall.
struct ShieldCase {
  const char* label;
  ItemDataPtr kind;
  int damage, points, hitMode, duration;
  float distance, speed;
  const char* frame;
};

std::vector<ShieldCase> ShieldCases() {
  return {{"YELLOWSHIELD", TYellowShieldWeapon::Item, 0, 5, 9, 20000, 64, -250,
           "YELLOWSHIELDBULLET"},
          {"DARKSHIELD", TDarkShieldWeapon::Item, 5, 0, 17, 6000, 128, -150, "DARKSHIELDBULLET"}};
}

TEST_F(ShieldsAndTrails, APickedUpShieldItemPutsThreeShieldsRoundTheStandingCreatureUntilTheirTime) {
  for (const ShieldCase& c : ShieldCases()) {
    SCOPED_TRACE(c.label);
    player->EatItem(c.kind->Copy());
    Step();
    ASSERT_EQ(Held(6), std::vector<std::string>{c.label});
    const std::vector<BulletPtr> shields = Bullets(6);
    ASSERT_EQ(shields.size(), 3u);
    for (const BulletPtr& s : shields) {
      EXPECT_EQ(s->Damage, c.damage);
      EXPECT_EQ(s->Points, c.points);
      EXPECT_FLOAT_EQ(s->CollisionRadius, 10);
      EXPECT_EQ(s->HitMode, c.hitMode);
      EXPECT_EQ(s->Duration, c.duration);
      EXPECT_EQ(s->Sprite->ImageFrames.at(0)->Name, c.frame);
      EXPECT_EQ(s->Sprite->_Layer.lock(), player->Sprite->_Layer.lock());
    }
    EXPECT_EQ(vexel::GetLayer(2)->_EntityList.Snapshot().back(), shields.back()->Sprite)
        << "the shields are drawn over the creature";
    const ShieldDataPtr group = TShieldData::Find(c.kind->UID);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Count(), 3);
    EXPECT_EQ(TShieldData::ShieldDataList().Size(), 1);

    Settle();
    // After Settle the grow-in is over, so the three offsets in Angles are exact to 0.01. They are
    // uneven, which is why the spacing check below allows 2.5 degrees.
    EXPECT_NEAR(group->Angles[0]->_Angle, 0, 0.01);
    EXPECT_NEAR(group->Angles[1]->_Angle, 121, 0.01);
    EXPECT_NEAR(group->Angles[2]->_Angle, 239, 0.01);
    // Summing each frame's Turn makes laps and the seam harmless. The expected total uses the
    // exact elapsed time, not 1000, since the loop can overrun by part of a frame. Example: speed
    // -250 over 1008 ms expects -252.
    float turned = 0;
    const int from = Now();
    while (Now() - from < 1000) {
      const float before = group->Rotator->_Angle;
      Step();
      turned += Turn(before, group->Rotator->_Angle);
      std::vector<float> bearings;
      for (const BulletPtr& s : shields) {
        ASSERT_NEAR(s->Sprite->GetDistance(*player->Sprite), c.distance, 1);
        bearings.push_back(Bearing(*s->Sprite));
      }
      // Sorting and then appending the first bearing plus 360 makes the third gap the one from the
      // last shield back round to the first. Example: 10, 131, 249 becomes 10, 131, 249, 370.
      std::sort(bearings.begin(), bearings.end());
      bearings.push_back(bearings[0] + 360);
      // 121, 118 and 121 degrees apart, as the holders stand.
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(bearings[k + 1] - bearings[k], 120, 2.5);
    }
    EXPECT_NEAR(turned, c.speed * static_cast<float>(Now() - from) / 1000, 0.5);

    // DurationTimer is taken as the shields' start. The loop stops while the next 16 ms frame
    // would still be inside the duration, so all three are live there and the single Step after
    // crosses it. Example: for 6000 it stops once Now() passes made + 5984.
    const int made = shields[0]->DurationTimer;
    while (Now() + 16 - made <= c.duration) Step();
    EXPECT_EQ(LiveShields().size(), 3u);
    Step();
    EXPECT_TRUE(LiveShields().empty()) << "all three end in one frame";
    for (const BulletPtr& s : shields) EXPECT_FLOAT_EQ(s->Sprite->_Alpha, 1) << "fading from now";
    EXPECT_TRUE(Held(6).empty());
    EXPECT_TRUE(TShieldData::ShieldDataList().Empty());
    EXPECT_TRUE(group->Rotator->Removed());
    // The channel item and the record are already gone in the ending frame, but the sprites only
    // disappear once their fade ends, within 520 ms.
    PlayFor(520);
    EXPECT_TRUE(Bullets(6).empty());
    for (const BulletPtr& s : shields) EXPECT_TRUE(s->Sprite->Removed());
  }
}

TEST_F(ShieldsAndTrails, ASecondPickUpReplacesTheCirclingShieldsByThreeFreshOnes) {
  player->EatItem(TYellowShieldWeapon::Item->Copy());
  Step();
  Settle();
  const std::vector<BulletPtr> old = Bullets(6);
  // Eating the same kind again must reuse the one record: its count, Angles and Targets stay at
  // three rather than growing to six, and all three live shields are new bullets.
  player->EatItem(TYellowShieldWeapon::Item->Copy());
  Step();
  const ShieldDataPtr group = TShieldData::Find(TYellowShieldWeapon::Item->UID);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Count(), 3);
  EXPECT_EQ(group->Angles.size(), 3u);
  EXPECT_EQ(group->Targets.size(), 3u);
  EXPECT_EQ(TShieldData::ShieldDataList().Size(), 1);
  const std::vector<BulletPtr> live = LiveShields();
  ASSERT_EQ(live.size(), 3u);
  for (const BulletPtr& s : live) EXPECT_EQ(std::count(old.begin(), old.end(), s), 0);
  PlayFor(520);
  for (const BulletPtr& s : old) EXPECT_TRUE(s->Sprite->Removed());
  EXPECT_EQ(Bullets(6), live);
  EXPECT_EQ(Held(6), std::vector<std::string>{"YELLOWSHIELD"});
}

TEST_F(ShieldsAndTrails, TheSkinsTakeAwayTheShieldsOfTheOtherSkin) {
  player->EatItem(TYellowShieldWeapon::Item->Copy());
  Step();
  const std::vector<BulletPtr> yellow = Bullets(6);
  // No Step runs between the skin request and the checks, so the fading, the dropped item and the
  // removed record all happen inside SetSkin.
  player->SetSkin("BERSERK", nullptr);
  for (const BulletPtr& s : yellow) EXPECT_TRUE(s->Sprite->Fx_Get("AUTOREMOVE"));
  EXPECT_TRUE(Held(6).empty());
  EXPECT_TRUE(TShieldData::ShieldDataList().Empty());

  player->EatItem(TDarkShieldWeapon::Item->Copy());
  Step();
  ASSERT_EQ(LiveShields().size(), 3u);
  player->SetSkin("TAVIK", nullptr);
  PlayFor(1600);
  EXPECT_EQ(player->Skin->Label, "TAVIK");
  EXPECT_TRUE(LiveShields().empty());
  EXPECT_TRUE(Held(6).empty());
  EXPECT_TRUE(TShieldData::ShieldDataList().Empty());
}

TEST_F(ShieldsAndTrails, AKindWithoutShieldsOutHasNoRecordToEnd) {
  const ItemDataPtr item = TYellowShieldWeapon::Item->Copy();
  // The item is added to the channel directly and never put shields out, so Get finds no record
  // for it.
  player->Channel(6)->AddItem(item);
  EXPECT_FALSE(TShieldData::Get(item, nullptr, 0));
  // A copy of the master bullet on a fresh layer 2 sprite stands for a shield that belongs to no
  // record. Remove returns 0 for it and leaves the item held.
  const BulletPtr stray = item->WeaponData->MasterBullet->Copy();
  stray->Sprite = vexel::TSprite::New()->AttachToLayer(2);
  EXPECT_EQ(TYellowShieldWeapon::Remove(player.get(), *stray), 0);
  EXPECT_TRUE(stray->Sprite->Fx_Get("AUTOREMOVE")) << "the shield still vanishes";
  EXPECT_EQ(Held(6), std::vector<std::string>{"YELLOWSHIELD"});
  EXPECT_TRUE(TShieldData::ShieldDataList().Empty());
  EXPECT_EQ(TYellowShieldWeapon::RemoveAll(*player, item), 0);
  EXPECT_TRUE(Held(6).empty());
  EXPECT_TRUE(TShieldData::ShieldDataList().Empty());
}

// The flag of the last kill, and the kind's own death.
int killFlag = -1;
TSpriteData::DieFunction originalDie = nullptr;
// Installed in place of an enemy's Die: it records the flag, then calls the saved original so the
// enemy still dies as usual. originalDie must hold that original before the hook goes in.
EnemyArray RecordDie(TSpriteData& self, TPlayer* player, int flag) {
  killFlag = flag;
  return originalDie(self, player, flag);
}

// A grown enemy of the kind, still, where the shield's sprite is.
EnemyDataPtr AtShield(const EnemyDataPtr& kind, const BulletPtr& shield) {
  // Fx_Clear("ALL") drops the new enemy's effects, so it stays still where it is then placed, on
  // the shield's _X and _Y.
  EnemyDataPtr enemy = TEnemy::CreateBubble(0, 0, kind, 0, 0, 1.0f);
  enemy->Sprite->Fx_Clear("ALL");
  enemy->Sprite->Position(shield->Sprite->_X, shield->Sprite->_Y);
  return enemy;
}

TEST_F(ShieldsAndTrails, ADarkShieldKillsATinyBubbleWithinTwoFramesPassingItsFlag) {
  player->EatItem(TDarkShieldWeapon::Item->Copy());
  Step();
  Settle();
  const EnemyDataPtr tiny = AtShield(EnemyTiny, Bullets(6)[0]);
  ASSERT_EQ(tiny->Life, 10);
  // The original is saved before the hook is set. killFlag is reset so a value left from an
  // earlier test cannot pass the check.
  originalDie = tiny->Die;
  tiny->Die = &RecordDie;
  killFlag = -1;
  Steps(2);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(tiny.get()));
  EXPECT_EQ(killFlag, 16);
  EXPECT_EQ(LiveShields().size(), 3u) << "the shields pierce";
}

TEST_F(ShieldsAndTrails, AYellowShieldPushesWhatItTouchesWithAFlashSparksAndTheRepulsionSound) {
  player->EatItem(TYellowShieldWeapon::Item->Copy());
  Step();
  Settle();
  const BulletPtr shield = Bullets(6)[0];
  const EnemyDataPtr bubble = AtShield(EnemySmall, shield);
  const int life = bubble->Life;
  const int score = player->Score->Value();
  const int plays = SoundPlays(ShieldRepulsionSound);
  Step();
  EXPECT_TRUE(bubble->PushMove) << "pushed by the shot's push";
  const std::vector<vexel::SpritePtr> flash = Showing(2, "YELLOWSHIELDSPOTLIGHT");
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_EQ(flash[0]->_Blend, 4);
  EXPECT_EQ(flash[0]->_RGB, (vexel::RGBColor{255, 255, 0}));
  EXPECT_FLOAT_EQ(flash[0]->_ScaleX, 2);
  const std::vector<vexel::SpritePtr> sparks = Showing(2, "YELLOWSHIELDIMPACT");
  ASSERT_EQ(sparks.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const vexel::FxPtr move = sparks[i]->Fx_Get("MOVE");
    ASSERT_TRUE(move);
    EXPECT_NEAR(std::hypot(move->a, move->b), 100, 0.01);
    EXPECT_TRUE(sparks[i]->_ScaleX == 0.2f || sparks[i]->_ScaleX == 0.3f);
    EXPECT_EQ(sparks[i]->_Blend, 4);
  }
  // Sound count, life, hit count and score are read one Step later. The score must grow by at
  // least the yellow shield's 5 points.
  Step();
  EXPECT_GE(SoundPlays(ShieldRepulsionSound), plays + 1);
  EXPECT_EQ(bubble->Life, life) << "no damage";
  EXPECT_GE(bubble->HitCount, 1) << "each touch still counts as a hit";
  EXPECT_GE(player->Score->Value(), score + 5);
  EXPECT_EQ(LiveShields().size(), 3u) << "the shield stays";
  // Every frame of contact shows another flash; the first ones go.
  PlayFor(720);
  EXPECT_TRUE(flash[0]->Removed());
  for (const vexel::SpritePtr& spark : sparks) EXPECT_TRUE(spark->Removed());
}

struct TrailCase {
  const char* name;
  ItemDataPtr kind;
  bool farFromRing;
  bool thrown;
  const char* frame;
  int every;
  float startX, grownX, grownY;
  int colour;
};

TEST_F(ShieldsAndTrails, TheTrailsLeaveFadingMarksBehindTheMovingCreature) {
  const TrailCase cases[] = {
      {"normal, far", TTavikTrail::Item, true, false, "TRAIL1", 3, 0.8f, 1, 1.2f, 255},
      {"normal, near", TTavikTrail::Item, false, false, "TRAIL1", 3, 0.8f, 0, 0, 255},
      {"normal, thrown", TTavikTrail::Item, true, true, "TRAIL2", 7, 0.8f, 0.8f, 0.96f, 255},
      {"berserk, far", TBerserkTrail::Item, true, false, "TRAIL1", 3, 1.6f, 2, 2.4f, 0},
      {"berserk, near", TBerserkTrail::Item, false, false, "TRAIL1", 3, 1.6f, 1, 1.2f, 0},
  };
  for (const TrailCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no trail record and an empty channel 0, so EatItem makes a fresh
    // record for the first-frame check.
    TTrailData::TrailDataList().Clear();
    player->Channel(0)->Items->Clear();
    player->EatItem(c.kind);
    PlaceCreature(300, 400);
    // At 400, 100 the ring is far from the path along y 400; at 375, 380 the creature walks right
    // past it, and the near cases grow their marks to a smaller scale.
    player->Ring->Position(c.farFromRing ? 400 : 375, c.farFromRing ? 100 : 380);
    float x = 300;
    std::vector<int> markFrames;
    vexel::SpritePtr first;
    vexel::EntityPtr last;
    for (int frame = 0; frame < 30; ++frame) {
      driver_.Frame(16);
      x += 5;
      player->Sprite->Position(x, 400);
      player->AnimPaused = c.thrown ? Now() + 10000 : 0;
      TPlayer::UpdateAll();
      const TrailDataPtr trail = TTrailData::Find(c.kind->UID);
      ASSERT_TRUE(trail);
      // On frame 0 LastTrail is not yet a sprite. It is kept as the baseline so the first real
      // mark shows up as a change.
      if (frame == 0) {
        ASSERT_FALSE(std::dynamic_pointer_cast<vexel::TSprite>(trail->LastTrail))
            << "the record starts where the creature stands";
        last = trail->LastTrail;
      }
      // A frame counts as a mark frame only when LastTrail changed. The gaps between mark frames
      // are later checked against every: 3 frames (48 ms) when walking, 7 frames (112 ms) when
      // thrown.
      if (trail->LastTrail == last) continue;
      last = trail->LastTrail;
      markFrames.push_back(frame);
      const auto mark = std::dynamic_pointer_cast<vexel::TSprite>(last);
      ASSERT_TRUE(mark);
      if (!first) first = mark;
      const vexel::FxPtr grow = mark->Fx_Get("SCALETO");
      // Walking marks get a SCALETO toward the case's scale over 350 ms; thrown marks get none.
      ASSERT_EQ(static_cast<bool>(grow), c.thrown == false);
      if (grow) {
        const auto& to = static_cast<const vexel::EASING_FX&>(*grow->o.at(0));
        EXPECT_FLOAT_EQ(to.x2, c.grownX);
        EXPECT_FLOAT_EQ(to.y2, c.grownY);
        EXPECT_EQ(to.ex, 1);
        EXPECT_EQ(grow->stop - grow->start, 350);
      }
      EXPECT_EQ(mark->ImageFrames.at(0)->Name, c.frame);
      EXPECT_FLOAT_EQ(mark->_X, x);
      EXPECT_FLOAT_EQ(mark->_Alpha, 0.7f);
      EXPECT_FLOAT_EQ(mark->_ScaleX, c.startX);
      EXPECT_FLOAT_EQ(mark->_ScaleY, 0.96f);
      EXPECT_FLOAT_EQ(mark->Rot, player->Sprite->Rot);
      EXPECT_EQ(mark->_RGB, (vexel::RGBColor{c.colour, c.colour, c.colour}));
      const auto layer = vexel::GetLayer(2)->_EntityList.Snapshot();
      EXPECT_LT(std::find(layer.begin(), layer.end(), mark),
                std::find(layer.begin(), layer.end(), player->Sprite))
          << "beneath the creature";
    }
    ASSERT_GE(markFrames.size(), 3u);
    for (std::size_t i = 1; i < markFrames.size(); ++i) {
      EXPECT_EQ(markFrames[i] - markFrames[i - 1], c.every);
    }
    // Thirty 16 ms frames make 480 ms, past the first mark's 350 ms. A thrown mark has no SCALETO,
    // so its grownX equals its start scale of 0.8.
    EXPECT_TRUE(first->Removed()) << "gone within 350 ms";
    EXPECT_NEAR(first->_ScaleX, c.grownX, 0.15) << "nearly grown (or shrunk) when it goes";
  }
}

TEST_F(ShieldsAndTrails, AHiddenCreatureLeavesNoMarks) {
  player->EatItem(TTavikTrail::Item);
  Step();
  const TrailDataPtr trail = TTrailData::Find(TTavikTrail::Item->UID);
  ASSERT_TRUE(trail);
  const vexel::EntityPtr last = trail->LastTrail;
  player->Sprite->Hide();
  float x = player->Sprite->_X;
  for (int frame = 0; frame < 20; ++frame) {
    driver_.Frame(16);
    x += 5;
    player->Sprite->Position(x, 400);
    TPlayer::UpdateAll();
  }
  // Twenty moving frames while hidden leave LastTrail unchanged and put no TRAIL1 sprite on layer
  // 2.
  EXPECT_EQ(trail->LastTrail, last);
  EXPECT_TRUE(Showing(2, "TRAIL1").empty());
  EXPECT_EQ(TTavikTrail::Remove(*player, TTavikTrail::Item), 0);
  EXPECT_TRUE(TTrailData::TrailDataList().Empty());
}

}  // namespace
}  // namespace tavik::testing
