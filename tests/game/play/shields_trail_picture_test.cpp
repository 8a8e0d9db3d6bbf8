// The shields and the trail as a player sees them, drawn by the software
// device from the built resource pack: the creature running after its ring
// with three yellow shields round it and its trail behind it, one shield
// flashing on the bubble it pushes. Saved as screenshots/23-shields-trail.png
// for people to look at.
#include <gtest/gtest.h>

#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/play/shield_data.h"
#include "game/play/trail_data.h"
#include "game/play/world_data.h"
#include "tests/game/play/weapon_scene.h"

#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

class ShieldsTrailPicture : public WeaponScene {
 protected:
  vexel::testing::PictureDisplay display_;
  ShieldsTrailPicture() {
    TShieldData::ShieldDataList().Clear();
    TTrailData::TrailDataList().Clear();
  }
  ~ShieldsTrailPicture() override {
    TShieldData::ShieldDataList().Clear();
    TTrailData::TrailDataList().Clear();
  }
};

TEST_F(ShieldsTrailPicture, ThreeShieldsRoundTheRunningCreatureItsTrailAndAFlashOnABubble) {
  const WorldPtr world = ShowWorldOne();
  // A bubble held still out of the way until the picture.
  const EnemyDataPtr bubble = GrownBubble(EnemySmall, 900, 700, 200);
  bubble->Sprite->Fx_Clear("MOVE");
  bubble->Sprite->Position(980, 740);
  player->SetPosition(80, 640);
  player->EatItem(TTavikTrail::Item);
  player->EatItem(TYellowShieldWeapon::Item->Copy());
  driver_.System().MoveMouseTo(1000, 120);
  PlayFor(1200);

  // Just outside one shield, away from the creature.
  const vexel::TSprite& creature = *player->Sprite;
  const vexel::TSprite& at = *Bullets(6).at(0)->Sprite;
  bubble->Sprite->Position(at._X + (at._X - creature._X) * 0.55f,
                           at._Y + (at._Y - creature._Y) * 0.55f);
  Step();
  Step();
  ASSERT_FALSE(Showing(2, "YELLOWSHIELDSPOTLIGHT").empty());
  ASSERT_GE(Showing(2, "TRAIL1").size(), 5u);
  ASSERT_EQ(TShieldData::Find(TYellowShieldWeapon::Item->UID)->Count(), 3);

  vexel::platform::ClearScreen();
  vexel::tLAYER::DrawAll();
  vexel::testing::SaveScreenshot("23-shields-trail.png");
  world->WorldBackground->Remove();
}

}  // namespace
}  // namespace tavik::testing
