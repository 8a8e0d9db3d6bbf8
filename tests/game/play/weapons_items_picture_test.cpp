// Weapons and items as a player sees them, drawn by the software device
// from the built resource pack: a four-way volley in flight, a star just
// eaten (its burst and its "+1000") and a heart drifting on the field.
// Saved as screenshots/18-weapons-items.png for people to look at.
#include <gtest/gtest.h>

#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/play/world_data.h"
#include "tests/game/play/weapon_scene.h"

#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

class WeaponsItemsPicture : public WeaponScene {
 protected:
  vexel::testing::PictureDisplay display_;
};

TEST_F(WeaponsItemsPicture, AVolleyInFlightAStarJustEatenAndAHeartDrifting) {
  const WorldPtr world = ShowWorldOne();
  PlaceCreature(512, 470);
  Step();

  const auto far = vexel::TSprite::New();
  far->Position(760, 560);
  TItem::CreateItem(*player, *far, ItemHeart);
  player->EatItem(T4WayWeapon::Item->Copy());
  FireButton = 1;
  PlayFor(400);
  FireButton = 0;
  far->Position(512, 470);
  TItem::CreateItem(*player, *far, ItemYellowStar);
  PlayFor(350);
  ASSERT_FALSE(Bullets().empty());
  ASSERT_EQ(Dropped(), std::vector<std::string>{"HEART"});

  vexel::platform::ClearScreen();
  vexel::tLAYER::DrawAll();
  vexel::testing::SaveScreenshot("18-weapons-items.png");
  world->WorldBackground->Remove();
}

}  // namespace
}  // namespace tavik::testing
