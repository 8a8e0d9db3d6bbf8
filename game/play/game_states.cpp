// The steps of the game's state machine, one per state word.
#include <algorithm>

#include "engine/image_sheet.h"
#include "engine/platform/input.h"
#include "engine/vexel_shape.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/shell/screen_fader.h"

namespace tavik {

namespace {

void ClearPreviousWorld() {
  if (TGameWorld::Background) TGameWorld::Background->Remove();
  TGameWorld::Background = nullptr;
  if (TGameWorld::CurrentWorld) TGameWorld::CurrentWorld->ClearWorld();
  TGameWorld::CurrentWorld = nullptr;
  if (TGameWorld::GameOverMusic) TGameWorld::GameOverMusic->Remove();
  TGameWorld::GameOverMusic = nullptr;
}

// The new world's background ripples in layer 1 and shows once the block
// fade has uncovered the screen; the creature comes back on top of it.
void OpenWorld() {
  vexel::TAudio::ResetAll();
  auto& world = *TGameWorld::CurrentWorld;
  world.InitializeWorld();
  if (world.WorldBackground) {
    auto& background = TGameWorld::Background;
    background = world.WorldBackground;
    background->AttachToLayer(1);
    background->Fx_Ripple(10, 1.5f, 0.3f, -1, 0);
    if (background->ImageSheet) background->ImageSheet->SetReady();
    background->Hide();
    background->Fx_AutoShow(2000);
  }
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    if (!player->Sprite) continue;
    auto& sprite = *player->Sprite;
    sprite.Remove();
    vexel::ThingList().PushBack(player->Sprite);
    sprite.AttachToLayer(2);
    sprite.Hide();
    sprite.Fx_Clear("ALL");
    sprite.Fx_AutoShow(2500);
  }
  TScreenFader::CreateFadeOut("BLOCKY", 2000, 500);
}

int StartLevel(int now) {
  auto& level = *TGameWorld::CurrentLevel;
  TGameClock::ClearTime();
  TGameClock::AddTime(level.LevelTime);
  if (const auto& music = TGameWorld::CurrentWorld->WorldMusic) {
    music->Volume = 0;
    music->Play(0);
    music->FadeIn(1000, 0);
  }
  if (TGameWorld::LevelNumber == 1) TGameWorld::CurrentWorld->WorldStart();
  return now + level.LevelStart(1000) + 500;
}

}  // namespace

void TGameWorld::CreateOverlay() {
  auto overlay = vexel::VexelShape::LoadGradient(1024, 768, 0xFFFF80C0, 0xFFFFBBDD);
  overlay->Position(512, 384);
  overlay->AttachToLayer(5);
  overlay->Alpha(0);
  overlay->Fx_AlphaFade(0.8f, 1000, 0);
  Overlays.push_back(overlay);
}

bool TGameWorld::RunState(int now, int& result) {
  result = 0;
  if (GameState == "START WORLD") {
    ClearPreviousWorld();
    if (!UseNextWorld()) {
      CurrentWorld = nullptr;
      EndGame(0);
      GameState = "END GAME FINISHED";
      NextStateTime = 1;
      return true;
    }
    OpenWorld();
    GameState = "START LEVEL";
    NextStateTime = now + 2500;
  } else if (GameState == "START LEVEL") {
    if (!UseNextLevel(nullptr)) {
      GameState = "END WORLD";
      return true;
    }
    GameState = "START GAME";
    NextStateTime = StartLevel(now);
  } else if (GameState == "START GAME") {
    GameState = "";
    if (GameMode(BONUSROUND | TRANSITION)) DisableMode(BONUSROUND | TRANSITION);
    vexel::platform::FlushKeys();
    TEnemy::SpawnBubbles(*CurrentLevel, 0);
    NextStateTime = 0;
  } else if (GameState == "END LEVEL") {
    if (CurrentWorld->WorldMusic) CurrentWorld->WorldMusic->Pause();
    if (LevelNumber == PlayableLevels() && WorldNumber == PlayableWorlds()) {
      TItem::RemoveAllItems();
      CurrentLevel = nullptr;
      ActiveMode(BONUSROUND | TRANSITION);
      GameState = "END WORLD";
      NextStateTime = 1;
      return true;
    }
    UnFreeze(0);
    UnToxic();
    if (CurrentLevel->LevelFinishSound) CurrentLevel->LevelFinishSound->Play(0);
    GameState = "START LEVEL";
    NextStateTime = now + CurrentLevel->LevelEnd() + 1000;
  } else if (GameState == "END WORLD") {
    if (WorldNumber == PlayableWorlds()) {
      CurrentWorld = nullptr;
      EndGame(0);
      GameState = "END GAME FINISHED";
      NextStateTime = 1;
    } else {
      const int d = CurrentWorld->WorldEnd();
      for (const auto& player : TPlayer::PlayerList().Snapshot()) {
        if (player->Sprite) player->Sprite->Fx_AutoHide(d);
      }
      GameState = "START WORLD";
      NextStateTime = now + d + TScreenFader::CreateFadeIn("BLOCKY", d, 1000, 0);
    }
  } else if (GameState == "END GAME FINISHED") {
    LevelNumber += 1;
    ReportGame();
    for (const auto& player : TPlayer::PlayerList().Snapshot()) {
      if (player->Sprite) player->Sprite->Fx_AlphaFade(0, 1000, 0);
    }
    CreateOverlay();
    const int d = GameFinishedDisplay();
    GameState = "SAVE SCORE AND NAME";
    NextStateTime = now + d + 300;
  } else if (GameState == "END GAME OVER") {
    ReportGame();
    CreateOverlay();
    const int d = GameOverDisplay();
    GameState = "SAVE SCORE AND NAME";
    NextStateTime = now + std::max(NextStateTime, d) + 300;
  } else if (GameState == "SAVE SCORE AND NAME") {
    if (GameOverMusic) GameOverMusic->FadeOut(1000, 0);
    GameState = "QUIT GAME";
    NextStateTime = now + TScreenFader::CreateFadeIn("BLOCKY", 0, 500, 0);
  } else if (GameState == "ESCAPE GAME") {
    EndGame(1);
    RemoveAll();
    result = 2;
    return true;
  } else if (GameState == "QUIT GAME") {
    RemoveAll();
    result = 1;
    return true;
  }
  return false;
}

}  // namespace tavik
