/*
 * Runs the single, type-level game machine. StartGame resets the players and the mode bits, then
 * schedules the first state step. Update runs the per-frame gameplay updates, the end of a freeze,
 * the level-end check and any pending state step. EndGame and RemoveAll take a finished game down.
 * UseNextWorld and UseNextLevel move WorldNumber and LevelNumber through Worlds, skipping its
 * empty slot 0. The Mode int changes only through ActiveMode and DisableMode and is read through
 * GameMode.
 */
#include "game/play/game_world.h"

#include <algorithm>

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/error.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/shields_trails.h"

namespace tavik {

namespace {

// A game left or finished in the berserk skin dropped the berserk item
// without its end action; the next one starts in the normal skin, at once,
// without the removal show or a change still pending.
void PutOnNormalSkin(TPlayer& player) {
  // Returns early with no skin or when the normal skin is already on; otherwise it zeroes the
  // removal time and the item request before ChangeSkin applies NextSkin.
  if (!player.Skin || player.Skin->Label == "TAVIK") return;
  player.SkinRemoveTime = 0;
  player.ItemRequestSkin = nullptr;
  player.NextSkin = TPlayerSkin::Find("TAVIK");
  player.ChangeSkin();
}

}  // namespace

void TGameWorld::New() {
  OSD = std::make_shared<TOSD>();
  OSD->Layer = 4;
  // Fades to alpha 0 in 0 ms, so the display stays hidden until a later fade brings it in.
  OSD->FadeOut(0, 0, 0);
}

const WorldPtr& TGameWorld::World(int i) {
  // Valid indices run from 1 to Worlds.size() - 1, because slot 0 is the empty placeholder; with
  // three worlds added, size is 4 and World(4) throws.
  if (i < 1 || i >= static_cast<int>(Worlds.size())) {
    throw vexel::Error(" [TGameWorld.World] No world " + std::to_string(i) + ".");
  }
  return Worlds[i];
}

void TGameWorld::AddWorld(const WorldPtr& world) { Worlds.push_back(world); }

void TGameWorld::SetGameOverMusic(const std::string& source, float volume) {
  vexel::DropAudio(GameOverMusic);
  GameOverMusic = vexel::CreateMusic(source, volume);
  vexel::TLoader::ClearAll();
}

// Returns 1 only when all the asked bits are set: GameMode(BONUSROUND | TRANSITION) is 0 while
// only BONUSROUND is on.
int TGameWorld::GameMode(int bits) { return (Mode & bits) == bits ? 1 : 0; }

void TGameWorld::ActiveMode(int bits) { Mode |= bits; }

// XOR with 0xFF gives the complement within the low eight bits, so DisableMode(RUNNING) ANDs with
// 239 and clears bit 16 while keeping the rest; any bit above 0xFF is cleared as well.
void TGameWorld::DisableMode(int bits) { Mode &= bits ^ 0xFF; }

// Size - 1 leaves out the empty slot 0; with eight worlds added (size 9) the count caps at
// MAXWORLDS, 6.
int TGameWorld::PlayableWorlds() { return std::min(static_cast<int>(Worlds.size()) - 1, MAXWORLDS); }

int TGameWorld::PlayableLevels() {
  return std::min(static_cast<int>(CurrentWorld->LevelIndex.size()) - 1, MAXLEVELS);
}

void TGameWorld::StartGame(int) {
  GameState = "START WORLD";
  OSD->FadeOut(0, 200, 0);
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    player->Life->Reset();
    player->Score->Reset();
    // Players without a sprite keep their reset life and score but skip the sprite, skin and trail
    // setup.
    if (!player->Sprite) continue;
    player->Sprite->Alpha(1);
    player->Sprite->Rotation(-90);
    PutOnNormalSkin(*player);
    // Every game starts with the normal trail: the kind's own item.
    player->EatItem(TTavikTrail::Item);
  }
  // Plain assignment, not ActiveMode, drops any TOXIC, FROZEN, ENDED or REMOVED bit left from the
  // last game.
  Mode = BONUSROUND | TRANSITION | RUNNING;
  WorldNumber = 0;
  LevelNumber = 0;
  // WorldNumber 0 makes the first UseNextWorld land on slot 1.
  CurrentWorld = nullptr;
  CurrentLevel = nullptr;
  Background = nullptr;
  // Every engine time passes 1, so Update runs the START WORLD step on the next frame.
  NextStateTime = 1;
}

void TGameWorld::EndGame(int escaped) {
  OSD->FadeOut(0, 200, 0);
  // With RUNNING off and ENDED on, Update stops calling FadeDisplay.
  DisableMode(RUNNING);
  ActiveMode(ENDED | TRANSITION | BONUSROUND);
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    if (player->Life) player->Life->Value = 0;
    if (player->Sprite) player->Sprite->Hide();
    if (!player->Ring) continue;
    player->Ring->Hide();
    player->RingControlDisable();
  }
  if (CurrentWorld && CurrentWorld->WorldMusic) CurrentWorld->WorldMusic->Pause();
  if (ToxicMusic) ToxicMusic->Pause();
  // Lives are zeroed and sprites and rings hidden for both endings; only escaped 0 starts the
  // game-over music, from volume 0 with a one-second fade in.
  if (escaped == 0 && GameOverMusic) {
    GameOverMusic->Volume = 0;
    GameOverMusic->Play(0);
    GameOverMusic->FadeIn(1000, 0);
  }
}

WorldPtr TGameWorld::UseNextWorld() {
  WorldNumber += 1;
  // With 7 worlds added, the cap of 6 makes the seventh call clear CurrentWorld and return null.
  if (WorldNumber > PlayableWorlds()) {
    CurrentWorld = nullptr;
    return nullptr;
  }
  CurrentWorld = Worlds[WorldNumber];
  LevelNumber = 0;
  return CurrentWorld;
}

LevelPtr TGameWorld::UseNextLevel(const WorldPtr& world) {
  const WorldPtr w = world ? world : CurrentWorld;
  if (!w) return nullptr;
  // Searches from the end down to slot 1 so that WorldNumber follows a world passed in; a world
  // not in Worlds leaves WorldNumber as it was.
  for (int slot = static_cast<int>(Worlds.size()) - 1; slot >= 1; --slot) {
    if (Worlds[slot] == w) {
      WorldNumber = slot;
      break;
    }
  }
  LevelNumber += 1;
  // Past the last playable level, all dropped items go and the bonus-round transition bits are
  // set; LevelNumber stays past the limit until UseNextWorld sets it back to 0.
  if (LevelNumber > std::min(static_cast<int>(w->LevelIndex.size()) - 1, MAXLEVELS)) {
    TItem::RemoveAllItems();
    CurrentLevel = nullptr;
    ActiveMode(BONUSROUND | TRANSITION);
    return nullptr;
  }
  CurrentLevel = w->LevelIndex[LevelNumber];
  return CurrentLevel;
}

int TGameWorld::LevelEnded() {
  // No result while no level is current or a step is already scheduled, so a level end is not
  // raised again while one is pending.
  if (!CurrentLevel || NextStateTime != 0) return 0;
  // EndWhen 0 ends when no enemy is left, 1 when the level clock reaches 0; any other value never
  // ends the level.
  switch (CurrentLevel->EndWhen) {
    case 0:
      return TEnemy::EnemyList().Empty() ? 1 : 0;
    case 1:
      return TGameClock::Seconds == 0 ? 1 : 0;
    default:
      return 0;
  }
}

int TGameWorld::Update() {
  TGameClock::Update();
  TItem::UpdateAll();
  TPlayer::UpdateAll();
  TEnemy::UpdateAll();
  const int now = vexel::TGlobalTimer::CurrentTime;
  // A freeze lasts until engine time passes FreezeEndTime, then ends with its sound; until then,
  // Freezing runs each frame.
  if (GameMode(FROZEN)) {
    if (now > FreezeEndTime) {
      UnFreeze(1);
    } else {
      Freezing();
    }
  }
  // rfind at position 0 tests whether GameState starts with END, so the check is skipped during
  // END LEVEL and the other end states.
  if (GameState.rfind("END", 0) != 0 && LevelEnded() == 1) {
    GameState = "END LEVEL";
    NextStateTime = 1;
  }
  // RunState may end the frame at once with its result; otherwise the display fade check still
  // runs.
  if (NextStateTime != 0 && now > NextStateTime) {
    int result = 0;
    if (RunState(now, result)) return result;
  }
  if (GameMode(ENDED) == 0 && GameMode(REMOVED) == 0) FadeDisplay();
  return 0;
}

void TGameWorld::FadeDisplay() {
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    if (!player->Sprite) continue;
    // A sprite at y 90 or below restores the display; one higher up dims it to 0.2 over 200 ms.
    // Testing Fade first starts each fade only once.
    if (OSD->Fade == 1 && player->Sprite->_Y >= 90) {
      OSD->FadeIn(200, 0);
    } else if (OSD->Fade == 0 && player->Sprite->_Y < 90) {
      OSD->FadeOut(0.2f, 200, 0);
    }
  }
}

void TGameWorld::RemoveAll() {
  // Overlays go first, and zeroing NextStateTime keeps any pending step from running on the
  // emptied field.
  for (const auto& entity : Overlays) entity->Remove();
  Overlays.clear();
  NextStateTime = 0;
  // ENDED is swapped for REMOVED, which also keeps FadeDisplay off.
  DisableMode(ENDED);
  ActiveMode(REMOVED);
  for (const auto& enemy : TEnemy::EnemyList().Snapshot()) enemy->Remove();
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    // Each channel clears its own items and bullets for its player before the remaining dropped
    // items lose their sprites and themselves.
    for (const ChannelPtr& channel : player->ChannelIndex) {
      channel->RemoveAllItems(*player);
      channel->RemoveAllBullets(*player);
    }
  }
  for (const auto& item : TItem::ItemList.Snapshot()) {
    if (item->Sprite) item->Sprite->Remove();
    item->Remove();
  }
  UnFreeze(0);
  UnToxic();
  if (Background) Background->Remove();
  Background = nullptr;
  if (CurrentWorld) CurrentWorld->ClearWorld();
  CurrentWorld = nullptr;
  if (GameOverMusic) GameOverMusic->Remove();
  GameOverMusic = nullptr;
  vexel::TAudio::FadeOutAll(0, 0);
  // Layers not in this list, including the display's layer 4, keep their entities.
  for (int layer : {1, 3, 5, 6, 7, 8}) vexel::GetLayer(layer)->RemoveAll();
}

}  // namespace tavik
