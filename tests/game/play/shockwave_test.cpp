// The shock wave: taken at once, it hurts the enemies alive at the blow
// (those nearer than 150 units badly), spares the children a kill adds,
// shakes the layers, flashes the creature and throws a ring of clouds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.h"
#include "game/play/enemy_kinds.h"
#include "game/play/player_score.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

class Shockwave : public WeaponScene {
 protected:
  Shockwave() { PlaceCreature(512, 384); }

  void Blow() { player->EatItem(TShockwaveWeapon::Item->Copy()); }

  static bool Live(const EnemyDataPtr& enemy) {
    bool found = false;
    TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& e) { found = found || e == enemy; });
    return found;
  }
};

TEST_F(Shockwave, NearEnemiesTakeElevenAndFarOnesOne) {
  const struct {
    float distance;
    bool dies;
    int hits;
  } cases[] = {{100, true, 11}, {149.9f, true, 11}, {151, false, 1}};
  std::vector<EnemyDataPtr> tinies;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    tinies.push_back(GrownBubble(EnemyTiny, 512 + static_cast<int>(cases[i].distance), 384, 0));
  }
  for (std::size_t i = 0; i < tinies.size(); ++i) {
    tinies[i]->Sprite->Fx_Clear("MOVE");
    tinies[i]->Sprite->Position(512 + cases[i].distance, 384);
  }
  const int score = player->Score->Value();
  Blow();
  for (std::size_t i = 0; i < tinies.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    EXPECT_EQ(Live(tinies[i]), !cases[i].dies);
    EXPECT_EQ(tinies[i]->HitCount, cases[i].hits);
  }
  EXPECT_EQ(tinies[2]->Life, 9);
  EXPECT_TRUE(tinies[2]->Sprite->Fx_Get("ALPHAFADE")) << "it blinks";
  EXPECT_EQ(player->Score->Value() - score, 210);
  EXPECT_TRUE(Held(4).empty()) << "the item is never held";
}

TEST_F(Shockwave, TheChildrenOfAKilledBigBubbleAreSpared) {
  const EnemyDataPtr big = GrownBubble(EnemyBig, 612, 384, 0);
  big->Sprite->Fx_Clear("MOVE");
  Blow();
  EXPECT_FALSE(Live(big));
  const std::vector<EnemyDataPtr> left = TEnemy::EnemyList().Snapshot();
  ASSERT_EQ(left.size(), 2u);
  for (const EnemyDataPtr& child : left) {
    EXPECT_EQ(child->UID, EnemyMedium->UID);
    EXPECT_EQ(child->Life, 10);
    EXPECT_EQ(child->HitCount, 0);
  }
}

TEST_F(Shockwave, TheCreatureFlashesTheLayersShakeAndCloudsFlyOut) {
  Blow();
  const vexel::TSprite& creature = *player->Sprite;
  EXPECT_EQ(creature._RGB, (vexel::RGBColor{250, 97, 5}));
  EXPECT_FLOAT_EQ(creature._ScaleX, 2.5f);
  EXPECT_FLOAT_EQ(creature._ScaleY, 1.8f);
  EXPECT_TRUE(creature.Fx_Get("COLORFADE"));
  EXPECT_TRUE(creature.Fx_Get("SCALETO"));
  for (int layer = 1; layer <= 9; ++layer) {
    EXPECT_TRUE(vexel::GetLayer(layer)->Fx_Get("SHAKE")) << layer;
    EXPECT_TRUE(vexel::GetLayer(layer)->Fx_Get("OFFSETTO")) << layer;
  }
  EXPECT_FALSE(vexel::GetLayer(10)->Fx_Get("SHAKE"));
  int big = 0;
  for (int layer = 3; layer <= 5; ++layer)
    big += static_cast<int>(Showing(layer, "SHOCKWAVEBIGCLOUD").size());
  EXPECT_EQ(big, 20);
  EXPECT_FALSE(Showing(6, "SHOCKWAVEMINICLOUD").empty());
  Step(1);
  EXPECT_EQ(SoundPlays(ShockwaveSound), 1);
  PlayFor(1001);
  for (int layer = 3; layer <= 6; ++layer) {
    EXPECT_TRUE(Showing(layer, "SHOCKWAVEBIGCLOUD").empty());
    EXPECT_TRUE(Showing(layer, "SHOCKWAVEMINICLOUD").empty());
  }
}

}  // namespace
}  // namespace tavik::testing
