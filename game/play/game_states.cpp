// The steps of the game's state machine, one per state word.
#include <algorithm>

#include "engine/scene/global_timer.h"
#include "engine/images/image_sheet.h"
#include "engine/platform/input.h"
#include "engine/images/vexel_shape.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/program_values.h"
#include "game/shell/screen_fader.h"
#include "game/shell/settings.h"

namespace tavik {

namespace {

// Drops what the running world left behind: its background, its own content through ClearWorld,
// and any game-over music.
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
  // All audio is reset before the new world loads its own.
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
    if (const auto& ring = player->Ring) {
      ring->Remove();
      vexel::ThingList().PushBack(ring);
      ring->AttachToLayer(3);
      ring->Hide();
      // All effects are cleared so nothing from the last world carries on; the ring gets a fresh
      // endless rotation.
      ring->Fx_Clear("ALL");
      ring->Fx_Rotate(100, -1, 0);
      player->RingShow(1500, 2500);
    }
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
  // Clearing first makes AddTime start the count now with exactly the level's time, instead of
  // adding to what was left.
  TGameClock::ClearTime();
  TGameClock::AddTime(level.LevelTime);
  if (const auto& music = TGameWorld::CurrentWorld->WorldMusic) {
    // Volume 0 followed by a 1000 ms fade-in brings the music up from silence.
    music->Volume = 0;
    music->Play(0);
    music->FadeIn(1000, 0);
  }
  if (TGameWorld::LevelNumber == 1) TGameWorld::CurrentWorld->WorldStart();
  // This is the wait before START GAME: with now 20000 and LevelStart giving 3000, play begins at
  // 23500.
  return now + level.LevelStart(1000) + 500;
}

// The first player's score goes into the current table when it makes it,
// after the name entry (when a menu pass has made one). The online table
// counts only after a handshake. False when the player left the game from
// the entry.
bool EnterScore() {
  const auto player = TPlayer::PlayerList().First();
  // No player or no score counts as 0.
  const int score = player && player->Score ? player->Score->Value() : 0;
  std::shared_ptr<TScoreTable> table;
  // In online mode without a handshake no table is chosen, and the score is not entered.
  if (OnlineMode == 1) {
    if (HandshakeOk != 0) table = OnlineScoreTable;
  } else {
    table = LocalScoreTable;
  }
  if (!table || table->Check("", score) == 0) return true;
  // With no entry screen, the score goes in at once under the current UserName; -1 from the entry
  // means the player left.
  if (ActiveScoreEntry && ActiveScoreEntry->Run(0) == -1) return false;
  table->Add(UserName, score);
  return true;
}

void HideRings() {
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    if (player->Ring) player->RingHide(1000);
  }
}

}  // namespace

void TGameWorld::CreateOverlay() {
  auto overlay = vexel::VexelShape::LoadGradient(1024, 768, 0xFFFF80C0, 0xFFFFBBDD);
  overlay->Position(512, 384);
  overlay->AttachToLayer(5);
  overlay->Alpha(0);
  // The full-screen gradient on layer 5 fades up to alpha 0.8 over 1000 ms and is kept in
  // Overlays.
  overlay->Fx_AlphaFade(0.8f, 1000, 0);
  Overlays.push_back(overlay);
}

// Returns true from the branches that end the game, jump straight to another state, or wait on the
// score entry. Result is 1 after QUIT GAME and 2 after ESCAPE GAME, the values Game::Run passes
// on.
bool TGameWorld::RunState(int now, int& result) {
  result = 0;
  if (GameState == "START WORLD") {
    ClearPreviousWorld();
    if (!UseNextWorld()) {
      HideRings();
      CurrentWorld = nullptr;
      EndGame(0);
      GameState = "END GAME FINISHED";
      // 1 rather than 0, since TGameClock::Update and ResumeAll read 0 as play running.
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
    // An empty state with NextStateTime 0 is the running game.
    GameState = "";
    if (GameMode(BONUSROUND | TRANSITION)) DisableMode(BONUSROUND | TRANSITION);
    // Keys hit during the level intro are dropped.
    vexel::platform::FlushKeys();
    TEnemy::SpawnBubbles(*CurrentLevel, 0);
    NextStateTime = 0;
  } else if (GameState == "END LEVEL") {
    if (CurrentWorld->WorldMusic) CurrentWorld->WorldMusic->Pause();
    // After the last level of the last world, items are cleared and the bonus round and transition
    // modes switched on, which also stops M and P in Game::Run.
    if (LevelNumber == PlayableLevels() && WorldNumber == PlayableWorlds()) {
      TItem::RemoveAllItems();
      CurrentLevel = nullptr;
      ActiveMode(BONUSROUND | TRANSITION);
      GameState = "END WORLD";
      NextStateTime = 1;
      return true;
    }
    // No thaw sound here. UnFreeze comes before UnToxic, so the background ends on white.
    UnFreeze(0);
    UnToxic();
    if (CurrentLevel->LevelFinishSound) CurrentLevel->LevelFinishSound->Play(0);
    GameState = "START LEVEL";
    NextStateTime = now + CurrentLevel->LevelEnd() + 1000;
  } else if (GameState == "END WORLD") {
    HideRings();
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
      // The wait covers the world's end sequence of d ms plus the length CreateFadeIn returns.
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
    // The player may leave the game from the entry, which then asks for
    // "ESCAPE GAME" on the next frame.
    if (!EnterScore()) return true;
    if (GameOverMusic) GameOverMusic->FadeOut(1000, 0);
    GameState = "QUIT GAME";
    // The entry ran frames of its own: the wait counts from its end.
    NextStateTime = vexel::TGlobalTimer::CurrentTime + TScreenFader::CreateFadeIn("BLOCKY", 0, 500, 0);
  } else if (GameState == "ESCAPE GAME") {
    // Unlike QUIT GAME, this calls EndGame with 1 before everything is removed.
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
