// The creature steering after the ring, and what an enemy's touch does to
// it: the cost, the hit animation, the knock-back and its wall bounce, the
// end of the game, and the berserk skin's immunity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "tests/game/play/player_scene.h"

namespace tavik::testing {
namespace {

// Keeps the game-over display, the overlays and the clock under the test's control, and places the
// creature at 500,400 turned to -90.
class PlayerTouch : public PlayerScene {
 protected:
  PlayerTouch() {
    // A stub stands in for the game-over display so that the end of the game can run inside a
    // test.
    TGameWorld::GameOverDisplay = [] { return 9500; };
    TGameWorld::Overlays.clear();
    TGameClock::Seconds = 0;
    player->SetPosition(500, 400);
    player->Sprite->Rotation(-90);
  }
  ~PlayerTouch() override {
    // Removes the overlays a test leaves behind, such as those of a game over, so the next test
    // starts without them.
    for (const auto& overlay : TGameWorld::Overlays) overlay->Remove();
    TGameWorld::Overlays.clear();
    TGameWorld::GameOverDisplay = nullptr;
  }

  // A bubble grown in far away, then standing still at the creature's
  // side, close enough to touch it in the next frame.
  EnemyDataPtr TouchingBubble(const EnemyDataPtr& kind) {
    // The bubble is grown at 900,100, far from the creature, so it cannot touch while it grows. It
    // then loses its MOVE effects and is set 30 px left of the creature.
    const EnemyDataPtr bubble = GrownBubble(kind, 900, 100, 0);
    bubble->Sprite->Fx_Clear("MOVE");
    bubble->Sprite->Position(player->Sprite->_X - 30, player->Sprite->_Y);
    return bubble;
  }

  // The creature's "MOVE" effects, in order.
  std::vector<vexel::FxPtr> Moves() const {
    std::vector<vexel::FxPtr> moves;
    player->Sprite->_EffectList.ForEach([&](const vexel::FxPtr& fx) {
      if (fx->mode == "MOVE") moves.push_back(fx);
    });
    return moves;
  }

  // Counts the sprites on layer 2, other than the creature, that show a single frame whose name
  // starts with DIE; rfind(..., 0) == 0 is a prefix test.
  int DiePieces() const {
    int n = 0;
    vexel::GetLayer(2)->_EntityList.ForEach([&](const vexel::EntityPtr& entity) {
      const auto sprite = std::dynamic_pointer_cast<vexel::TSprite>(entity);
      if (!sprite || sprite == player->Sprite || sprite->ImageFrames.size() != 1) return;
      n += sprite->ImageFrames[0]->Name.rfind("DIE", 0) == 0 ? 1 : 0;
    });
    return n;
  }
};

// Below 90 px the walk stops and the creature does not follow. From 90 to 199 px it walks at 10
// fps and turns at 0.2. From 200 px up it walks at 15 fps and turns at 0.5.
TEST_F(PlayerTouch, TheRingsDistanceSetsTurnRateWalkSpeedAndFollowing) {
  const struct {
    int distance;
    float walkFps;
    float turnRecord;  // 100 x rate / 1000
    bool follows;
  } cases[] = {
      {89, 0, 0.2f, false}, {90, 10, 0.2f, true}, {199, 10, 0.2f, true}, {200, 15, 0.5f, true}};
  // With ring control off, the ring stays where the test puts it instead of following the mouse.
  player->RingControlDisable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    player->SetPosition(300, 400);
    player->Ring->Position(300.0f + c.distance, 400);
    player->UpdateMovement();
    const vexel::FxPtr walk = player->Sprite->Fx_Get("ANIMATION");
    ASSERT_TRUE(walk);
    EXPECT_FLOAT_EQ(walk->b, c.walkFps);
    EXPECT_TRUE(player->ShowsFrames(player->Skin->AnimWalk));
    const vexel::FxPtr face = player->Sprite->Fx_Get("FACEOBJECT");
    ASSERT_TRUE(face);
    EXPECT_FLOAT_EQ(face->a, c.turnRecord);
    EXPECT_EQ(player->Sprite->Fx_Get("FOLLOWOBJECT") != nullptr, c.follows);
  }
}

TEST_F(PlayerTouch, TheCreatureWalksAfterTheRingOnTheMouse) {
  MouseAt(800, 400);
  EXPECT_FLOAT_EQ(player->Ring->_X, 800);
  // It turns toward the ring first, then closes in until it stands.
  Frames(240);
  EXPECT_LT(player->Sprite->GetDistance(*player->Ring), 90);
  EXPECT_FLOAT_EQ(player->Sprite->Fx_Get("ANIMATION")->b, 0);
  // The ring sits on the mouse, so placing it moves the mouse.
  player->RingPosition(100.7f, 200.2f);
  // The mouse is moved to whole pixels: 100.7 and 200.2 become 100 and 200.
  EXPECT_EQ(driver_.System().MouseMoves().back(), (std::pair<int, int>{100, 200}));
  player->RingControlDisable();
  // Once control is off, placing the ring moves the ring alone.
  player->RingPosition(300, 310);
  EXPECT_FLOAT_EQ(player->Ring->_X, 300);
  EXPECT_FLOAT_EQ(player->Ring->_Y, 310);
}

TEST_F(PlayerTouch, ABubblesTouchCostsOneAndThrowsTheCreatureAway) {
  MouseAt(500, 400);
  const EnemyDataPtr bubble = TouchingBubble(EnemySmall);
  const float x0 = player->Sprite->_X;
  const float y0 = player->Sprite->_Y;
  const int hitCount = bubble->HitCount;
  const int bubbleLife = bubble->Life;
  Frame();
  const int t = Now();
  // Energy goes from 9 to 8.
  EXPECT_EQ(player->Life->Value, 8);
  // Steering is paused until 800 ms after the touch.
  EXPECT_EQ(player->AnimPaused, t + 800);
  EXPECT_EQ(FrameNames(), (std::vector<std::string>{"HIT1", "HIT2"}));
  const vexel::FxPtr animation = player->Sprite->Fx_Get("ANIMATION");
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->stop - animation->start, 2000);
  // The touching bubble takes the creature's harmless touch as a hit.
  EXPECT_EQ(bubble->HitCount, hitCount + 1);
  EXPECT_EQ(bubble->Life, bubbleLife);

  const std::vector<vexel::FxPtr> moves = Moves();
  ASSERT_EQ(moves.size(), 2u);
  // The throw is two moves: speed 600 for 200 ms, then speed 300 for 120 ms, starting 200 ms after
  // the touch.
  EXPECT_FLOAT_EQ(std::hypot(moves[0]->a, moves[0]->b), 600);
  EXPECT_FLOAT_EQ(std::hypot(moves[1]->a, moves[1]->b), 300);
  EXPECT_EQ(moves[0]->stop - moves[0]->start, 200);
  EXPECT_EQ(moves[1]->start - t, 200);
  EXPECT_EQ(moves[1]->stop - moves[1]->start, 120);
  // The bubble lies at 180 degrees from the creature's point of view.
  const double away = vexel::ATan2Deg(moves[0]->b, moves[0]->a);
  // remainder folds the angle into -180..180 and fabs makes it 0..180. The throw must leave the
  // 0-degree line by 39.5 to 90.5 degrees, to either side.
  const double off = std::fabs(std::remainder(away - 0.0, 360.0));
  EXPECT_GE(off, 39.5);
  EXPECT_LE(off, 90.5);
  EXPECT_TRUE(player->Sprite->Fx_Get("TURNTO"));
  Frame();
  // The hit sound plays in the frame after the touch.
  EXPECT_EQ(SoundPlays(TavikHitSound), 1);

  // Steering rests until 800 ms after the touch; the throw is 120 + 36
  // long, give or take a 16 ms frame of each move.
  for (int i = 0; i < 48; ++i) {
    Frame();
    EXPECT_FALSE(player->Sprite->Fx_Get("FOLLOWOBJECT") || player->Sprite->Fx_Get("FACEOBJECT"))
        << Now() - t;
  }
  // 120 + 36 = 156 px, with a tolerance of 15 px for the frame rounding of each move.
  EXPECT_NEAR(std::hypot(player->Sprite->_X - x0, player->Sprite->_Y - y0), 156, 15);
  EXPECT_EQ(player->Life->Value, 8);
  // Three more frames pass the 800 ms mark, so the pause is cleared and turning resumes. The hit
  // sound is not played again.
  Frames(3);
  EXPECT_EQ(player->AnimPaused, 0);
  EXPECT_TRUE(player->Sprite->Fx_Get("FACEOBJECT"));
  EXPECT_EQ(SoundPlays(TavikHitSound), 1);
}

TEST_F(PlayerTouch, AGrowingBubbleDoesNotTouch) {
  // The bubble starts 30 px left of the creature but is still growing (SCALETO), so energy stays
  // at 9 and nothing pauses.
  const EnemyDataPtr bubble = TEnemy::CreateBubble(470, 400, EnemySmall, 0, 0, 1.0f);
  bubble->Sprite->Fx_Clear("MOVE");
  Frame();
  ASSERT_TRUE(bubble->Sprite->Fx_Get("SCALETO"));
  EXPECT_EQ(player->Life->Value, 9);
  EXPECT_EQ(player->AnimPaused, 0);
}

// In each case the creature lands on the border: 25 at the left and top, 999 at the right and 743
// at the bottom here. The move's speed flips its sign on each axis it hit.
TEST_F(PlayerTouch, AKnockBackIntoABorderIsReflectedThere) {
  const struct {
    const char* name;
    float x, y, vx, vy;
    float wantX, wantY;
    bool reflectsX, reflectsY;
  } cases[] = {
      {"left", 30, 400, -600, 0, 25, 400, true, false},
      {"right", 995, 400, 600, 0, 999, 400, true, false},
      {"top", 500, 30, 0, -600, 500, 25, false, true},
      {"bottom corner", 995, 740, 600, 600, 999, 743, true, true},
  };
  player->RingControlDisable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->Sprite->Fx_Clear("ALL");
    player->SetPosition(c.x, c.y);
    player->Ring->Position(c.x, c.y);
    // A paused creature makes the move count as a knock-back rather than steering.
    player->AnimPaused = Now() + 800;
    const vexel::FxPtr move = player->Sprite->Fx_Move(c.vx, c.vy, 0, 200, 0);
    Frame();
    EXPECT_FLOAT_EQ(player->Sprite->_X, c.wantX);
    EXPECT_FLOAT_EQ(player->Sprite->_Y, c.wantY);
    EXPECT_FLOAT_EQ(move->a, c.reflectsX ? -c.vx : c.vx);
    EXPECT_FLOAT_EQ(move->b, c.reflectsY ? -c.vy : c.vy);
  }
}

// In a transition between worlds, or with energy below zero, the same throw from x 30 carries on
// past the border, below 25.
TEST_F(PlayerTouch, NoBounceBetweenWorldsOrBelowZeroEnergy) {
  const struct {
    const char* name;
    int mode;
    int energy;
  } cases[] = {{"between worlds", TGameWorld::RUNNING | TGameWorld::BONUSROUND | TGameWorld::TRANSITION, 9},
               {"energy below zero", TGameWorld::RUNNING, -990}};
  player->RingControlDisable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGameWorld::Mode = c.mode;
    player->Life->Value = c.energy;
    player->Sprite->Fx_Clear("ALL");
    player->SetPosition(30, 400);
    player->AnimPaused = Now() + 800;
    player->Sprite->Fx_Move(-600, 0, 0, 200, 0);
    Frame();
    EXPECT_LT(player->Sprite->_X, 25);
  }
}

TEST_F(PlayerTouch, TheLastPointOfEnergyEndsTheGameInTheSameFrame) {
  const struct {
    const char* name;
    EnemyDataPtr* kind;
    int energy;
  } cases[] = {{"a bubble takes the last point", &EnemySmall, 1},
               {"a toxic bubble takes everything", &EnemyToxic, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case resets the enemies, energy, visibility, mode and state machine, so the two cases
    // do not affect each other.
    TEnemy::RemoveAll();
    player->Life->Value = c.energy;
    player->Sprite->Show();
    player->Ring->Show();
    TGameWorld::Mode = TGameWorld::RUNNING;
    GameState.clear();
    TGameWorld::NextStateTime = 0;
    TouchingBubble(*c.kind);
    // A shot is added to channel 1 to show that the end of the game removes it.
    auto shot = AddBullet(700, 100, 1, 1, 0);
    player->Channel(1)->AddBullet(shot, 0);
    const int dying = SoundPlays(TavikDyingSound);

    // One driver frame followed by one world update is exactly the frame in which the touch
    // happens.
    driver_.Frame();
    TGameWorld::Update();

    // The end of the game leaves the energy at 0.
    EXPECT_EQ(player->Life->Value, 0);
    EXPECT_EQ(player->Ring->_Visible, 0);
    EXPECT_EQ(player->Sprite->_Visible, 0);
    EXPECT_NE(shot->Sprite->Removed(), 0);
    // "END GAME OVER" has run: the state machine waits to save the score.
    EXPECT_EQ(GameState, "SAVE SCORE AND NAME");
    EXPECT_EQ(TGameWorld::GameMode(TGameWorld::ENDED), 1);
    // The death leaves four DIE pieces on layer 2.
    EXPECT_EQ(DiePieces(), 4);
    Frame();
    // The dying sound plays one frame later.
    EXPECT_EQ(SoundPlays(TavikDyingSound), dying + 1);
    for (const auto& overlay : TGameWorld::Overlays) overlay->Remove();
    TGameWorld::Overlays.clear();
    // Removes everything on layer 2 except the creature, so the next case counts no old pieces.
    for (const auto& entity : vexel::GetLayer(2)->_EntityList.Snapshot()) {
      if (entity != player->Sprite) entity->Remove();
    }
  }
}

int killFlag = -1;
// Takes the place of an enemy's Die callback to record the flag it is called with, and returns no
// new enemies.
EnemyArray RecordKill(TSpriteData&, TPlayer*, int flag) {
  killFlag = flag;
  return {};
}

TEST_F(PlayerTouch, TheBerserkSkinTakesNoHarmAndKillsWithoutPoints) {
  player->SetSkin("BERSERK", nullptr);
  // The frame lets the skin change take effect before the bubble arrives.
  Frame();
  const EnemyDataPtr tiny = TouchingBubble(EnemyTiny);
  tiny->Die = &RecordKill;
  killFlag = -1;
  Frame();
  // The tiny bubble is killed with flag 16. The score stays at 0 and energy stays at 9.
  EXPECT_FALSE(TEnemy::EnemyList().Contains(tiny.get()));
  EXPECT_EQ(killFlag, 16);
  EXPECT_EQ(player->Score->Value(), 0);
  EXPECT_EQ(player->Life->Value, 9);

  // A touch that does not kill shows the one-frame hit and throws nothing.
  const EnemyDataPtr big = TouchingBubble(EnemyBig);
  // A life of 100 keeps the big bubble alive through the touch.
  big->Life = 100;
  Frame();
  EXPECT_TRUE(TEnemy::EnemyList().Contains(big.get()));
  EXPECT_EQ(player->Life->Value, 9);
  // The hit array's only frame is WALK, so this shows the hit animation even though the frame name
  // looks like the walk.
  EXPECT_TRUE(player->ShowsFrames(TPlayerSkin::Find("BERSERK")->AnimHit));
  EXPECT_EQ(FrameNames(), std::vector<std::string>{"WALK"});
  EXPECT_TRUE(Moves().empty());
  EXPECT_EQ(player->AnimPaused, 0);
}

}  // namespace
}  // namespace tavik::testing
