// The special weapons as a player sees them, drawn by the software device
// from the built resource pack: a ghost behind the creature, a ring of
// eggs laid as it walked, and the rays of two sparks (the creature's and
// the ghost's) striking a bubble. Saved as screenshots/22-special-weapons.png
// for people to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/play/egg_data.h"
#include "game/play/enemy_kinds.h"
#include "game/play/ghost_data.h"
#include "game/play/world_data.h"
#include "tests/game/play/weapon_scene.h"

#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

class SpecialWeaponsPicture : public WeaponScene {
 protected:
  vexel::testing::PictureDisplay display_;
  SpecialWeaponsPicture() {
    TEggData::EggDataList.Clear();
    TGhostData::GhostDataList.Clear();
  }
  ~SpecialWeaponsPicture() override {
    TEggData::EggDataList.Clear();
    TGhostData::GhostDataList.Clear();
  }
};

TEST_F(SpecialWeaponsPicture, AGhostARingOfEggsAndSparkRaysOnABubble) {
  const WorldPtr world = ShowWorldOne();
  PlaceCreature(512, 420);
  Step();

  const EnemyDataPtr bubble = GrownBubble(EnemyMedium, 780, 220, 0);
  bubble->Sprite->Fx_Clear("MOVE");
  bubble->Sprite->Position(780, 220);
  bubble->Life = 100;

  player->EatItem(TEggWeapon::Item->Copy());
  for (int i = 0; i <= 12; ++i) {
    const double a = 30.0 * i;
    PlaceCreature(static_cast<float>(512 + 170 * vexel::CosDeg(a)),
                  static_cast<float>(420 + 170 * vexel::SinDeg(a)));
    Step();
  }
  PlaceCreature(512, 420);
  player->EatItem(TGhostWeapon::Item->Copy());
  player->EatItem(TSparkWeapon::Item->Copy());
  FireButton = 1;
  Step();
  FireButton = 0;
  ASSERT_FALSE(Bullets(3).empty());
  ASSERT_EQ(TGhostWeapon::Count(TGhostWeapon::Item), 1);
  // The creature walks off to the left, so its ghost trails behind it.
  for (int ms = 0; ms < 2060; ms += 16) {
    PlaceCreature(512.0f - static_cast<float>(ms) * 0.12f, 420.0f + static_cast<float>(ms) * 0.06f);
    Step();
  }
  ASSERT_LT(bubble->Life, 100) << "a ray struck the bubble";

  vexel::platform::ClearScreen();
  vexel::tLAYER::DrawAll();
  vexel::testing::SaveScreenshot("22-special-weapons.png");
  world->WorldBackground->Remove();
}

}  // namespace
}  // namespace tavik::testing
