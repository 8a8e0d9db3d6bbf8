/*
 * Carries out the shockwave item through its start function. It shakes layers 1 to 9, tints and
 * squashes the creature, throws a ring of clouds, strikes every enemy that has a sprite and plays
 * the shockwave sound. Blow applies damage, score and blink to one enemy, near or far depending on
 * whether it lies within 150 units of the creature.
 */
#include <cmath>

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "game/play/egg_shockwave_ghost.h"
#include "game/play/enemy.h"
#include "game/play/enemy_data.h"
#include "game/play/layer_of.h"
#include "game/play/plain_guns.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/weapon_sounds.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// Float wrappers keep the cloud maths in float.
float Cos(double degrees) { return static_cast<float>(vexel::CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(vexel::SinDeg(degrees)); }

// The blow on one enemy: near ones take 11 and are split fast, far ones 1.
void Blow(TPlayer& player, TEnemyData& enemy, bool near) {
  // A near enemy with Life 5 drops to -6 and is killed with mode 16, for 100 points. A far enemy
  // with Life 5 drops to 4 and survives, for 10 points. The score is added whether or not the blow
  // kills.
  const int damage = near ? 11 : 1;
  enemy.HitCount += damage;
  enemy.Life -= damage;
  if (enemy.Life < 1) enemy.Kill(&player, near ? 16 : 0);
  player.Score->AddScore(near ? 100 : 10);
  TEnemyData::FX_EnemyBlink(*enemy.Sprite, 0.2f, 1, 200, 0);
}

}  // namespace

void TShockwaveWeapon::New() {
  FillWeaponKind({"SHOCKWAVE", CHANNEL, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, true, nullptr}, Item,
                 nullptr, nullptr);
  Item->FunctionStart = &CreateShockwave;
}

int TShockwaveWeapon::CreateShockwave(TPlayer& player, const ItemDataPtr&) {
  // Each layer's running shake and offset effects are cleared, so the new ones replace them. The
  // offset eases back to 0 over 500 ms.
  for (int number = 1; number <= 9; ++number) {
    const vexel::LayerPtr layer = vexel::GetLayer(number);
    layer->Fx_Clear("SHAKE");
    layer->Fx_Clear("OFFSETTO");
    layer->Fx_Shake(100, 300, 500, 0);
    layer->Fx_OffsetTo(0, 0, 500, 0);
  }
  vexel::TSprite& creature = *player.Sprite;
  // The creature is tinted orange and fades back toward white, and is squashed to 2.5 × 1.8 before
  // scaling back to 1 over 200 ms.
  creature.RGB({250, 97, 5});
  creature.Fx_Clear("COLORFADE");
  creature.Fx_ColorFade({255, 255, 255}, 100, 100);
  creature.Scale(2.5f, 1.8f);
  creature.Fx_Clear("SCALETO");
  creature.Fx_ScaleTo(1, 1, 0, 0, 200, 0);
  CreateClouds(player);
  // The walk also strikes the children that its kills append, so one blow
  // near a bubble clears its whole family.
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    if (!enemy->Sprite) return;
    const float dx = enemy->Sprite->_X - creature._X;
    const float dy = enemy->Sprite->_Y - creature._Y;
    // The distance must be under 150 for a near blow: dx 90 and dy 120 give exactly 150, which is
    // a far blow.
    Blow(player, *enemy, std::sqrt(dx * dx + dy * dy) < 150);
  });
  PlaySlot(ShockwaveSound);
  return 0;
}

int TShockwaveWeapon::CreateClouds(TPlayer& player) {
  const vexel::TSprite& creature = *player.Sprite;
  const int layer = LayerOf(creature);
  // The 20 angles step by 18 degrees, from 18 to 360. Each big cloud starts 150 out, drifts
  // outward along its angle at a random layer offset, and grows from 0.1t to 0.1(t+3) within the
  // second before it removes itself.
  for (int i = 1; i <= 20; ++i) {
    const float a = 18.0f * static_cast<float>(i);
    const float c = Cos(a);
    const float s = Sin(a);
    const vexel::SpritePtr big = WeaponSprite(layer + RandRange(1, 3), "SHOCKWAVEBIGCLOUD");
    big->Position(creature._X + 150 * c, creature._Y + 150 * s);
    big->Fx_Move(80 * c, 80 * s, 0, 1000, RandRange(100, 1));
    const auto t = static_cast<float>(RandRange(5, 7));
    big->Scale(0.1f * t);
    big->Fx_ScaleTo(0.1f * (t + 3), 0.1f * (t + 3), 5, 5, 1000, 0);
    big->Fx_AlphaFade(0, 100, 900);
    big->Fx_AutoRemove(1000);
    // A zero from RandRange(0, 3) leaves this angle with only its big cloud.
    if (RandRange(0, 3) == 0) continue;
    const vexel::SpritePtr mini = WeaponSprite(layer + 4, "SHOCKWAVEMINICLOUD");
    mini->Fx_AutoRemove(1000);
    int size = 0;
    int distance = 100;
    // A mini cloud is either small and placed closer in, at 100 minus a random amount, or of size
    // up to RandRange(1, 12) at 100 units. The scale is 0.1 per size step, so size 4 gives 0.4.
    if (RandRange(1, 2) == 1) {
      size = RandRange(1, 5);
      distance = 100 - RandRange(60, 1);
    } else {
      size = RandRange(1, 12);
    }
    const auto d = static_cast<float>(distance);
    mini->Position(creature._X + d * c, creature._Y + d * s);
    mini->Fx_Move(80 * c, 80 * s, 0, 1000, RandRange(100, 1));
    mini->Scale(0.1f * static_cast<float>(size), 0.1f * static_cast<float>(size));
    mini->Fx_ScaleTo(0, 0, 1, 1, 500, 500);
  }
  return 0;
}

}  // namespace tavik
