// The shock wave: taken at once, it hurts every live enemy (those nearer
// than 150 units badly), the children its kills add included, shakes the
// layers, flashes the creature and throws a ring of clouds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "game/play/enemy_kinds.h"
#include "game/play/player_score.h"
#include "tests/game/play/weapon_scene.h"

namespace tavik::testing {
namespace {

class Shockwave : public WeaponScene {
 protected:
  Shockwave() { PlaceCreature(512, 384); }

  void Blow() { player->EatItem(TShockwaveWeapon::Item->Copy()); }

  // Counts the deaths of the four bubble sizes while it lives (of the
  // bubbles made meanwhile, which copy their kind's death).
  struct CountDeaths {
    CountDeaths() {
      deaths = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        dies[i] = Kinds()[i]->Die;
        Kinds()[i]->Die = &Counted;
      }
    }
    ~CountDeaths() {
      for (std::size_t i = 0; i < 4; ++i) Kinds()[i]->Die = dies[i];
    }
    static std::vector<EnemyDataPtr> Kinds() { return {EnemyBig, EnemyMedium, EnemySmall, EnemyTiny}; }
    static EnemyArray Counted(TSpriteData& self, TPlayer* player, int flag) {
      ++deaths;
      for (std::size_t i = 0; i < 4; ++i) {
        if (static_cast<TEnemyData&>(self).UID == Kinds()[i]->UID) return dies[i](self, player, flag);
      }
      return {};
    }
    static inline int deaths = 0;
    static inline TSpriteData::DieFunction dies[4] = {};
  };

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

// The blow walks the live list as it grows: the two MEDIUMs that a killed
// BIG bubble leaves behind are struck in the same blow, and theirs, down to
// the TINYs: 1 + 2 + 4 + 8 kills at 100 points each.
TEST_F(Shockwave, OneBlowClearsAGrownBigBubblesWholeFamily) {
  const CountDeaths counting;
  const EnemyDataPtr big = GrownBubble(EnemyBig, 562, 384, 0);
  big->Sprite->Fx_Clear("MOVE");
  const int score = player->Score->Value();
  Blow();
  EXPECT_EQ(CountDeaths::deaths, 15);
  EXPECT_EQ(player->Score->Value() - score, 1500);
  EXPECT_TRUE(TEnemy::EnemyList().Empty()) << TEnemy::EnemyList().Size() << " bubbles left";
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
