// The player's frame step: steering toward the ring, the firing pass, the
// animations and the knock-back's wall bounce.
#include <algorithm>

#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/wall_bounce.h"

namespace tavik {
namespace {

// Start value of the shortest-interval search. A result still equal to it means no weapon shot
// this frame, so UpdateMovement starts no shooting animation.
constexpr int kNoShot = 9999999;

}  // namespace

// The steps run in this order: score, pruning of items whose sprites are removed, default-weapon
// refill, channel updates, the pending skin change, then movement and the wall bounce. The skin
// change comes before UpdateMovement, so the firing pass and the frames already use the new skin
// in that frame.
void TPlayer::Update() {
  Score->Update();
  // Walks a snapshot because Remove changes ItemList during the walk.
  for (const ItemDataPtr& item : TItem::ItemList.Snapshot()) {
    if (item->Sprite && item->Sprite->Removed() != 0) TItem::ItemList.Remove(item);
  }
  // Whenever the default weapon's channel is found empty, a fresh copy of that weapon is eaten, so
  // the channel is refilled on that same frame.
  if (DefaultWeapon && Channel(DefaultWeapon->Channel)->Items->Empty()) {
    EatItem(DefaultWeapon->Copy());
  }
  for (const ChannelPtr& channel : ChannelIndex) channel->Update(*this);
  const int now = vexel::TGlobalTimer::CurrentTime;
  // SetSkin sets SkinRemoveTime to a nonzero value only while a removal show runs. The test is
  // strict, so a 500 ms show begun at 1000 ends on the first frame after 1500. The time is zeroed
  // before ChangeSkin, so the change runs once.
  if (SkinRemoveTime != 0 && now - SkinRemoveTimer > SkinRemoveTime) {
    SkinRemoveTime = 0;
    ChangeSkin();
  }
  UpdateMovement();
  // There is no bounce in a bonus round or a transition, once Life is below 0, or for a skin of
  // radius 0. Trunc turns a radius of 12.7 into 12.
  if (TGameWorld::GameMode(TGameWorld::BONUSROUND | TGameWorld::TRANSITION) == 0 &&
      Life->Value >= 0 && Skin->CollisionRadius != 0) {
    CheckWallBounce(*Sprite, vexel::Trunc(Skin->CollisionRadius));
  }
}

void TPlayer::UpdateMovement() {
  int walk = 0;
  // AnimPaused holds an end time. While it runs, the creature neither turns toward the ring nor
  // follows it, and walk stays 0. The first frame past that time clears it.
  if (AnimPaused != 0) {
    if (vexel::TGlobalTimer::CurrentTime > AnimPaused) AnimPaused = 0;
  } else {
    const int d = vexel::Trunc(Sprite->GetDistance(*Ring));
    Sprite->Fx_Clear("FACEOBJECT");
    // At 200 or more from the ring the creature turns at 5 and walks at rate 15. From 90 to 199 it
    // turns at 2 and walks at 10. Under 90 it stands (rate 0) and does not follow.
    if (d >= 200) {
      Sprite->Fx_FaceObject(Ring, 5, -1, 0);
      walk = 15;
    } else {
      Sprite->Fx_FaceObject(Ring, 2, -1, 0);
      walk = d >= 90 ? 10 : 0;
    }
    Sprite->Fx_Clear("FOLLOWOBJECT");
    if (d >= 90) {
      // The follow offset is d long in the direction Rot − 90 degrees: Rot 90 gives (d, 0).
      const double r = Sprite->Rot;
      Sprite->Fx_FollowObject(Ring, static_cast<float>(vexel::CosDeg(r - 90) * d),
                              static_cast<float>(vexel::SinDeg(r - 90) * d), 50, -1, 0);
    }
  }

  // Weapons fire only when the skin has active items. The rate 1000/k × frame count plays one
  // cycle of shooting frames in k ms: ShootInterval 99 with 4 frames gives k 100 and rate 40.
  const int shortest = Skin->ActiveItems.empty() ? kNoShot : FireWeapons();
  if (shortest != kNoShot && AnimPaused == 0) {
    const int k = shortest + 1;
    Sprite->_Frame = 0;
    ShowFrames(Skin->AnimShoot);
    Sprite->Fx_Clear("ANIMATION");
    Sprite->Fx_Animation("NORMAL", 1000.0f / static_cast<float>(k) * Sprite->_FrameCount, k, 0);
  }
  // Walking frames are set again when no animation remains, or when walk frames are already
  // showing, so the rate follows walk each frame.
  if (!Sprite->Fx_Get("ANIMATION") || ShowsFrames(Skin->AnimWalk)) {
    ShowFrames(Skin->AnimWalk);
    Sprite->Fx_Clear("ANIMATION");
    Sprite->Fx_Animation("NORMAL", static_cast<float>(walk), -1, 0);
  }
}

// In a bonus round only channel 0 is used, paused or not; otherwise every unpaused channel is.
// Items paused by a skin (PauseTimer set) and items without weapon data are passed over. A weapon
// counts only when both its trigger and its Shoot return nonzero, and the smallest ShootInterval
// among those is returned.
int TPlayer::FireWeapons() {
  int shortest = kNoShot;
  const bool bonusRound = TGameWorld::GameMode(TGameWorld::BONUSROUND) != 0;
  for (int i = 0; i < CHANNELS; ++i) {
    const TChannelData& channel = *ChannelIndex[i];
    if (bonusRound ? i != 0 : channel.Paused != 0) continue;
    const std::shared_ptr<TChannelData::ItemList> items = channel.Items;
    items->ForEach([&](const ItemDataPtr& item) {
      const WeaponDataPtr weapon = item->WeaponData;
      if (item->PauseTimer != 0 || !weapon) return;
      if (weapon->ShootTrigger(this, *weapon) != 0 && weapon->Shoot(this, Sprite) != 0) {
        shortest = std::min(shortest, weapon->ShootInterval);
      }
    });
  }
  return shortest;
}

// Returns 1 when ReflectAtWalls reports a bounce, otherwise 0.
int TPlayer::CheckWallBounce(vexel::TSprite& sprite, int radius) {
  return ReflectAtWalls(sprite, radius) ? 1 : 0;
}

}  // namespace tavik
