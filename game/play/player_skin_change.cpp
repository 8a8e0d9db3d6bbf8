// The skin change: the request, which may wait for the old skin's removal
// show, and the change itself, which applies both skins' item rules.
#include "engine/scene/global_timer.h"
#include "game/play/player.h"

namespace tavik {
namespace {

bool SameKind(const ItemDataPtr& a, const ItemDataPtr& b) { return a && b && a->UID == b->UID; }

}  // namespace

void TPlayer::SetSkin(const std::string& label, const ItemDataPtr& item) {
  if (ItemRequestSkin) TChannelData::RemoveItem(*ItemRequestSkin);
  ItemRequestSkin = item;
  Sprite->Fx_Clear("ALL");
  NextSkin = TPlayerSkin::Find(label);
  if (!Skin) {
    ChangeSkin();
    return;
  }
  if (NextSkin->Label != Skin->Label) {
    SkinRemoveTime = Skin->RemoveSkin(*this);
    if (SkinRemoveTime == 0) {
      ChangeSkin();
      return;
    }
  }
  SkinRemoveTimer = vexel::TGlobalTimer::CurrentTime;
}

void TPlayer::ChangeSkin() {
  // A change that a channel's time-out has already completed leaves
  // nothing for the removal show's end to do.
  if (!NextSkin) return;
  const int now = vexel::TGlobalTimer::CurrentTime;
  const PlayerSkinPtr old = Skin;
  const PlayerSkinPtr next = NextSkin;
  if (old) {
    // Named references rather than a structured binding: the lambdas
    // capture them, which the fuzz build's clang (before 16) cannot do.
    for (const TPlayerSkin::OverridePair& pair : old->OverrideItems) {
      const ItemDataPtr& skinItem = pair[0];
      const ItemDataPtr& normalItem = pair[1];
      ForEachHeldItem([&](TChannelData& channel, const ItemDataPtr& held) {
        if (!SameKind(held, skinItem)) return;
        TChannelData::RemoveItem(*held);
        if (normalItem) channel.AddItem(normalItem);
      });
    }
  }
  for (const ItemDataPtr& kind : next->RemoveItems) {
    ForEachHeldItem([&](TChannelData&, const ItemDataPtr& held) {
      if (SameKind(held, kind)) held->RemoveAll(*this, held);
    });
  }
  ForEachHeldItem([&](TChannelData&, const ItemDataPtr& held) {
    if (held->PauseTimer == 0) return;
    held->ItemTimer += now - held->PauseTimer;
    held->PauseTimer = 0;
  });
  if (old) {
    if (ShowsFrames(old->AnimHit)) {
      ShowFrames(next->AnimHit);
    } else if (ShowsFrames(old->AnimWalk)) {
      ShowFrames(next->AnimWalk);
    } else if (ShowsFrames(old->AnimShoot)) {
      ShowFrames(next->AnimShoot);
    }
  }
  ItemRequestSkin = nullptr;
  Skin = next;
  NextSkin = nullptr;
  Skin->UseSkin(*this);
  // The frames stay: only the sheet they are drawn from changes.
  Sprite->ImageSheet = Skin->Sheet;
  for (const TPlayerSkin::OverridePair& pair : Skin->OverrideItems) {
    const ItemDataPtr& skinItem = pair[0];
    const ItemDataPtr& normalItem = pair[1];
    ForEachHeldItem([&](TChannelData& channel, const ItemDataPtr& held) {
      if (skinItem && SameKind(held, normalItem)) channel.AddItem(skinItem);
    });
  }
  for (const ItemDataPtr& kind : Skin->RemoveItems) {
    ForEachHeldItem([&](TChannelData&, const ItemDataPtr& held) {
      if (SameKind(held, kind)) TChannelData::RemoveItem(*held);
    });
  }
  for (const ItemDataPtr& kind : Skin->PauseItems) {
    ForEachHeldItem([&](TChannelData&, const ItemDataPtr& held) {
      if (SameKind(held, kind)) held->PauseTimer = now;
    });
  }
}

}  // namespace tavik
