// The knock-back as a player sees it, drawn by the software device from the
// built resource pack: the creature 100 ms after a bubble's touch, beside
// that bubble, its ring on the mouse, the third heart flashing as it
// shrinks. Saved as screenshots/17-knock-back.png for people to look at.
#include <gtest/gtest.h>

#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/play/world_data.h"
#include "tests/game/play/player_scene.h"

#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

class KnockBackPicture : public PlayerScene {
 protected:
  vexel::testing::PictureDisplay display_;
};

TEST_F(KnockBackPicture, TheCreatureThrownAwayFromTheBubbleThatTouchedIt) {
  // The head-up display shows while the creature is below its band.
  const WorldPtr world = ShowWorldOne();
  player->SetPosition(520, 430);
  MouseAt(660, 330);
  Play(600);

  const EnemyDataPtr bubble = GrownBubble(EnemyMedium, 150, 650, 0);
  bubble->Sprite->Fx_Clear("MOVE");
  bubble->Sprite->Position(player->Sprite->_X - bubble->CollisionRadius - 20,
                           player->Sprite->_Y + 10);
  Frame();
  ASSERT_EQ(player->Life->Value, 8);
  const int touched = Now();
  while (Now() - touched < 100) Frame();
  ASSERT_NE(player->AnimPaused, 0);
  ASSERT_EQ(player->Life->LifeBar.size(), 3u);

  vexel::platform::ClearScreen();
  vexel::tLAYER::DrawAll();
  vexel::testing::SaveScreenshot("17-knock-back.png");
  world->WorldBackground->Remove();
}

}  // namespace
}  // namespace tavik::testing
