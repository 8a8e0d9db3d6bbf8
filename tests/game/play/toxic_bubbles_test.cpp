// Time over: every bubble becomes toxic bubbles, four for the biggest down
// to one for the smallest, and toxic bubbles then turn on the creature one
// at a time, at most once a second and only while someone is alive.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/numbers.h"
#include "game/play/world_data.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik::testing {
namespace {

using ToxicBubbles = EnemyScene;

TEST_F(ToxicBubbles, EachBubbleBecomesToxicBubblesByItsSize) {
  const struct {
    const EnemyDataPtr* kind;
    int toxic;
  } cases[] = {{&EnemyBig, 4}, {&EnemyMedium, 3}, {&EnemySmall, 2}, {&EnemyTiny, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE((*c.kind)->Label);
    TEnemy::RemoveAll();
    const EnemyDataPtr bubble = GrownBubble(*c.kind, 300, 200, 0);
    const float x = bubble->Sprite->_X;
    const float y = bubble->Sprite->_Y;
    EXPECT_EQ(TEnemy::SpawnToxicBubbles(), c.toxic);
    EXPECT_EQ(bubble->Sprite->Removed(), 1);
    for (const EnemyDataPtr& toxic : TEnemy::EnemyList().Snapshot()) {
      EXPECT_EQ(toxic->UID, EnemyToxic->UID);
      EXPECT_LE(std::abs(toxic->Sprite->_X - x), 10.0f);
      EXPECT_LE(std::abs(toxic->Sprite->_Y - y), 10.0f);
    }
  }
}

TEST_F(ToxicBubbles, MixedFieldCountsAndOtherKindsDriftOffTheList) {
  GrownBubble(EnemyBig, 100, 100, 0);
  GrownBubble(EnemyMedium, 500, 100, 0);
  GrownBubble(EnemyTiny, 800, 600, 0);
  const EnemyDataPtr boss = TEnemy::CreateBubble(500, 400, EnemyDadoz, 0, 0, 1.0f);
  EXPECT_EQ(TEnemy::SpawnToxicBubbles(), 4 + 3 + 1);
  EXPECT_EQ(Count(EnemyToxic), 8);
  EXPECT_FALSE(TEnemy::EnemyList().Contains(boss.get()));
  EXPECT_EQ(boss->Sprite->Removed(), 0);
  EXPECT_EQ(ToxicTurnTime, Now() + 1000);
}

TEST_F(ToxicBubbles, BurstTakesTheFreezeTintWhileFrozen) {
  const EnemyDataPtr big = GrownBubble(EnemyBig, 300, 200, 0);
  TGameWorld::Mode |= TGameWorld::FROZEN;
  TGameWorld::FreezeColor = 0xa6d2ff;
  TEnemy::SpawnToxicBubbles();
  const auto burst = std::dynamic_pointer_cast<vexel::TSprite>(vexel::GetLayer(3)->GetLast());
  ASSERT_TRUE(burst);
  EXPECT_EQ(burst->ImageFrames.at(0)->Name, "TOXICBUBBLE");
  EXPECT_EQ(burst->_RGB, (vexel::RGBColor{0xa6, 0xd2, 0xff}));
  EXPECT_FLOAT_EQ(burst->_ScaleX, big->CollisionRadius / EnemyToxic->CollisionRadius);
  EXPECT_TRUE(burst->Fx_Get("AUTOREMOVE"));
}

class ToxicTurns : public EnemyScene {
 protected:
  // Steps for ms and notes the time of each turn and the bubble that made
  // it (the one moved to the tail of the list).
  void Watch(int ms) {
    for (; ms > 0; ms -= 16) {
      const int before = ToxicTurnTime;
      Step();
      if (ToxicTurnTime == before) continue;
      times.push_back(ToxicTurnTime);
      turned.push_back(TEnemy::Last());
    }
  }
  std::vector<int> times;
  std::vector<EnemyDataPtr> turned;
};

TEST_F(ToxicTurns, OneBubbleAtATimeTurnsAtTheCreatureAtMostOnceASecond) {
  const PlayerPtr player = AddPlayer(900, 700);
  GrownBubble(EnemySmall, 200, 200, 0);
  TEnemy::SpawnToxicBubbles();
  const int spawned = Now();
  Watch(6000);

  ASSERT_GE(times.size(), 3u);
  EXPECT_GE(times[0] - spawned, 2000);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 1000);
  // The two take turns.
  EXPECT_NE(turned[0], turned[1]);
  EXPECT_EQ(turned[0], turned[2]);

  // The last to turn heads straight at the creature at its kind's speed.
  Watch(16);
  const EnemyDataPtr& last = turned.back();
  const vexel::FxPtr move = last->Sprite->Fx_Get("MOVE");
  ASSERT_TRUE(move);
  EXPECT_NEAR(std::hypot(move->a, move->b), 120, 0.01);
}

TEST_F(ToxicTurns, TurnHeadsForTheCreature) {
  const PlayerPtr player = AddPlayer(900, 700);
  const EnemyDataPtr toxic = GrownBubble(EnemyToxic, 200, 200, 0);
  ToxicTurnTime = Now() - 1000;
  Step();
  ASSERT_EQ(ToxicTurnTime, Now());
  const vexel::FxPtr move = toxic->Sprite->Fx_Get("MOVE");
  const int g = vexel::Trunc(vexel::ATan2Deg(700 - toxic->Sprite->_Y, 900 - toxic->Sprite->_X));
  EXPECT_NEAR(move->a, vexel::CosDeg(g) * 120, 1.5);
  EXPECT_NEAR(move->b, vexel::SinDeg(g) * 120, 1.5);
}

TEST_F(ToxicTurns, NobodyAliveStopsAllTurning) {
  const PlayerPtr player = AddPlayer(900, 700);
  player->Life->Value = 0;
  GrownBubble(EnemyMedium, 200, 200, 0);
  TEnemy::SpawnToxicBubbles();
  Watch(5000);
  EXPECT_TRUE(times.empty());
}

TEST_F(ToxicTurns, BossToxicBubbleAtTheHeadPassesTheTurnOn) {
  const PlayerPtr player = AddPlayer(900, 700);
  const EnemyDataPtr boss = GrownBubble(EnemyDadozToxic, 600, 200, 0);
  const EnemyDataPtr toxic = GrownBubble(EnemyToxic, 200, 200, 0);
  ToxicTurnTime = Now() - 1000;
  // The boss's bubble at the head is skipped and moved on; the toxic
  // bubble takes the turn next.
  Watch(48);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0], toxic);
}

// The mode's sounds: the "oh no" at once and the toxic music 2000 ms
// later in place of the world's music when bubbles burst; the music at
// once and no "oh no" when none was left; the music paused at the mode's
// end.
class ToxicSounds : public EnemyScene {
 protected:
  ToxicSounds() {
    world = std::make_shared<TWorldData>();
    world->WorldMusic = Tone();
    TGameWorld::CurrentWorld = world;
    TGameWorld::ToxicAudio = Tone();
    TGameWorld::ToxicMusic = Tone();
    world->WorldMusic->Play(0);
    Step();
  }
  ~ToxicSounds() override {
    TGameWorld::CurrentWorld = nullptr;
    TGameWorld::ToxicAudio = nullptr;
    TGameWorld::ToxicMusic = nullptr;
    TGameWorld::Mode = TGameWorld::RUNNING;
  }

  // Engine times since start at which the sound's channel got the operation.
  std::vector<int> Times(const std::shared_ptr<vexel::TAudio>& sound,
                         vexel::platform::AudioOperation::Kind kind, int start) const {
    std::vector<int> times;
    for (const auto& record : audio_->RecordsOf(kind)) {
      if (record.operation.channel == sound->Channel->Id()) times.push_back(record.time - start);
    }
    return times;
  }

  WorldPtr world;
};

TEST_F(ToxicSounds, BurstBubblesSoundAtOnceAndTheMusicFollowsTwoSecondsLater) {
  using Kind = vexel::platform::AudioOperation::Kind;
  GrownBubble(EnemyBig, 300, 200, 0);
  audio_->ClearRecords();
  const int start = Now();
  TGameWorld::Toxic();
  Run(2500);
  const std::vector<int> sound = Times(TGameWorld::ToxicAudio, Kind::kPlay, start);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_LE(sound[0], 16);
  const std::vector<int> music = Times(TGameWorld::ToxicMusic, Kind::kPlay, start);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_GE(music[0], 2000);
  EXPECT_LE(music[0], 2016);
  EXPECT_EQ(Times(world->WorldMusic, Kind::kPause, start).size(), 1u) << "the world's music gives way";

  TGameWorld::UnToxic();
  Step();
  EXPECT_EQ(TGameWorld::ToxicMusic->Paused, 1);
  EXPECT_EQ(Times(TGameWorld::ToxicMusic, Kind::kPause, start).size(), 1u);
  EXPECT_EQ(TGameWorld::GameMode(TGameWorld::TOXIC), 0);
}

TEST_F(ToxicSounds, WithNoBubbleLeftTheMusicStartsAtOnceWithoutTheSound) {
  using Kind = vexel::platform::AudioOperation::Kind;
  audio_->ClearRecords();
  const int start = Now();
  TGameWorld::Toxic();
  Run(2500);
  EXPECT_TRUE(Times(TGameWorld::ToxicAudio, Kind::kPlay, start).empty());
  const std::vector<int> music = Times(TGameWorld::ToxicMusic, Kind::kPlay, start);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_LE(music[0], 16);
}

}  // namespace
}  // namespace tavik::testing
