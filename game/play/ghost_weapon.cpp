/*
 * Implements the ghost weapon. Each start of the ghost item adds one ghost behind the last in the
 * chain. When the other channel 1 guns trigger, every ghost repeats their shots. Removing a ghost,
 * or ending the item, tears the chain down through the shared TGhostData record. New hooks
 * CreateGhost, RemoveAllGhosts and Remove into the item and weapon so the channel calls them.
 */
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "game/play/channel_data.h"
#include "game/play/egg_shockwave_ghost.h"
#include "game/play/ghost_data.h"
#include "game/play/layer_of.h"
#include "game/play/plain_guns.h"
#include "game/play/player.h"
#include "game/play/weapon_sounds.h"

namespace tavik {
namespace {

GhostDataPtr RecordOf(const ItemDataPtr& item) {
  // Lookup only: a null item, or one that never made a record, gives null.
  return item ? TGhostData::Find(item->UID) : nullptr;
}

// The ghost sprite's shoot animation, unless one is running.
void ShootAnimation(vexel::TSprite& ghost, int interval) {
  // The speed argument is 1000 / interval * 2, so a 250 ms interval gives 8.
  if (interval <= 0 || ghost.Fx_Get("ANIMATION")) return;
  ghost._Frame = 1;
  ghost.Fx_Animation("NORMAL", 1000.0f / static_cast<float>(interval) * 2, interval, 0);
}

}  // namespace

void TGhostWeapon::New() {
  Fill({"GHOST", CHANNEL, TItemData::kForever, &CheckPlayerShoot, 0, 0, 0, 0, 0, 0, 25000, true,
        nullptr});
  Item->FunctionStart = &CreateGhost;
  Item->FunctionEnd = &RemoveAllGhosts;
  Weapon->RemoveBullet = &Remove;
}

int TGhostWeapon::CheckPlayerShoot(TPlayer* player, TWeaponData& weapon) {
  if (!player || !weapon.MasterBullet) return 0;
  const GhostDataPtr record = RecordOf(weapon.MasterBullet->Item.Get());
  // Ghosts fire only while channel 1 is not paused and at least one ghost exists.
  if (!record || record->Ghosts->Size() == 0 || player->Channel(1)->Paused != 0) return 0;
  for (const ItemDataPtr& gun : player->Channel(1)->Items->Snapshot()) {
    if (gun->UID == Item->UID) continue;
    const WeaponDataPtr fired = gun->WeaponData;
    // Each other gun's own trigger decides; a firing gun shoots once from each live ghost sprite.
    // This check itself always returns 0, so the ghost weapon never fires on its own.
    if (!fired || !fired->ShootTrigger || fired->ShootTrigger(player, *fired) == 0) continue;
    for (const BulletPtr& ghost : record->Ghosts->Snapshot()) {
      if (!ghost->Sprite || ghost->Sprite->Removed() != 0) continue;
      fired->Shoot(player, ghost->Sprite);
      ShootAnimation(*ghost->Sprite, fired->ShootInterval);
    }
  }
  return 0;
}

int TGhostWeapon::Remove(TPlayer*, TBullet& ghost) {
  RemoveFX(ghost);
  PlaySlot(GhostDestroyedSound);
  const ItemDataPtr item = ghost.Item.Get();
  const GhostDataPtr record = RecordOf(item);
  // The item leaves its channel only when this was the last ghost, that is when record->Remove
  // returned 1.
  if (record && record->Remove(&ghost) == 1) TChannelData::RemoveItem(*item);
  return 0;
}

int TGhostWeapon::CreateGhost(TPlayer& player, const ItemDataPtr& item) {
  // The first start makes the record with the player's sprite as head of the chain; later starts
  // reuse it.
  const GhostDataPtr record = TGhostData::Get(item, player.Sprite);
  if (!record || !item->WeaponData) return 0;
  const vexel::EntityPtr anchor = record->LastGhost();
  const BulletPtr ghost = item->WeaponData->MasterBullet->Copy();
  ghost->Sprite = WeaponSprite(LayerOf(*player.Sprite), "GHOSTWALK");
  vexel::TSprite& sprite = *ghost->Sprite;
  sprite.GoFront();
  sprite.SetFrames(std::vector<std::string>{"GHOSTWALK", "GHOSTSHOOT1", "GHOSTSHOOT2"});
  const float r = anchor->Rot;
  // The ghost appears 90 units behind the anchor, which is the last ghost or the creature; with
  // Rot 0 the offset is (0, +90).
  sprite.Position(anchor->_X - 90 * static_cast<float>(vexel::CosDeg(r - 90)),
                  anchor->_Y - 90 * static_cast<float>(vexel::SinDeg(r - 90)));
  sprite.Rotation(anchor->_Angle);
  sprite.ImageRotation(r);
  sprite.Scale(2);
  sprite.Fx_ScaleTo(1, 1, 11, 11, 2000, 0);
  sprite.Fx_SmoothBlink(0.8f, 0.2f, 2000, -1, 0);
  // After adding, at most MAXGHOSTS ghosts remain.
  record->AddGhosts({ghost}, MAXGHOSTS);
  // Set again on every ghost, so the channel always shares the record's current list.
  player.Channel(CHANNEL)->Bullets = record->Ghosts;
  PlaySlot(GhostAppearSound);
  return 0;
}

int TGhostWeapon::RemoveAllGhosts(TPlayer&, const ItemDataPtr& item) {
  const GhostDataPtr record = RecordOf(item);
  if (!record) return 0;
  // Remove(nullptr) takes the record out of GhostDataList at once; its Ghosts list is still read
  // afterwards to fade every ghost.
  record->Remove(nullptr);
  for (const BulletPtr& ghost : record->Ghosts->Snapshot()) RemoveFX(*ghost);
  TChannelData::RemoveItem(*item);
  PlaySlot(GhostDestroyedSound);
  return 0;
}

int TGhostWeapon::RemoveFX(TBullet& ghost) {
  vexel::TSprite& sprite = *ghost.Sprite;
  sprite.Fx_Clear("FACEOBJECT");
  sprite.Fx_Clear("FOLLOWOBJECT");
  sprite.Fx_ScaleTo(0, 0, 0, 0, 200, 0);
  sprite.Fx_AlphaFade(0, 200, 0);
  sprite.Fx_AutoRemove(200);
  // The burst is drawn at the ghost's last position, on the ghost's own layer.
  BlueBurst(LayerOf(sprite), "GHOSTSPOTLIGHT", sprite._X, sprite._Y, true);
  return 0;
}

int TGhostWeapon::Count(const ItemDataPtr& item) {
  const GhostDataPtr record = RecordOf(item);
  return record ? record->Ghosts->Size() : 0;
}

}  // namespace tavik
