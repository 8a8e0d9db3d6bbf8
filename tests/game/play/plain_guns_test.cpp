// The plain guns held by the creature: how often they fire with the
// button held, where their shots start and fly, the firing rules of one
// record, a timed gun giving way to the default gun, and what their shots
// do when they hit, bounce and run out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

// Every test starts with the creature at (512, 384). Shots start 35 above it, at y 349.
class PlainGuns : public WeaponScene {
 protected:
  PlainGuns() { PlaceCreature(512, 384); }

  // The held item of channel 1.
  ItemDataPtr Gun() const { return player->Channel(1)->Items->Snapshot().at(0); }

  // The heading of the shot's flight, in whole degrees.
  static int Heading(const TBullet& bullet) {
    // The velocity's y and x go to ATan2Deg and are rounded. Because y grows downward, a shot
    // flying straight up (a 0, b -500) has a heading of -90.
    const vexel::FxPtr move = bullet.Sprite->Fx_Get("MOVE");
    return static_cast<int>(std::lround(vexel::ATan2Deg(move->b, move->a)));
  }
};

// Each frame counts as a shot frame if NextShootTime changed during it. The gaps between shots
// depend on frame length, so 17 ms frames can need one frame fewer than 16 ms frames. For example,
// RAPID needs 6 frames at 16 ms and 5 at 17 ms.
TEST_F(PlainGuns, WithTheButtonHeldEachGunFiresInTheFirstFrameAfterItsInterval) {
  const struct {
    ItemDataPtr kind;
    int ms;
    int every;
  } cases[] = {
      {TSimpleWeapon::Item, 16, 11},   {TSimpleWeapon::Item, 17, 11}, {TRapidWeapon::Item, 16, 6},
      {TRapidWeapon::Item, 17, 5},     {T2WayWeapon::Item, 16, 8},    {T2WayWeapon::Item, 17, 8},
      {T4WayWeapon::Item, 16, 10},     {T4WayWeapon::Item, 17, 9},    {TBouncingWeapon::Item, 16, 10},
      {TBouncingWeapon::Item, 17, 9},
  };
  // The button stays held for every case, and each case eats a new copy that replaces the previous
  // gun on channel 1.
  FireButton = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind->Label + " at " + std::to_string(c.ms) + " ms");
    player->EatItem(c.kind->Copy());
    const WeaponDataPtr weapon = Gun()->WeaponData;
    std::vector<int> shots;
    for (int frame = 0; frame < 40; ++frame) {
      const int before = weapon->NextShootTime;
      Step(c.ms);
      if (weapon->NextShootTime != before) shots.push_back(frame);
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots.front(), 0) << "a new copy fires at once";
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], c.every);
  }
}

// The simple shot starts at half size, at (512, 349), flying up at 500 per second. It reaches full
// size by 500 ms, having moved about 250 up. It is still alive at its 1500th ms and removed in the
// next step, and it leaves the bullet list one step after that.
TEST_F(PlainGuns, TheDefaultShotStartsAheadOfTheCreatureGrowsFliesAndExpires) {
  FireButton = 1;
  Step();
  FireButton = 0;
  ASSERT_EQ(Held(1), std::vector<std::string>{"SIMPLE"});
  const std::vector<BulletPtr> shots = Bullets();
  ASSERT_EQ(shots.size(), 1u);
  const BulletPtr shot = shots[0];
  EXPECT_EQ(shot->Item.Get(), Gun()) << "the shot belongs to the held gun";
  const vexel::TSprite& sprite = *shot->Sprite;
  EXPECT_EQ(sprite.ImageFrames.at(0)->Name, "SIMPLEBULLET");
  EXPECT_EQ(sprite.Removed(), 0);
  EXPECT_EQ(vexel::GetLayer(2)->_EntityList.Snapshot().front().get(), &sprite)
      << "shots are drawn beneath the creature";
  EXPECT_FLOAT_EQ(sprite._X, 512);
  EXPECT_FLOAT_EQ(sprite._Y, 349);
  EXPECT_FLOAT_EQ(sprite._ScaleX, 0.5f);
  const vexel::FxPtr move = sprite.Fx_Get("MOVE");
  ASSERT_TRUE(move);
  EXPECT_NEAR(move->a, 0, 1e-3);
  EXPECT_NEAR(move->b, -500, 1e-3);
  const int fired = Now();
  Step(1);
  EXPECT_EQ(SoundPlays(SimpleShotSound), 1) << "played as the frame's sounds start";

  PlayFor(500 - (Now() - fired));
  EXPECT_NEAR(sprite._ScaleX, 1.0f, 1e-3);
  EXPECT_NEAR(sprite._Y, 349 - 500 * 0.5f, 10);
  PlayFor(1500 - (Now() - fired));
  EXPECT_EQ(sprite.Removed(), 0) << "still flying at its 1500th ms";
  Step(1);
  EXPECT_EQ(sprite.Removed(), 1);
  Step();
  EXPECT_TRUE(Bullets().empty());
}

// Earlier shots are cleared before each case, so only this volley is counted. All shots of a
// volley start at one point at scale 0.2, in the listed order of headings, and the volley plays
// its sound once.
TEST_F(PlainGuns, TheSpreadGunsFireAVolleyFromOnePointWithOneSound) {
  const struct {
    ItemDataPtr kind;
    SoundSlot* sound;
    std::vector<int> headings;
  } cases[] = {
      {T2WayWeapon::Item, &TwoWayShotSound, {-95, -85}},
      {T4WayWeapon::Item, &FourWayShotSound, {-96, -84, -105, -75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind->Label);
    player->RemoveAllBullets();
    Step();
    player->EatItem(c.kind->Copy());
    const int sounds = SoundPlays(*c.sound);
    FireButton = 1;
    Step();
    FireButton = 0;
    std::vector<int> headings;
    for (const BulletPtr& shot : Bullets()) {
      if (shot->Sprite->Removed() != 0) continue;
      headings.push_back(Heading(*shot));
      EXPECT_FLOAT_EQ(shot->Sprite->_X, 512);
      EXPECT_FLOAT_EQ(shot->Sprite->_Y, 349);
      EXPECT_FLOAT_EQ(shot->Sprite->_ScaleX, 0.2f);
    }
    EXPECT_EQ(headings, c.headings);
    Step(1);
    EXPECT_EQ(SoundPlays(*c.sound) - sounds, 1);
  }
  EXPECT_EQ(TwoWayShotSound, FourWayShotSound) << "one sound object serves both";
}

// driver_.Frame advances time without TPlayer::UpdateAll, so only the explicit Shoot calls can add
// shots. One record fires for both emitters in the same frame, refuses both 16 ms later, and
// leaves exactly one shot from each side.
TEST_F(PlainGuns, OneRecordFiresFromEveryEmitterInOneFrameAndThenWaits) {
  const WeaponDataPtr weapon = TSimpleWeapon::Item->Copy()->WeaponData;
  const auto left = vexel::TSprite::New()->AttachToLayer(2);
  const auto right = vexel::TSprite::New()->AttachToLayer(2);
  left->Position(300, 300);
  right->Position(700, 300);
  Step();
  EXPECT_EQ(weapon->Shoot(player.get(), left), 1);
  EXPECT_EQ(weapon->Shoot(player.get(), right), 1);
  driver_.Frame(16);
  EXPECT_EQ(weapon->Shoot(player.get(), left), 0);
  EXPECT_EQ(weapon->Shoot(player.get(), right), 0);
  int fromLeft = 0;
  for (const BulletPtr& shot : Bullets()) fromLeft += shot->Sprite->_X == 300 ? 1 : 0;
  EXPECT_EQ(fromLeft, 1);
  EXPECT_EQ(Bullets().size(), 2u);
}

// The shield on channel 6 fires in its first step. Its trigger then turns to DontShoot, and
// NextShootTime stays the same through 20 more steps.
TEST_F(PlainGuns, AShieldFiresOnceAtOnceAndThenNeverAgain) {
  player->EatItem(TYellowShieldWeapon::Item->Copy());
  const WeaponDataPtr weapon = player->Channel(6)->Items->Snapshot().at(0)->WeaponData;
  Step();
  const int fired = weapon->NextShootTime;
  EXPECT_NE(fired, 0);
  EXPECT_EQ(weapon->ShootTrigger, &TWeaponData::DontShoot);
  Steps(20);
  EXPECT_EQ(weapon->NextShootTime, fired);
  EXPECT_EQ(weapon->ShootTrigger, &TWeaponData::DontShoot);
}

// RAPID is still held exactly 8000 ms after being eaten and gone one ms later. The default SIMPLE
// returns on the following step without adding score or playing the eat sound.
TEST_F(PlainGuns, ARapidGunReplacesTheDefaultGunUntilItsTimeIsOver) {
  Step();
  ASSERT_EQ(Held(1), std::vector<std::string>{"SIMPLE"});
  player->EatItem(TRapidWeapon::Item->Copy());
  const int eaten = Now();
  FireButton = 1;
  Step();
  ASSERT_FALSE(Bullets().empty());
  EXPECT_EQ(Bullets().back()->Sprite->ImageFrames.at(0)->Name, "RAPIDBULLET");
  FireButton = 0;
  Step(1);
  EXPECT_EQ(SoundPlays(RapidShotSound), 1);

  PlayFor(8000 - (Now() - eaten));
  EXPECT_EQ(Held(1), std::vector<std::string>{"RAPID"}) << "still held at t + 8000";
  Step(1);
  EXPECT_TRUE(Held(1).empty()) << "gone in the first frame after t + 8000";
  const int score = player->Score->Value();
  const int eatSounds = SoundPlays(ItemEatSound);
  Step();
  EXPECT_EQ(Held(1), std::vector<std::string>{"SIMPLE"});
  EXPECT_EQ(player->Score->Value(), score);
  EXPECT_EQ(SoundPlays(ItemEatSound), eatSounds);
}

// The loop steps until the shot hits or disappears. A hit removes the shot's sprite and shows one
// additive (blend 4) flash at scale 0.4 on layer 2. The shot stays linked in its channel for the
// rest of that step, is unlinked on the next update, and the flash is gone within 250 ms.
TEST_F(PlainGuns, ARapidHitFlashesAndTheShotLeavesItsChannelNextUpdate) {
  const EnemyDataPtr bubble = StillBubble(EnemyBig, 512, 200);
  PlaceCreature(512, 384);
  player->EatItem(TRapidWeapon::Item->Copy());
  FireButton = 1;
  Step();
  FireButton = 0;
  const BulletPtr shot = Bullets().at(0);
  while (bubble->HitCount == 0 && shot->Sprite->Removed() == 0) Step();
  EXPECT_EQ(bubble->HitCount, 1);
  EXPECT_EQ(shot->Sprite->Removed(), 1);
  const std::vector<vexel::SpritePtr> flashes = Showing(2, "RAPIDIMPACT");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->_Blend, 4);
  EXPECT_FLOAT_EQ(flashes[0]->_ScaleX, 0.4f);
  EXPECT_EQ(shot->Link.Linked(), true);
  Step();
  EXPECT_EQ(shot->Link.Linked(), false);
  PlayFor(250);
  EXPECT_TRUE(Showing(2, "RAPIDIMPACT").empty());
}

// The blue shot survives the hit and turns back to within 5 degrees of straight down. Once the
// bubble is removed, the bounce sound plays once.
TEST_F(PlainGuns, ABlueShotPiercesTurnsBackAtEnemiesReflectsAtBordersAndBursts) {
  const EnemyDataPtr bubble = StillBubble(EnemyBig, 512, 150);
  PlaceCreature(512, 384);
  player->EatItem(TBouncingWeapon::Item->Copy());
  FireButton = 1;
  Step();
  FireButton = 0;
  const BulletPtr shot = Bullets().at(0);
  const int fired = Now();
  EXPECT_FLOAT_EQ(shot->Sprite->_ScaleX, 0.2f);
  Step(1);
  EXPECT_EQ(SoundPlays(BlueShotSound), 1);

  const int bounces = SoundPlays(BlueBounceSound);
  while (bubble->HitCount == 0) Step();
  EXPECT_EQ(shot->Sprite->Removed(), 0) << "it pierces";
  const int back = Heading(*shot);
  EXPECT_GE(back, 85);
  EXPECT_LE(back, 95) << "turned back within 5 degrees";
  ASSERT_EQ(Showing(4, "BLUEIMPACT").size(), 1u) << "two layers above the creature";
  // The shot flies on alone.
  bubble->Remove();
  bubble->Sprite->Remove();
  Step(1);
  EXPECT_EQ(SoundPlays(BlueBounceSound) - bounces, 1);

  // Straight down it meets the bottom border.
  const int hits = SoundPlays(BubbleHitSound);
  while (shot->Sprite->Fx_Get("MOVE")->b > 0) Step();
  Step(1);
  EXPECT_EQ(SoundPlays(BubbleHitSound) - hits, 1);
  EXPECT_GE(Showing(4, "BLUEIMPACT").size(), 1u);

  PlayFor(2000 - (Now() - fired));
  EXPECT_EQ(shot->Sprite->Removed(), 0);
  Step(1);
  EXPECT_EQ(shot->Sprite->Removed(), 1);
  const std::vector<vexel::SpritePtr> lights = Showing(2, "BLUESPOTLIGHT");
  ASSERT_EQ(lights.size(), 6u) << "a flash and five sparks";
  int blue = 0;
  for (const auto& light : lights) {
    EXPECT_EQ(light->_Blend, 4);
    blue += light->_RGB == vexel::RGBColor{0, 0, 255} ? 1 : 0;
  }
  EXPECT_EQ(blue, 1);
}

}  // namespace
}  // namespace tavik::testing
