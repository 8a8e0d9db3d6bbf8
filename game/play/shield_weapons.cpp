// The shields' bullet making, looks, impact and removal. Both kinds share
// the same rules; they differ in frame, distance, speed and impact.
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "engine/images/sprite.h"
#include "game/play/channel_data.h"
#include "game/play/layer_of.h"
#include "game/play/player.h"
#include "game/play/shield_data.h"
#include "game/play/shields_trails.h"
#include "game/play/skin_values.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

using SetFunction = void (*)(TBullet& bullet, const vexel::EntityPtr& emitter);
using VanishFunction = void (*)(TBullet& bullet);

// Gets the kind's record, or makes one centred on the creature's sprite. It clears out the old
// shields, then makes three copies of the master bullet on the emitter's layer, shapes each one
// with set and adds it to the channel. Finally it hands the three to the record and spreads them
// round the circle.
int MakeShields(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter,
                int distance, int speed, int channel, SetFunction set, VanishFunction vanish) {
  const ItemDataPtr item = weapon.MasterBullet->Item.Get();
  const ShieldDataPtr group = TShieldData::Get(item, player->Sprite, speed);
  // A new shield item replaces the shields of an earlier one.
  while (group->Count() > 0) {
    vanish(*group->Bullets.front());
    group->Remove(0);
  }
  std::vector<BulletPtr> shields;
  for (int i = 0; i < 3; ++i) {
    const BulletPtr shield = weapon.MasterBullet->Copy();
    shield->Sprite = vexel::TSprite::New()->AttachToLayer(LayerOf(*emitter));
    set(*shield, emitter);
    player->Channel(channel)->AddBullet(shield, 0);
    shields.push_back(shield);
  }
  group->AddGroup(shields, distance, speed);
  group->OrderShields();
  return 0;
}

// The sprite gets the weapon sheet and a single named frame, then starts at scale 2 with a 2000 ms
// scale-to toward 1 after all effects are cleared.
void ShapeShield(TBullet& bullet, const char* frame) {
  vexel::TSprite& sprite = *bullet.Sprite;
  sprite.GoFront();
  sprite.SetImageSheet(WeaponSheet);
  sprite.SetFrames(std::vector<std::string>{frame});
  // Its snap to the target point places it from the next frame on.
  sprite.Position(-500, -500);
  sprite.Scale(2);
  sprite.Fx_Clear("ALL");
  sprite.Fx_ScaleTo(1, 1, 11, 11, 2000, 0);
}

// The scale, the fade and the auto-remove all take 500 ms, so the sprite is removed as both
// effects end.
void Vanish(TBullet& bullet) {
  vexel::TSprite& sprite = *bullet.Sprite;
  sprite.Fx_ScaleTo(0, 0, 0, 0, 500, 0);
  sprite.Fx_AlphaFade(0, 500, 0);
  sprite.Fx_AutoRemove(500);
}

// The bullet vanishes first in every case. If the record had one shield left, the item leaves its
// channel. Otherwise the rest are re-spaced: 3 shields become 2 at 180 degrees apart.
int EndShield(TBullet& bullet, VanishFunction vanish) {
  vanish(bullet);
  const ItemDataPtr item = bullet.Item.Get();
  if (!item) return 0;
  // No record: its shields are already gone.
  const ShieldDataPtr group = TShieldData::Get(item, nullptr, 0);
  if (!group) return 0;
  if (group->Remove(1) == 1) {
    TChannelData::RemoveItem(*item);
  } else {
    group->OrderShields();
  }
  return 0;
}

// Every shield vanishes, and Remove(1) on each returns 0, 0, then 1 for three shields, so the
// record leaves its list. The item is taken out of its channel even when no record exists.
int EndAllShields(const ItemDataPtr& item, VanishFunction vanish) {
  if (const ShieldDataPtr group = TShieldData::Get(item, nullptr, 0)) {
    // Remove shrinks the lists that this walks.
    const std::deque<BulletPtr> shields = group->Bullets;
    for (const BulletPtr& shield : shields) {
      vanish(*shield);
      group->Remove(1);
    }
  }
  TChannelData::RemoveItem(*item);
  return 0;
}

// Makes a new sprite on the shield's layer at the shield's current position. The caller sets its
// colour, scale and lifetime.
vexel::SpritePtr Flash(const TBullet& bullet, const char* frame) {
  const vexel::TSprite& shield = *bullet.Sprite;
  vexel::SpritePtr sprite = vexel::TSprite::New()->AttachToLayer(LayerOf(shield));
  sprite->SetImageSheet(WeaponSheet);
  sprite->SetFrames(std::vector<std::string>{frame});
  sprite->Blend(4);
  sprite->Position(shield._X, shield._Y);
  return sprite;
}

}  // namespace

// Both shield kinds use channel 6, so they share one channel.
int TYellowShieldWeapon::Create(TPlayer* player, TWeaponData& weapon,
                                const vexel::EntityPtr& emitter) {
  return MakeShields(player, weapon, emitter, 64, -250, CHANNEL, &Set, &RemoveFX);
}

void TYellowShieldWeapon::Set(TBullet& bullet, const vexel::EntityPtr&) {
  ShapeShield(bullet, "YELLOWSHIELDBULLET");
}

// The yellow spotlight starts at scale 2 and shrinks to 0.2 while fading over 200 ms. Each spark
// moves along angle c, 90 × i plus a random offset, with its image turned 90 degrees past that
// course, and is removed after 700 ms.
std::shared_ptr<vexel::TAudio> TYellowShieldWeapon::Impact(TPlayer*, TBullet& bullet) {
  const vexel::SpritePtr flash = Flash(bullet, "YELLOWSHIELDSPOTLIGHT");
  flash->RGB({255, 255, 0});
  flash->Fx_AutoRemove(200);
  flash->Scale(2);
  flash->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
  flash->Fx_AlphaFade(0.5f, 200, 0);
  for (int i = 0; i < 4; ++i) {
    const vexel::SpritePtr spark = Flash(bullet, "YELLOWSHIELDIMPACT");
    const int c = 90 * i + RandRange(90, 1);
    spark->ImageRotation(static_cast<float>(c + 90));
    spark->Fx_Move(100.0f * static_cast<float>(vexel::CosDeg(c)),
                   100.0f * static_cast<float>(vexel::SinDeg(c)), 0, -1, 0);
    spark->Scale(0.1f * static_cast<float>(RandRange(2, 3)));
    spark->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 700, 0);
    spark->Fx_AlphaFade(0.5f, 500, 200);
    spark->Fx_AutoRemove(700);
  }
  return ShieldRepulsionSound;
}

// Each kind routes to the shared helpers with its own RemoveFX.
int TYellowShieldWeapon::Remove(TPlayer*, TBullet& bullet) { return EndShield(bullet, &RemoveFX); }

int TYellowShieldWeapon::RemoveAll(TPlayer&, const ItemDataPtr& item) {
  return EndAllShields(item, &RemoveFX);
}

void TYellowShieldWeapon::RemoveFX(TBullet& bullet) { Vanish(bullet); }

// The dark kind uses a wider circle and slower turn: 128 units out, speed -150.
int TDarkShieldWeapon::Create(TPlayer* player, TWeaponData& weapon,
                              const vexel::EntityPtr& emitter) {
  return MakeShields(player, weapon, emitter, 128, -150, CHANNEL, &Set, &RemoveFX);
}

void TDarkShieldWeapon::Set(TBullet& bullet, const vexel::EntityPtr&) {
  ShapeShield(bullet, "DARKSHIELDBULLET");
}

int TDarkShieldWeapon::Remove(TPlayer*, TBullet& bullet) { return EndShield(bullet, &RemoveFX); }

int TDarkShieldWeapon::RemoveAll(TPlayer&, const ItemDataPtr& item) {
  return EndAllShields(item, &RemoveFX);
}

void TDarkShieldWeapon::RemoveFX(TBullet& bullet) { Vanish(bullet); }

}  // namespace tavik
