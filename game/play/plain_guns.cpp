/*
 * Sets up the plain guns and their bullets. Each New fills a weapon item and hooks its callbacks;
 * each Create copies the master bullet, puts it 35 units ahead of the emitter growing to full
 * size, sets it moving, adds it to player channel 1's bullets and plays the gun's shot sound. The
 * blue gun also makes an impact flash and a burst on removal, and the rapid gun swaps its bullet
 * for a short flash on impact.
 */
#include "game/play/plain_guns.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "engine/images/sprite.h"
#include "game/play/game_loop.h"
#include "game/play/layer_of.h"
#include "game/play/player.h"
#include "game/play/skin_values.h"
#include "game/shell/program_values.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// Degree trigonometry narrowed to float for sprite coordinates.
float Cos(double degrees) { return static_cast<float>(vexel::CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(vexel::SinDeg(degrees)); }

// A copy of the master bullet growing in from scale 35 units ahead of the
// emitter, not yet moving. The copy belongs to the held item.
BulletPtr AimedBullet(const TWeaponData& weapon, const vexel::EntityPtr& emitter, const char* frame,
                      float scale, bool turned) {
  BulletPtr bullet = weapon.MasterBullet->Copy();
  bullet->Sprite = WeaponSprite(LayerOf(*emitter), frame);
  vexel::TSprite& sprite = *bullet->Sprite;
  // Only the blue bullet turns to the emitter's angle.
  if (turned) sprite.Rotation(emitter->_Angle);
  sprite.Scale(scale);
  sprite.Fx_ScaleTo(1, 1, 0, 0, 500, 0);
  const double r = emitter->Rot;
  // Rot - 90 turns heading 0 toward smaller y: Cos(-90) = 0 and Sin(-90) = -1 put the bullet at
  // (x, y - 35); Rot 90 puts it at (x + 35, y).
  sprite.Position(emitter->_X + 35.0f * Cos(r - 90), emitter->_Y + 35.0f * Sin(r - 90));
  return bullet;
}

// One bullet straight along the emitter's heading at the speed.
int StraightShot(TPlayer* player, const TWeaponData& weapon, const vexel::EntityPtr& emitter,
                 const char* frame, float scale, float speed, bool turned, const SoundSlot& sound) {
  const BulletPtr bullet = AimedBullet(weapon, emitter, frame, scale, turned);
  const double r = emitter->Rot;
  // The same direction times the speed: the simple bullet at Rot 0 moves by (0, -500).
  bullet->Sprite->Fx_Move(speed * Cos(r - 90), speed * Sin(r - 90), 0, -1, 0);
  player->Channel(1)->AddBullet(bullet, 0);
  PlaySlot(sound);
  return 0;
}

// A bullet from 35 units ahead of the emitter flying along the angle.
BulletPtr AngledBullet(const TWeaponData& weapon, const vexel::EntityPtr& emitter, const char* frame,
                       int angle) {
  BulletPtr bullet = AimedBullet(weapon, emitter, frame, 0.2f, false);
  // The angle is already absolute, so no 90 is taken off here.
  bullet->Sprite->Fx_Move(500.0f * Cos(angle), 500.0f * Sin(angle), 0, -1, 0);
  return bullet;
}

// One bullet per offset from the emitter's heading, one sound for all.
template <class Kind>
int Volley(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter,
           std::initializer_list<int> offsets, const SoundSlot& sound) {
  const float heading = emitter->Rot - 90;
  for (const int offset : offsets) {
    // Rot 90 with offsets {-5, 5} gives heading 0 and angles -5 and 5; the 4-way gun adds -15 and
    // 15.
    const int angle = vexel::Trunc(heading + static_cast<float>(offset));
    // Kind::CreateBullet picks the frame, so one template serves both spread guns.
    player->Channel(1)->AddBullet(Kind::CreateBullet(emitter, weapon, angle), 0);
  }
  PlaySlot(sound);
  return 0;
}

}  // namespace

vexel::SpritePtr WeaponSprite(int layer, const char* frame) {
  vexel::SpritePtr sprite = vexel::TSprite::New()->AttachToLayer(layer);
  sprite->SetImageSheet(WeaponSheet);
  sprite->SetFrames(std::vector<std::string>{frame});
  return sprite;
}

// The fire condition is the global FireButton value as it stands when asked.
int FireButtonDown(TPlayer*, TWeaponData&) { return FireButton; }

void TSimpleWeapon::New() {
  Fill({"SIMPLE", CHANNEL, TItemData::kForever, &FireButtonDown, 170, 0, 1, 10, 7, 0, 1500, true,
        &ItemEatSound});
  // The hooks are set after Fill, which provides Weapon.
  Weapon->CreateBullet = &Create;
}

int TSimpleWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  return StraightShot(player, weapon, emitter, "SIMPLEBULLET", 0.5f, 500, false, SimpleShotSound);
}

void TRapidWeapon::New() {
  Fill({"RAPID", CHANNEL, 8000, &FireButtonDown, 80, 0, 1, 10, 7, 0, 1500, true, &ItemEatSound});
  Weapon->CreateBullet = &Create;
  Weapon->ImpactBullet = &Impact;
}

int TRapidWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  return StraightShot(player, weapon, emitter, "RAPIDBULLET", 0.5f, 2000, false, RapidShotSound);
}

std::shared_ptr<vexel::TAudio> TRapidWeapon::Impact(TPlayer*, TBullet& bullet) {
  // The flash starts from a copy of the bullet's sprite; clearing every effect leaves only the
  // grow-and-vanish below, whatever the copy carried. Returning null gives no impact sound object,
  // where the blue gun returns its bounce sound.
  const auto flash = std::static_pointer_cast<vexel::TSprite>(bullet.Sprite->Copy());
  flash->SetFrames(std::vector<std::string>{"RAPIDIMPACT"});
  flash->Blend(4);
  flash->Scale(0.4f);
  flash->Fx_Clear("ALL");
  flash->Fx_ScaleTo(1, 1, 0, 0, 200, 0);
  flash->Fx_AutoRemove(200);
  bullet.Sprite->Remove();
  return nullptr;
}

void T2WayWeapon::New() {
  Fill({"2WAY", CHANNEL, 8000, &FireButtonDown, 120, 0, 1, 10, 7, 0, 1500, true, &ItemEatSound});
  Weapon->CreateBullet = &Create;
}

int T2WayWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  return Volley<T2WayWeapon>(player, weapon, emitter, {-5, 5}, TwoWayShotSound);
}

BulletPtr T2WayWeapon::CreateBullet(const vexel::EntityPtr& emitter, TWeaponData& weapon,
                                    int angle) {
  return AngledBullet(weapon, emitter, "2WAYBULLET", angle);
}

void T4WayWeapon::New() {
  Fill({"4WAY", CHANNEL, 7000, &FireButtonDown, 150, 0, 1, 10, 7, 0, 1500, true, &ItemEatSound});
  Weapon->CreateBullet = &Create;
}

int T4WayWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  return Volley<T4WayWeapon>(player, weapon, emitter, {-6, 6, -15, 15}, FourWayShotSound);
}

BulletPtr T4WayWeapon::CreateBullet(const vexel::EntityPtr& emitter, TWeaponData& weapon,
                                    int angle) {
  return AngledBullet(weapon, emitter, "4WAYBULLET", angle);
}

void TBouncingWeapon::New() {
  Fill({"BLUE", CHANNEL, 9000, &FireButtonDown, 150, 0, 1, 10, 7, TBullet::PIERCE | TBullet::BOUNCE,
        2000, true, &ItemEatSound});
  Weapon->CreateBullet = &Create;
  Weapon->ImpactBullet = &Impact;
  Weapon->RemoveBullet = &Remove;
}

int TBouncingWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  return StraightShot(player, weapon, emitter, "BLUEBULLET", 0.2f, 500, true, BlueShotSound);
}

std::shared_ptr<vexel::TAudio> TBouncingWeapon::Impact(TPlayer* player, TBullet& bullet) {
  const vexel::TSprite& shot = *bullet.Sprite;
  // The flash goes two layers above the player's creature and takes the shot's position and angle.
  const vexel::SpritePtr flash = WeaponSprite(LayerOf(*player->Sprite) + 2, "BLUEIMPACT");
  flash->Blend(4);
  flash->Position(shot._X, shot._Y);
  flash->ImageRotation(shot._Angle);
  flash->Scale(1);
  flash->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
  flash->Fx_AlphaFade(0.5f, 100, 100);
  flash->Fx_AutoRemove(200);
  return BlueBounceSound;
}

int TBouncingWeapon::Remove(TPlayer* player, TBullet& bullet) {
  vexel::TSprite& shot = *bullet.Sprite;
  // The position is read from the removed sprite, which the bullet still holds.
  shot.Remove();
  BlueBurst(LayerOf(*player->Sprite), "BLUESPOTLIGHT", shot._X, shot._Y, false);
  return 0;
}

void BlueBurst(int layer, const char* frame, float x, float y, bool sparksInFront) {
  const vexel::SpritePtr flash = WeaponSprite(layer, frame);
  flash->Blend(4);
  flash->Position(x, y);
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    // sum accumulates, so each spark's direction is the running total of the random steps.
    sum += RandRange(360, 1);
    const auto spark = std::static_pointer_cast<vexel::TSprite>(flash->Copy());
    if (sparksInFront) spark->GoFront();
    // RandRange(2, 3) gives a scale of 0.2 or 0.3.
    spark->Scale(0.1f * static_cast<float>(RandRange(2, 3)));
    spark->Fx_Move(40.0f * Cos(sum), 40.0f * Sin(sum), 0, -1, 0);
    spark->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 700, 0);
    spark->Fx_AlphaFade(0.5f, 200, 500);
    spark->Fx_AutoRemove(700);
  }
  // The central flash shrinks from 2 to 0.2 and fades to half alpha over 200 ms and is removed
  // then; the sparks last 700 ms.
  flash->Scale(2);
  flash->Color(0, 0, 255);
  flash->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
  flash->Fx_AlphaFade(0.5f, 200, 0);
  flash->Fx_AutoRemove(200);
}

}  // namespace tavik
