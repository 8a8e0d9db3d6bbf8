/*
 * Checks TGameWorld's mode bits, pause and resume, the freeze and toxic tints, the level clock and
 * the world and level lookups, with the WorldFixture clock driving frames. GameMode tests that
 * every bit asked for is set, ActiveMode and DisableMode set and clear bits, and StartGame,
 * EndGame and RemoveAll move the bits in turn. PauseAll records the pause time, and ResumeAll
 * moves every stored deadline by the time spent paused, leaving NOTIMELIMIT and 0 as they are.
 * BackgroundTest and TimeOverTest set up a world or a level in their constructors for their tests
 * to drive.
 */
#include <gtest/gtest.h>

#include "engine/scene/entity.h"
#include "engine/scene/layer.h"
#include "engine/text/text.h"
#include "engine/images/vexel_tile.h"
#include "game/play/player.h"
#include "game/play/world_data.h"
#include "tests/support/error_of.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {
namespace {

using GameModesTest = WorldFixture;

// GameMode gives 1 only when all the bits asked for are set: mode 76 holds 4 and 12 but not 64 |
// 1, and asking for no bits gives 1 even on mode 0. Setting bits already set or clearing bits not
// set is harmless: 1 | 4 then 4 | 8 gives 13.
TEST_F(GameModesTest, ModeBitsAreSetClearedAndTestedTogether) {
  struct Case {
    int mode;
    int bits;
    int all;
  } cases[] = {
      {76, 4, 1}, {76, 12, 1}, {76, 64 | 1, 0}, {4, 12, 0}, {0, 0, 1}, {255, 127, 1},
  };
  for (const auto& c : cases) {
    TGameWorld::Mode = c.mode;
    EXPECT_EQ(TGameWorld::GameMode(c.bits), c.all) << c.mode << " " << c.bits;
  }
  TGameWorld::Mode = 0;
  TGameWorld::ActiveMode(1 | 4);
  TGameWorld::ActiveMode(4 | 8);
  EXPECT_EQ(TGameWorld::Mode, 13);
  TGameWorld::DisableMode(4 | 8);
  EXPECT_EQ(TGameWorld::Mode, 1);
  TGameWorld::DisableMode(2);
  EXPECT_EQ(TGameWorld::Mode, 1);
}

// A fresh fixture is at 76 and StartGame makes it 28. After 12 is cleared, toxic is set and the
// game is ended, the mode is 45, and RemoveAll leaves 76.
TEST_F(GameModesTest, AGameMovesTheBitsFromStartThroughEndToRemoval) {
  EXPECT_EQ(TGameWorld::Mode, 76);
  TGameWorld::StartGame(1000);
  EXPECT_EQ(TGameWorld::Mode, 28);
  TGameWorld::DisableMode(12);
  TGameWorld::Toxic();
  TGameWorld::EndGame(0);
  EXPECT_EQ(TGameWorld::Mode, 1 | 4 | 8 | 32);
  TGameWorld::RemoveAll();
  EXPECT_EQ(TGameWorld::Mode, 4 | 8 | 64);
}

class PauseTest : public WorldFixture {
 protected:
  // As the pause screen does: the engine's frames run, the world's do not.
  void PauseFor(int ms) {
    TGameWorld::PauseAll();
    const int start = Now();
    while (Now() - start < ms) driver.Frame();
    span = Now() - start;
    TGameWorld::ResumeAll();
  }
  int span = 0;
};

// Every deadline set before the pause, future or already past, must move by exactly span, while
// values of NOTIMELIMIT must stay.
TEST_F(PauseTest, ResumeMovesEveryStoredTimeByThePausedSpan) {
  Frame();
  const int now = Now();
  TGameWorld::NextStateTime = now + 1000;
  TGameClock::StartTime = now - 3000;
  TGameWorld::Mode = 16;
  TGameWorld::FreezeEndTime = now + 500;
  auto timed = LiveEnemy(now - 100);
  auto endless = LiveEnemy(TGameWorld::NOTIMELIMIT);
  // The creature's skin change, held item and shots, as the pause finds
  // them.
  auto player = TPlayer::New();
  player->SkinRemoveTimer = now - 200;
  auto item = std::make_shared<TItemData>();
  item->ItemTimer = now - 300;
  player->Channel(1)->AddItem(item);
  auto shot = std::make_shared<TBullet>();
  shot->DurationTimer = now - 400;
  auto endlessShot = std::make_shared<TBullet>();
  endlessShot->DurationTimer = TGameWorld::NOTIMELIMIT;
  player->Channel(4)->AddBullet(shot, 0);
  player->Channel(4)->AddBullet(endlessShot, 0);

  PauseFor(5000);

  EXPECT_GE(span, 5000);
  EXPECT_EQ(TGameWorld::PauseTime, 0);
  EXPECT_EQ(TGameWorld::NextStateTime, now + 1000 + span);
  EXPECT_EQ(TGameClock::StartTime, now - 3000 + span);
  EXPECT_EQ(TGameWorld::FreezeEndTime, now + 500 + span);
  EXPECT_EQ(timed->DurationTimer, now - 100 + span);
  EXPECT_EQ(endless->DurationTimer, TGameWorld::NOTIMELIMIT);
  EXPECT_EQ(player->SkinRemoveTimer, now - 200 + span);
  EXPECT_EQ(item->ItemTimer, now - 300 + span);
  EXPECT_EQ(shot->DurationTimer, now - 400 + span);
  EXPECT_EQ(endlessShot->DurationTimer, TGameWorld::NOTIMELIMIT);
}

// A NextStateTime of 0 means no step is pending and must not be moved to span.
TEST_F(PauseTest, NoPendingStepStaysNoPendingStep) {
  Frame();
  TGameWorld::NextStateTime = 0;
  PauseFor(1000);
  EXPECT_EQ(TGameWorld::NextStateTime, 0);
}

// The second PauseAll keeps the first pause time and the second ResumeAll adds nothing: 400 plus
// 600 ms paused adds exactly 1000.
TEST_F(PauseTest, ASecondPauseOrResumeIsIgnored) {
  Frame();
  const int first = Now();
  TGameWorld::NextStateTime = first + 100;
  TGameWorld::PauseAll();
  Frame(400);
  TGameWorld::PauseAll();
  EXPECT_EQ(TGameWorld::PauseTime, first);
  Frame(600);
  TGameWorld::ResumeAll();
  EXPECT_EQ(TGameWorld::NextStateTime, first + 100 + 1000);
  Frame(300);
  TGameWorld::ResumeAll();
  EXPECT_EQ(TGameWorld::NextStateTime, first + 100 + 1000);
}

// Both entities fade in over 1000 ms. During a 1000 ms pause the one on layer 10 completes its
// fade while the one on layer 3 barely moves, then finishes once play resumes.
TEST_F(PauseTest, PauseHoldsLayersOneToNineAndLetsTheBorderRun) {
  auto field = vexel::tENTITY::New();
  field->AttachToLayer(3);
  auto border = vexel::tENTITY::New();
  border->AttachToLayer(10);
  field->Alpha(0);
  border->Alpha(0);
  field->Fx_AlphaFade(1, 1000, 0);
  border->Fx_AlphaFade(1, 1000, 0);
  Frame();
  TGameWorld::PauseAll();
  Frame(500);
  Frame(500);
  EXPECT_EQ(border->_Alpha, 1);
  EXPECT_LT(field->_Alpha, 0.1f);
  TGameWorld::ResumeAll();
  Frame(2000);
  EXPECT_EQ(field->_Alpha, 1);
}

// The freeze ends at Now() + 1000. Pausing 500 ms in pushes that end back by span, and the enemy's
// move stays held until the freeze ends, then goes on.
TEST_F(PauseTest, PausingDuringAFreezeLengthensItAndKeepsTheEnemiesStill) {
  auto enemy = LiveEnemy(0);
  enemy->Sprite->Fx_Move(100, 0, 0, -1, 0);
  Frame();
  TGameWorld::Freeze(1000);
  const int end = TGameWorld::FreezeEndTime;
  EXPECT_EQ(end, Now() + 1000);
  Frame(500);
  PauseFor(2000);
  EXPECT_EQ(TGameWorld::FreezeEndTime, end + span);
  const float x = enemy->Sprite->_X;
  Frame(400);
  EXPECT_EQ(enemy->Sprite->_X, x);
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::FROZEN), 1);
  RunUntil([] { return TGameWorld::GameMode(TGameWorld::FROZEN) == 0; });
  EXPECT_GT(Now(), end + span);
  Frame(100);
  EXPECT_GT(enemy->Sprite->_X, x);
}

// A world with a background tile, as a world's start leaves it.
class BackgroundTest : public WorldFixture {
 protected:
  // Gives a current world its toxic and freeze colours and attaches a background tile on layer 1,
  // then runs one frame so the tile is in place before the tests tint it.
  BackgroundTest() {
    world = TWorldData::New();
    world->SetToxicColor(0, 255, 0);
    world->SetFreezeColor(30, 120, 255);
    TGameWorld::CurrentWorld = world;
    TGameWorld::Background = vexel::VexelTile::New();
    TGameWorld::Background->AttachToLayer(1);
    Frame();
  }
  vexel::RGBColor Colour() const { return TGameWorld::Background->_RGB; }
  // Five 200 ms frames, enough for each tint fade in these tests to reach its colour.
  void Settle() {
    for (int i = 0; i < 5; ++i) Frame(200);
  }
  WorldPtr world;
};

// Toxic tints green, a freeze overrides it with the freeze colour, unfreezing goes back to the
// toxic colour, and ending toxic goes back to white.
TEST_F(BackgroundTest, ToxicAndFreezeTintTheBackgroundAndTheThawReturnsToToxic) {
  TGameWorld::Toxic();
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXIC), 1);
  Settle();
  EXPECT_EQ(Colour(), (vexel::RGBColor{0, 255, 0}));
  TGameWorld::Freeze(5000);
  Settle();
  EXPECT_EQ(Colour(), (vexel::RGBColor{30, 120, 255}));
  TGameWorld::UnFreeze(0);
  Settle();
  EXPECT_EQ(Colour(), (vexel::RGBColor{0, 255, 0}));
  TGameWorld::UnToxic();
  Settle();
  EXPECT_EQ(Colour(), (vexel::RGBColor{255, 255, 255}));
}

TEST_F(BackgroundTest, AToxicStartWhileFrozenKeepsTheFreezeColour) {
  TGameWorld::Freeze(5000);
  Settle();
  TGameWorld::Toxic();
  Settle();
  EXPECT_EQ(Colour(), (vexel::RGBColor{30, 120, 255}));
}

// A freeze begun 100 ms into the toxic fade does not turn it aside: the colour is still heading to
// (0, 255, 0) and reaches the freeze colour only after settling.
TEST_F(BackgroundTest, AFreezeDuringAToxicFadeLetsTheFadeFinishFirst) {
  TGameWorld::Toxic();
  Frame();
  TGameWorld::Freeze(5000);
  Frame(100);
  // Still on its way to green, not to the freeze colour.
  EXPECT_LT(Colour()[0], 255);
  EXPECT_EQ(Colour()[1], 255);
  Settle();
  EXPECT_EQ(Colour(), (vexel::RGBColor{30, 120, 255}));
}

// SetFreezeColor1 packs the channels into FreezeColor as 0xRRGGBB: 166, 210, 255 gives 0xA6D2FF.
TEST_F(BackgroundTest, FreezeTintsLiveEnemiesWithTheFreezeColour) {
  TGameWorld::SetFreezeColor1(166, 210, 255);
  EXPECT_EQ(TGameWorld::FreezeColor, 0xA6D2FF);
  auto enemy = LiveEnemy(0);
  TGameWorld::Freeze(9000);
  Settle();
  EXPECT_EQ(enemy->Sprite->_RGB, (vexel::RGBColor{166, 210, 255}));
  TGameWorld::UnFreeze(0);
  Settle();
  EXPECT_EQ(enemy->Sprite->_RGB, (vexel::RGBColor{255, 255, 255}));
}

}  // namespace
}  // namespace tavik::testing

namespace tavik::testing {
namespace {

// A level being played, its clock showing.
class TimeOverTest : public WorldFixture {
 protected:
  // One level being played with a live enemy and three seconds on the clock after a frame; the
  // destructor drops the clock's text so it does not carry into the next test.
  TimeOverTest() {
    level = PlayOneLevel();
    LiveEnemy(0);
    Frame();
    TGameClock::AddTime(3);
  }
  ~TimeOverTest() override { TGameClock::Text = nullptr; }
  LevelPtr level;
};

TEST_F(TimeOverTest, TimeOverBurstsTheEnemiesAndALevelLeftEmptyEnds) {
  // Runs until the clock reads zero, which must take at least three seconds from its start.
  RunUntil([] { return TGameClock::Seconds == 0; });
  EXPECT_GE(Now() - TGameClock::StartTime, 3000);
  EXPECT_EQ(TGameClock::Text->Text, "00:00");
  // The enemy was no bubble, so the toxic burst left none, and the level
  // ended in the same frame, which also ends the toxic mode.
  EXPECT_TRUE(TEnemy::EnemyList().Empty());
  EXPECT_EQ(GameState, "START LEVEL");
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXIC), 0);
}

// With EndWhen set to 1 the level ends on its time without any toxic mode.
TEST_F(TimeOverTest, ALevelThatEndsByTimeEndsWithoutToxic) {
  level->EndWhen = 1;
  RunUntil([] { return !GameState.empty(); });
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXIC), 0);
  EXPECT_GE(Now() - TGameClock::StartTime, 3000);
}

// Five seconds of engine-only frames while paused leave the three-second clock unchanged, because
// ResumeAll moves StartTime by the paused span.
TEST_F(TimeOverTest, APauseDoesNotCountAgainstTheLevelsTime) {
  TGameWorld::PauseAll();
  for (int i = 0; i < 50; ++i) driver.Frame(100);
  TGameWorld::ResumeAll();
  Frame();
  EXPECT_EQ(TGameClock::Text->Text, "00:03");
}

// World numbers start at 1, so 0 raises as well as 7, and so does a level number past the only
// level added.
TEST_F(GameModesTest, AWorldOrLevelOutsideItsSlotsRaises) {
  auto world = TWorldData::New();
  world->AddLevel(std::make_shared<TLevelData>());
  EXPECT_EQ(TGameWorld::World(1), world);
  EXPECT_EQ(vexel::testing::ErrorOf([] { TGameWorld::World(7); }), " [TGameWorld.World] No world 7.");
  EXPECT_EQ(vexel::testing::ErrorOf([] { TGameWorld::World(0); }), " [TGameWorld.World] No world 0.");
  EXPECT_EQ(vexel::testing::ErrorOf([&] { world->Level(2); }), " [TWorldData.Level] No level 2.");
}

}  // namespace
}  // namespace tavik::testing
