/*
 * Keeps the process-wide player list and each player's plain lifecycle. New makes a player with
 * fresh channels, energy and score and appends it to the list. Initialize makes the ring, sprite,
 * energy and score, and Remove lets them go. The ring helpers switch between sitting on the mouse
 * (the "SNAPMOUSE" effect) and being placed by hand. UpdateAll steps every set-up player each
 * frame, and ShowFrames and ShowsFrames remember which skin frame array the creature shows so it
 * can be compared by identity.
 */
#include "game/play/player.h"

#include "engine/platform/input.h"
#include "engine/platform/numbers.h"
#include "game/play/bullet.h"
#include "game/play/uid.h"

namespace tavik {

// A function-local static is made on the first call and lives for the process, so every caller
// shares this one list.
vexel::OrderedList<TPlayer>& TPlayer::PlayerList() {
  static vexel::OrderedList<TPlayer> list;
  return list;
}

PlayerPtr TPlayer::New() {
  auto player = std::make_shared<TPlayer>();
  player->UID = NewUID();
  // Each of the ten slots gets its own channel object; the array starts out as null pointers,
  // which Channel(i)-> calls would dereference.
  for (ChannelPtr& channel : player->ChannelIndex) channel = std::make_shared<TChannelData>();
  player->Life = std::make_shared<TPlayerLife>();
  player->Score = std::make_shared<TPlayerScore>();
  PlayerList().PushBack(player);
  return player;
}

void TPlayer::Initialize() {
  Ring = vexel::Shape::Load("DOTRING", 35, 5, 10, {});
  // The new ring starts hidden and not following the mouse; the copy RingHide makes fades over 0
  // ms and removes itself at once.
  RingHide(0);
  Sprite = vexel::TSprite::New();
  Sprite->Hide();
  shownFrames_ = nullptr;
  Life = std::make_shared<TPlayerLife>();
  Score = std::make_shared<TPlayerScore>();
}

void TPlayer::Remove() {
  if (Ring) Ring->Remove();
  Ring = nullptr;
  if (Sprite) Sprite->Remove();
  Sprite = nullptr;
  shownFrames_ = nullptr;
  Skin = nullptr;
  ItemRequestSkin = nullptr;
  NextSkin = nullptr;
  SkinRemoveTime = 0;
  SkinRemoveTimer = 0;
  if (Life) Life->Remove();
  Life = nullptr;
  if (Score) Score->Remove();
  Score = nullptr;
}

// at() throws std::out_of_range for i outside 0..9 instead of reading past the array.
const ChannelPtr& TPlayer::Channel(int i) const { return ChannelIndex.at(i); }

void TPlayer::PauseChannel(int i) { Channel(i)->Pause(); }

void TPlayer::ResumeChannel(int i) { Channel(i)->Resume(); }

const std::shared_ptr<TChannelData::BulletList>& TPlayer::BulletsInChannel(int i) const {
  return Channel(i)->Bullets;
}

void TPlayer::RingShow(int duration, int delay) {
  // Alpha 0 first, so the fade starts from invisible; showing and the mouse snap start after the
  // same delay, so the ring appears and starts following together.
  Ring->Alpha(0);
  Ring->Fx_AlphaFade(0.5f, duration, delay);
  Ring->Fx_AutoShow(delay);
  RingControlEnable(delay);
}

void TPlayer::RingHide(int duration) {
  // The copy carries the fade-out so the ring itself can hide at once and be shown again; the copy
  // removes itself once the duration is over.
  const vexel::EntityPtr fading = Ring->Copy();
  fading->Fx_AlphaFade(0, duration, 0);
  fading->Fx_AutoRemove(duration);
  Ring->Hide();
  RingControlDisable();
}

void TPlayer::RingPosition(float x, float y) {
  // While the snap effect is on, the mouse is moved instead and the ring, which sits on the mouse,
  // follows it.
  if (Ring->Fx_Get("SNAPMOUSE")) {
    vexel::platform::MoveMouse(vexel::Trunc(x), vexel::Trunc(y));
  } else {
    Ring->Position(x, y);
  }
}

void TPlayer::RingControlEnable(int delay) { Ring->Fx_SnapMouse(0, 0, -1, delay); }

void TPlayer::RingControlDisable() { Ring->Fx_Clear("SNAPMOUSE"); }

void TPlayer::SetPosition(float x, float y) { Sprite->Position(x, y); }

void TPlayer::SetDefaultWeapon(const ItemDataPtr& item) { DefaultWeapon = item; }

// A player that has not been set up yet (no ring, creature or skin, as
// between its making and the attract set-up) takes no step.
void TPlayer::UpdateAll() {
  PlayerList().ForEach([](const PlayerPtr& player) {
    if (player->Ring && player->Sprite && player->Skin) player->Update();
  });
}

void TPlayer::RemoveAllBullets() {
  for (const ChannelPtr& channel : ChannelIndex) channel->RemoveAllBullets(*this);
}

float TPlayer::GetDistance(int a, int b) { return TBullet::GetDistance(a, b); }

void TPlayer::ShowFrames(const FrameArrayPtr& frames) {
  shownFrames_ = frames;
  Sprite->SetFrames(*frames);
}

bool TPlayer::ShowsFrames(const FrameArrayPtr& frames) const {
  // Both tests must hold: the same shared array was shown last, and the sprite's frames still
  // equal it, so frames set on the sprite elsewhere make this false.
  return shownFrames_ == frames && Sprite->ImageFrames == *frames;
}

}  // namespace tavik
