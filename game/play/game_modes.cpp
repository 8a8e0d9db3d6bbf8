// The game's special modes: toxic when a level's time runs out, the freeze
// of the enemies, and the pause of everything around the pause screen, the
// escape menu and the score entry.
#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"

namespace tavik {

namespace {

// Marker for an argument or colour that was not given; it is only compared as is, never used as a
// colour.
constexpr int kNotGiven = -987654016;
const vexel::RGBColor kWhite{255, 255, 255};

vexel::RGBColor FreezeTint() {
  // An unset FreezeColor tints white. Otherwise the packed value is unpacked as 0xRRGGBB, so
  // 0x336699 gives 51, 102 and 153.
  if (TGameWorld::FreezeColor == kNotGiven) return kWhite;
  const int c = TGameWorld::FreezeColor;
  return {(c >> 16) & 255, (c >> 8) & 255, c & 255};
}

void TintFrozen(vexel::tTHING& sprite, const vexel::RGBColor& tint) {
  // A tint already under way is resumed rather than restarted, so calling Freezing again, as
  // ResumeAll does, does not make the fade jump back.
  if (sprite.Fx_Get("COLORFADE2")) {
    sprite.Fx_Resume("COLORFADE2");
  } else {
    sprite.Fx_ColorFade2(tint, 500, 0);
  }
}

// The layers the pause holds; layer 10 (border and fader) runs on.
constexpr int kPausedLayers = 9;

}  // namespace

void TGameWorld::SetFreezeColor1(int r, int g, int b) {
  // With only r given, r is taken as an already packed colour, or as kNotGiven itself. With all
  // three given, each part is cut to its low 8 bits, so 300 becomes 44.
  if (g == kNotGiven && b == kNotGiven) {
    FreezeColor = r;
  } else {
    FreezeColor = (r & 255) * 65536 + (g & 255) * 256 + (b & 255);
  }
}

void TGameWorld::SetToxicAudio(const std::string& source, float volume) {
  ToxicAudio = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
}

void TGameWorld::SetToxicMusic(const std::string& source, float volume) {
  ToxicMusic = vexel::CreateMusic(source, volume);
  vexel::TLoader::ClearAll();
}

void TGameWorld::SetFreezeAudio(const std::string& source, float volume) {
  FreezeAudio = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
}

void TGameWorld::Toxic() {
  ActiveMode(TOXIC);
  // While frozen, the freeze tint wins over the toxic tint, and a fade already running is left
  // alone; UnFreeze fades to ToxicRGB later.
  if (Background && GameMode(FROZEN) == 0 && !Background->Fx_Get("COLORFADE")) {
    Background->Fx_ColorFade(CurrentWorld->ToxicRGB, 500, 0);
  }
  int delay = 0;
  // When toxic bubbles appear and the sound plays, the toxic music waits 2000 ms behind it;
  // otherwise it starts at once.
  if (TEnemy::SpawnToxicBubbles() != 0 && ToxicAudio) {
    ToxicAudio->Play(0);
    delay = 2000;
  }
  if (ToxicMusic) {
    if (CurrentWorld && CurrentWorld->WorldMusic) CurrentWorld->WorldMusic->Pause();
    ToxicMusic->Play(delay);
  }
}

void TGameWorld::UnToxic() {
  DisableMode(TOXIC);
  // Fades to white even while frozen; the END LEVEL state calls UnFreeze before this.
  if (Background) Background->Fx_ColorFade(kWhite, 500, 0);
  if (ToxicMusic) ToxicMusic->Pause();
}

void TGameWorld::Freeze(int duration) {
  ActiveMode(FROZEN);
  TEnemy::Pause("ALL");
  // Stored as an absolute engine time; ResumeAll moves it on by the length of any pause.
  FreezeEndTime = vexel::TGlobalTimer::CurrentTime + duration;
  Freezing();
  if (FreezeAudio) {
    // The same sound plays at normal rate here and at half rate in UnFreeze.
    if (FreezeAudio->Channel) FreezeAudio->Channel->SetRate(1.0f);
    FreezeAudio->Play(0);
  }
}

void TGameWorld::Freezing() {
  const auto tint = FreezeTint();
  for (const auto& enemy : TEnemy::EnemyList().Snapshot()) {
    if (!enemy->Sprite) continue;
    auto& sprite = *enemy->Sprite;
    // The enemy's own colour fade is dropped so it does not fight the freeze tint.
    sprite.Fx_Clear("COLORFADE");
    sprite.Fx_Pause("ALL");
    // Growing in, shrinking, fading and showing go on; everything else stands.
    for (const char* kind : {"SCALE", "SCALETO", "ALPHAFADE", "AUTOSHOW"}) sprite.Fx_Resume(kind);
    TintFrozen(sprite, tint);
  }
  for (const auto& item : TItem::ItemList.Snapshot()) {
    if (!item->Sprite) continue;
    auto& sprite = *item->Sprite;
    // Only items running a CUSTOM effect are stopped, and they keep their SCALE; other items keep
    // all their effects and only take the tint.
    if (sprite.Fx_Get("CUSTOM")) {
      sprite.Fx_Pause("ALL");
      sprite.Fx_Resume("SCALE");
    }
    TintFrozen(sprite, tint);
  }
  if (Background && !Background->Fx_Get("COLORFADE") && CurrentWorld &&
      Background->_RGB != CurrentWorld->FreezeRGB) {
    Background->Fx_ColorFade(CurrentWorld->FreezeRGB, 500, 0);
  }
}

void TGameWorld::UnFreeze(int withSound) {
  DisableMode(FROZEN);
  TEnemy::Resume("ALL");
  for (const auto& enemy : TEnemy::EnemyList().Snapshot()) {
    if (!enemy->Sprite) continue;
    enemy->Sprite->Fx_Resume("ALL");
    enemy->Sprite->Fx_ColorFade2(kWhite, 500, 0);
  }
  for (const auto& item : TItem::ItemList.Snapshot()) {
    if (!item->Sprite) continue;
    item->Sprite->Fx_Resume("ALL");
    item->Sprite->Fx_ColorFade2(kWhite, 500, 0);
  }
  if (Background) {
    if (GameMode(TOXIC) && CurrentWorld) {
      Background->Fx_ColorFade(CurrentWorld->ToxicRGB, 500, 0);
    } else {
      Background->Fx_ColorFade(kWhite, 500, 0);
    }
  }
  if (withSound != 0 && FreezeAudio) {
    if (FreezeAudio->Channel) FreezeAudio->Channel->SetRate(0.5f);
    FreezeAudio->Play(0);
  }
}

void TGameWorld::PauseAll() {
  // A second PauseAll while paused does nothing, so the first pause time is the one that counts.
  if (PauseTime != 0) return;
  PauseTime = vexel::TGlobalTimer::CurrentTime;
  for (int layer = 1; layer <= kPausedLayers; ++layer) vexel::GetLayer(layer)->Fx_Pause("ALL");
  vexel::TAudio::PauseAll();
}

void TGameWorld::ResumeAll() {
  if (PauseTime == 0) return;
  for (int layer = 1; layer <= kPausedLayers; ++layer) vexel::GetLayer(layer)->Fx_Resume("ALL");
  // The resume above let the frozen enemies and items go again.
  if (GameMode(FROZEN)) Freezing();
  // Paused at 10000 and resumed at 13000 gives a span of 3000; moving StartTime by 3000 leaves the
  // clock where it stood at the pause.
  const int span = vexel::TGlobalTimer::CurrentTime - PauseTime;
  PauseTime = 0;
  // The engine clock ran on through the pause; every stored time moves on
  // with it so that nothing ran out while the game stood still.
  TGameClock::StartTime += span;
  FreezeEndTime += span;
  // 0 means no pending state and must stay 0.
  if (NextStateTime != 0) NextStateTime += span;
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    player->SkinRemoveTimer += span;
    for (const ChannelPtr& channel : player->ChannelIndex) {
      channel->Items->ForEach([&](const ItemDataPtr& item) { item->ItemTimer += span; });
      channel->Bullets->ForEach([&](const BulletPtr& bullet) {
        // Timers at NOTIMELIMIT or above mean no limit and are left as they are.
        if (bullet->DurationTimer < NOTIMELIMIT) bullet->DurationTimer += span;
      });
    }
  }
  for (const auto& enemy : TEnemy::EnemyList().Snapshot()) {
    if (enemy->DurationTimer < NOTIMELIMIT) enemy->DurationTimer += span;
  }
  vexel::TAudio::ResumeAll();
}

}  // namespace tavik
