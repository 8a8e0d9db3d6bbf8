/*
 * Implements the callbacks of the homing and spark guns, which New hooks into the item and weapon
 * data through Fill. Both guns copy the master bullet 35 units ahead of the emitter along its
 * heading and add the copy to their channel. The homing shot turns toward the target its
 * TTavikData record picks. A spark's removal bursts into rays copied from SparkRayTemplate, and
 * the first ray applies the spark bullet's damage and points directly to an enemy.
 */
#include "game/play/homing_spark_weapons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "engine/platform/random.h"
#include "game/play/enemy.h"
#include "game/play/enemy_data.h"
#include "game/play/layer_of.h"
#include "game/play/plain_guns.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/skin_values.h"
#include "game/play/tavik_data.h"
#include "game/shell/program_values.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

float Cos(double degrees) { return static_cast<float>(vexel::CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(vexel::SinDeg(degrees)); }

// A copy of the master bullet with a sprite of the frame 35 units ahead of
// the emitter; (dx, dy) is the emitter's heading.
BulletPtr ShotAhead(const TWeaponData& weapon, const vexel::EntityPtr& emitter, const char* frame,
                    float& dx, float& dy) {
  BulletPtr bullet = weapon.MasterBullet->Copy();
  bullet->Sprite = WeaponSprite(LayerOf(*emitter), frame);
  // Rot - 90 turns a rotation into a heading where 0 points up: Rot 0 gives (0, -1) and Rot 90
  // gives (1, 0).
  dx = Cos(emitter->Rot - 90);
  dy = Sin(emitter->Rot - 90);
  bullet->Sprite->Position(emitter->_X + 35.0f * dx, emitter->_Y + 35.0f * dy);
  return bullet;
}

vexel::SpritePtr AdditiveSprite(int layer, const char* frame, float x, float y) {
  const vexel::SpritePtr sprite = WeaponSprite(layer, frame);
  sprite->Blend(4);
  sprite->Position(x, y);
  return sprite;
}

// The first live enemy whose sprite shows, in list order.
EnemyDataPtr FirstVisibleEnemy() {
  EnemyDataPtr first;
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    // Hidden or removed sprites are passed over, and the first in list order wins, not the
    // nearest.
    if (!first && enemy->Sprite && enemy->Sprite->_Visible != 0 && !enemy->Sprite->Removed()) {
      first = enemy;
    }
  });
  return first;
}

// Ray 1's blow on the enemy: the spark's damage and points, a flash on it
// and an orange tint. Returns the angle and length from the origin to it.
void Strike(TPlayer* player, const vexel::TSprite& origin, TEnemyData& enemy, int& angle,
            int& length) {
  const vexel::SpritePtr target = enemy.Sprite;
  const float dx = target->_X - origin._X;
  const float dy = target->_Y - origin._Y;
  // Angle and length are truncated to ints: an enemy 30 to the right and 40 below gives length 50
  // and angle 53.
  angle = vexel::Trunc(vexel::ATan2Deg(dy, dx));
  length = vexel::Trunc(std::sqrt(dx * dx + dy * dy));
  const vexel::SpritePtr impact =
      AdditiveSprite(LayerOf(origin), "SPARKIMPACT", target->_X, target->_Y);
  impact->Fx_ScaleTo(0, 0, 0, 0, 50, 450);
  impact->Fx_AutoRemove(500);
  const TBullet& spark = *TSparkWeapon::Bullet;
  ++enemy.HitCount;
  enemy.Life -= spark.Damage;
  // Life below 1 kills with reason 16. A survivor moves to the end of the list, so the next
  // spark's FirstVisibleEnemy reaches other enemies first.
  if (enemy.Life < 1) {
    enemy.Kill(player, 16);
  } else {
    enemy.GoLast();
  }
  target->RGB({255, 128, 0});
  // Points need a player; with a null player the damage still lands.
  if (player) player->Score->AddScore(spark.Points);
}

}  // namespace

void TTavikWeapon::New() {
  Fill({"TAVIK", CHANNEL, 8000, &FireButtonDown, 150, 0, 2, 20, 7, 0, 4000, true, &ItemEatSound});
  Item->FunctionEnd = &RemoveData;
  Weapon->CreateBullet = &Create;
  Weapon->ImpactBullet = &Impact;
  Weapon->RemoveBullet = &Remove;
}

int TTavikWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  const TavikDataPtr record = TTavikData::Get(weapon.MasterBullet->Item.Get());
  float dx = 0;
  float dy = 0;
  const BulletPtr bullet = ShotAhead(weapon, emitter, "TAVIKBULLET", dx, dy);
  vexel::TSprite& sprite = *bullet->Sprite;
  sprite.Rotation(emitter->_Angle);
  sprite.ImageRotation(emitter->Rot);
  sprite.Fx_Scale(1, 1.5f, 1, 0.8f, 200, -1, 0);
  sprite.Fx_Move(300 * dx, 300 * dy, 2, -1, 0);
  const int k = vexel::Trunc(bullet->CollisionRadius);
  // The wrap zone is the 1024 by 768 field grown by the collision radius on every side, so a shot
  // wraps only once it is fully off screen; radius 10 gives a zone of 1044 by 788 from (-10, -10).
  sprite.Fx_WrapZone(-k, -k, 1024 + 2 * k, 768 + 2 * k, -1, 0);
  // The target first: a hidden one may take a draw of its own.
  const vexel::EntityPtr target = record->GetTarget();
  // A turn rate drawn from 3 to 5 spreads the shots that steer at the same target.
  const int rate = RandRange(3, 5);
  sprite.Fx_FaceObject(target, rate, -1, 400);
  player->Channel(CHANNEL)->AddBullet(bullet, 0);
  PlaySlot(TavikShotSound);
  return 0;
}

std::shared_ptr<vexel::TAudio> TTavikWeapon::Impact(TPlayer*, TBullet& bullet) {
  // The copy outlives the shot's removed sprite for its 200 ms stretch and fade.
  const vexel::EntityPtr copy = bullet.Sprite->Copy();
  copy->Fx_ScaleTo(2, 0.5f, 0, 0, 200, 0);
  copy->Fx_AlphaFade(0.2f, 200, 0);
  copy->Fx_AutoRemove(200);
  bullet.Sprite->Remove();
  return nullptr;
}

int TTavikWeapon::Remove(TPlayer*, TBullet& bullet) {
  bullet.Sprite->Fx_ScaleTo(0, 0, 0, 0, 200, 0);
  bullet.Sprite->Fx_AutoRemove(200);
  return 0;
}

int TTavikWeapon::RemoveData(TPlayer&, const ItemDataPtr& item) {
  if (!item) return 0;
  if (const TavikDataPtr record = TTavikData::Find(item->UID)) record->RemoveData();
  return 0;
}

void MakeSparkRayTemplate() {
  SparkRayTemplate = vexel::VexelTile::New();
  SparkRayTemplate->SetImageSheet(WeaponSheet);
  SparkRayTemplate->SetFrames(std::vector<std::string>{"SPARKTHUNDER"});
  SparkRayTemplate->Blend(4);
}

void TSparkWeapon::New() {
  Fill(
      {"SPARK", CHANNEL, 10000, &FireButtonDown, 500, 0, 11, 100, 0, 0, 2000, true, &ItemEatSound});
  Weapon->CreateBullet = &CreateSparkBullet;
  Weapon->RemoveBullet = &RemoveSparkBullet;
}

int TSparkWeapon::CreateSparkBullet(TPlayer* player, TWeaponData& weapon,
                                    const vexel::EntityPtr& emitter) {
  float dx = 0;
  float dy = 0;
  const BulletPtr bullet = ShotAhead(weapon, emitter, "SPARKBULLET", dx, dy);
  vexel::TSprite& sprite = *bullet->Sprite;
  sprite.Rotation(emitter->Rot);
  sprite.Scale(0.5f);
  sprite.Fx_ScaleTo(1, 1, 0, 0, 500, 0);
  sprite.Fx_Move(200 * dx, 200 * dy, 2, -1, 0);
  // The one draw of the game from the engine's own generator.
  const auto turn = static_cast<float>(vexel::platform::Rnd(-100, 100));
  // The random turn from -100 to 100 gives each spark a curve of its own.
  sprite.Fx_Rotate(turn, -1, 200);
  player->Channel(CHANNEL)->AddBullet(bullet, 0);
  PlaySlot(SparkShotSound);
  return 0;
}

int TSparkWeapon::RemoveSparkBullet(TPlayer* player, TBullet& bullet) {
  const vexel::TSprite& spark = *bullet.Sprite;
  // The flash goes on the player's layer when there is a player, otherwise on the spark's.
  const int layer = player ? LayerOf(*player->Sprite) : LayerOf(spark);
  const vexel::SpritePtr flash = AdditiveSprite(layer, "SPARKEXPLOSION", spark._X, spark._Y);
  flash->Fx_Scale(0.4f, 0.4f, 0.6f, 0.6f, 50, -1, 0);
  flash->Fx_AlphaFade(0, 400, 100);
  flash->Fx_AutoRemove(500);
  FX_SparkRay(player, spark);
  PlaySlot(SparkExplodeSound);
  return 0;
}

int TSparkWeapon::FX_SparkRay(TPlayer* player, const vexel::TSprite& origin) {
  // A missing template, or one whose _Visible is 0, is rebuilt before the rays copy it.
  if (!SparkRayTemplate || SparkRayTemplate->_Visible == 0) MakeSparkRayTemplate();
  int angle = RandRange(360, 1);
  for (int i = 1; i <= 4; ++i) {
    const auto ray = std::static_pointer_cast<vexel::VexelTile>(SparkRayTemplate->Copy());
    ray->AttachToLayer(LayerOf(origin));
    int length = 0;
    // side, either -1 or 1, mirrors the ray on both axes at random.
    const float side = RandRange(0, 1) != 0 ? -1.0f : 1.0f;
    ray->Fx_AlphaFade(0, RandRange(100, 1) + 500, 0);
    ray->Fx_AutoRemove(500);
    ray->Fx_Disturb(5, 10, 50, -1, 0);
    // Only ray 1 can strike. With no visible enemy it keeps the random angle, length 0 and its
    // unscaled size, and max then lifts the length to 1.
    if (i == 1) {
      if (const EnemyDataPtr enemy = FirstVisibleEnemy()) {
        ray->Scale(side * 0.1f * static_cast<float>(RandRange(3, 10)), side);
        Strike(player, origin, *enemy, angle, length);
      }
    } else {
      length = RandRange(50, 100);
      ray->Scale(side * 0.1f * static_cast<float>(RandRange(3, 5)), side);
    }
    length = std::max(1, length);
    ray->ToTile(64, static_cast<float>(length), 0);
    const float half = static_cast<float>(length) * 0.5f;
    // The centre sits half the length along the angle, so the ray spans from the origin to its
    // end: length 50 at angle 0 is placed 25 units to the right.
    ray->Position(origin._X + Cos(angle) * half, origin._Y + Sin(angle) * half);
    // angle - 90 undoes the Rot - 90 heading convention so the upright image lies along the ray.
    ray->ImageRotation(static_cast<float>(angle - 90));
    // Each later ray turns a further 50 to 130 degrees from the one before.
    angle += RandRange(50, 130);
  }
  return 0;
}

}  // namespace tavik
