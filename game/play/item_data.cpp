/*
 * Gives an item its behaviour: the pick-up test against every player, the time-out of a held item,
 * copies that keep the kind's identity but get their own weapon record, and the choice of eat
 * sound. Dropped items live in TItem::ItemList and leave it through Remove.
 */
#include "game/play/item_data.h"

#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "game/play/bullet.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/uid.h"
#include "game/shell/rand_range.h"

namespace tavik {

TItemData::TItemData() : UID(NewUID()) {}

int TItemData::DummyCall(TPlayer&, const ItemDataPtr&) { return 0; }

void TItemData::Remove() {
  TItem::ItemList.Remove(this);
  if (!Sprite) return;
  // Clearing every effect first stops the drop's blink, drift and timed shrink, so only this 100
  // ms shrink runs before the removal.
  Sprite->Fx_Clear("ALL");
  Sprite->Fx_ScaleTo(0, 0, 0, 0, 100, 0);
  Sprite->Fx_AutoRemove(100);
}

int TItemData::Update() {
  if (!Sprite || Sprite->_Visible == 0 || Sprite->Removed() != 0) return 0;
  // Once the game has ended, its score is shown and reported: nothing more
  // is eaten.
  if (TGameWorld::GameMode(TGameWorld::ENDED) != 0) return 0;
  // shared_from_this needs the item to be owned by a shared_ptr already; EatItem gets that owning
  // pointer.
  const ItemDataPtr self = shared_from_this();
  TPlayer::PlayerList().ForEach([&](const PlayerPtr& player) {
    if (!player->Sprite || !player->Skin) return true;
    const int d = vexel::Trunc(Sprite->GetDistance(*player->Sprite));
    // With PickupMargin 22 and radius 30 the creature eats at a truncated distance under 52: 51.9
    // counts as 51 and is eaten, 52.5 counts as 52 and is not. Returning false ends the walk, so
    // at most one player eats it.
    if (static_cast<float>(d) >= static_cast<float>(PickupMargin) + player->Skin->CollisionRadius) {
      return true;
    }
    player->EatItem(self);
    return false;
  });
  return 0;
}

int TItemData::TimeOver() const {
  if (PauseTimer != 0 || Duration == kForever) return 0;
  // Eaten at 10000 with Duration 8000: at 18000 this still gives 0, at 18001 it gives 1.
  return vexel::TGlobalTimer::CurrentTime - ItemTimer > Duration ? 1 : 0;
}

ItemDataPtr TItemData::Copy() {
  auto copy = std::make_shared<TItemData>();
  // The constructor drew a fresh UID; the copy takes the kind's back.
  copy->UID = UID;
  copy->Set(*this);
  if (copy->WeaponData && copy->WeaponData->MasterBullet) {
    copy->WeaponData->MasterBullet->Item.Weak(copy);
  }
  return copy;
}

int TItemData::Set(const TItemData& src) {
  Label = src.Label;
  Channel = src.Channel;
  ShowLabel = src.ShowLabel;
  Duration = src.Duration;
  ImageSheet = src.ImageSheet;
  Points = src.Points;
  EatSound = src.EatSound;
  EatSoundSlot = src.EatSoundSlot;
  RandomEatSound = src.RandomEatSound;
  RandomEatFlags = src.RandomEatFlags;
  FunctionStart = src.FunctionStart;
  FunctionEnd = src.FunctionEnd;
  RemoveAll = src.RemoveAll;
  if (src.WeaponData) WeaponData = src.WeaponData->Copy();
  return 0;
}

int TItemData::SetEatSound(const vexel::SoundSource& source, float volume,
                           vexel::platform::AudioChannelPtr channel) {
  EatSound = vexel::CreateSound(source, volume, std::move(channel));
  return 0;
}

int TItemData::AddRandomEatSound(int odds, const vexel::SoundSource& source, float volume,
                                 vexel::platform::AudioChannelPtr channel) {
  RandomEatSound.push_back(vexel::CreateSound(source, volume, std::move(channel)));
  RandomEatFlags.push_back(odds);
  return 0;
}

int TItemData::PlayEatSound() {
  if (!RandomEatSound.empty()) {
    // i runs from 0 to size - 1; the chosen sound still needs its own 1-in-odds roll, else the
    // plain sound plays.
    const int i = RandRange(1, static_cast<int>(RandomEatFlags.size())) - 1;
    if (RandRange(1, RandomEatFlags[i]) == 1) {
      RandomEatSound[i]->Play(0);
      return 0;
    }
  }
  const std::shared_ptr<vexel::TAudio>& sound = EatSoundSlot ? *EatSoundSlot : EatSound;
  if (sound) sound->Play(0);
  return 0;
}

float TItemData::GetDistance(int a, int b) { return TBullet::GetDistance(a, b); }

}  // namespace tavik
