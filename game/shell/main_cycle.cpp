/*
 * Runs the game's outer cycle on shared globals. PrepareCycle fills the item, world, weapon and
 * enemy statics with sounds and a sheet, and ReleaseCycle drops the same set again. RunMenuPass
 * builds fresh main, escape and score-entry menus on every pass and clears them afterwards. A game
 * is played only when the main menu returns 2. The order inside PrepareCycle matters, because
 * DressEnemyKinds hands out EnemyBonusSheet and BubbleHitSound, so both must be loaded first.
 */
#include "game/shell/main_cycle.h"

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/platform/input.h"
#include "engine/text/text.h"
#include "game/play/bubble_behaviour.h"
#include "game/play/enemy_bonus_frames.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_clock.h"
#include "game/play/game_loop.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/item_kinds.h"
#include "game/play/plain_guns.h"
#include "game/play/player.h"
#include "game/play/weapon_sounds.h"
#include "game/shell/active_menus.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/intro.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/score_table.h"
#include "game/shell/settings.h"
#include "online/score_service.h"

namespace tavik {
namespace {

// For example, "freeze.ogg" becomes ResourcePrefix + "media\game\audio\freeze.ogg", with backslash
// separators.
std::string GameAudio(const char* file) { return ResourcePrefix + "media\\game\\audio\\" + file; }

std::shared_ptr<vexel::TAudio> LoadSound(const char* file, float volume) {
  auto sound = vexel::CreateSound(GameAudio(file), volume);
  // ClearAll follows each single load, as it also does after the sheet in LoadEnemyBonusSheet.
  vexel::TLoader::ClearAll();
  return sound;
}

void SetUpPlayer() {
  GamePlayer->Initialize();
  GamePlayer->SetDefaultWeapon(TSimpleWeapon::Item);
  GamePlayer->Life->SetPosition(35, 32, 2);
  GamePlayer->SetSkin("TAVIK", nullptr);
  GamePlayer->Score->SetFont(GameFont);
  // The score's text shares GameFont, so every text in it gets these.
  const vexel::FontPtr& font = GamePlayer->Score->Text->Font;
  std::vector<int> widths{18, 35};
  font->SetFixedWidth(widths);
  font->SetShadowDistance(2);
  GamePlayer->Score->SetScoreStep(10);
  GamePlayer->Score->SetPosition(1008, 40, 12);
}

// The mid handle is set before the frames are cut, and SetReady comes last. LogoSheet is also
// marked ready here.
void LoadEnemyBonusSheet() {
  EnemyBonusSheet = vexel::LoadImageSheet(
      "ENEMYBONUSSHEET", ResourcePrefix + "media\\game\\image\\enemy_bonus.png", 2, 1);
  vexel::TLoader::ClearAll();
  EnemyBonusSheet->SetMidHandle();
  CutEnemyBonusFrames(*EnemyBonusSheet);
  EnemyBonusSheet->SetReady();
  LogoSheet->SetReady();
}

// The sheet goes to nine kinds but the hit sound to only seven: EnemyDadoz and EnemyDadozBullet
// get no HitSound here.
void DressEnemyKinds() {
  for (const EnemyDataPtr& kind : {EnemyTiny, EnemySmall, EnemyMedium, EnemyBig, EnemyToxic,
                                   EnemyDadoz, EnemyDadozBullet, EnemyDadozToxic, EnemyToxic2}) {
    kind->ImageSheet = EnemyBonusSheet;
  }
  for (const EnemyDataPtr& kind :
       {EnemyTiny, EnemySmall, EnemyMedium, EnemyBig, EnemyDadozToxic, EnemyToxic, EnemyToxic2}) {
    kind->HitSound = BubbleHitSound;
  }
  DressItemKinds();
}

// Remove is called only on the menus that exist, and both pointers are cleared either way.
// RunMenuPass clears ActiveMainMenu itself.
void RemoveMenus() {
  if (ActiveEscapeMenu) ActiveEscapeMenu->Remove();
  if (ActiveScoreEntry) ActiveScoreEntry->Remove();
  ActiveEscapeMenu = nullptr;
  ActiveScoreEntry = nullptr;
}

void PlayGame() {
  // The handshake runs only in online mode and stores 1 or 0. In any other mode HandshakeOk keeps
  // its earlier value.
  if (OnlineMode == 1) HandshakeOk = online::ScoreHandshake() ? 1 : 0;
  // The game clock lives only for the duration of Game::Run.
  TGameClock::Initialize();
  vexel::TGlobalTimer::ResetTiming();
  Game::Run();
  TGameClock::Remove();
}

}  // namespace

void PlayIntro() {
  TIntro intro;
  intro.Run();
}

void PrepareCycle() {
  SetUpPlayer();
  TItem::ItemLifeTime = 8000;
  TItem::AppearSound = LoadSound("bonus_appears.ogg", 0.7f);

  TGameWorld::SetFreezeColor1(166, 210, 255);
  TGameWorld::SetFreezeAudio(GameAudio("freeze.ogg"), 0.2f);
  TGameWorld::SetToxicAudio(GameAudio("ohno_toxicbubbles.ogg"), 0.5f);
  TGameWorld::SetToxicMusic(GameAudio("toxic_round.ogg"), 0.1f);

  ButtonSound = LoadSound("button.ogg", 0.7f);
  LoadEnemyBonusSheet();
  BubbleHitSound = LoadSound("bubble_hit.ogg", 0.5f);
  DressEnemyKinds();

  BubbleExplodeSound = LoadSound("bubble_explode.ogg", 0.7f);
  ToxicExplodeSound = LoadSound("toxic_explode.ogg", 0.4f);
  LoadWeaponSounds();

  // This is paired with ShowMouse in ReleaseCycle under the same test of WindowedMode.
  if (vexel::WindowedMode != 0) vexel::platform::HideMouse();
}

int RunMenuPass() {
  ActiveMainMenu = std::make_shared<MainMenu>();
  ActiveEscapeMenu = std::make_shared<InGameEscape>();
  ActiveScoreEntry = std::make_shared<InGameScoreEntry>();
  ActiveMainMenu->Initialize();
  ActiveEscapeMenu->Initialize();
  // All three menus are initialised before the main menu runs. The escape and score-entry menus
  // stay set through PlayGame and are removed only after it.
  ActiveScoreEntry->Initialize();

  const int result = ActiveMainMenu->Run(1000);
  // The main menu is removed before any game starts.
  ActiveMainMenu->Remove();
  ActiveMainMenu = nullptr;
  if (result == 2) PlayGame();
  RemoveMenus();
  return result;
}

void ReleaseCycle() {
  if (vexel::WindowedMode != 0) vexel::platform::ShowMouse();
  // The service is asked only when its table is the one in use: the screen
  // stands still while the main thread waits for it.
  if (OnlineMode == 1) TScoreTable::LoadHighScores(*OnlineScoreTable);
  // The local table is reloaded on every release, whatever the mode.
  TScoreTable::LoadHighScores(*LocalScoreTable);
  GamePlayer->Remove();

  vexel::DropAudio(TItem::AppearSound);
  vexel::DropAudio(TGameWorld::FreezeAudio);
  vexel::DropAudio(TGameWorld::ToxicAudio);
  vexel::DropAudio(TGameWorld::ToxicMusic);
  vexel::DropAudio(ButtonSound);
  // The sheet is removed and nulled, so the next PrepareCycle builds it again.
  if (EnemyBonusSheet) EnemyBonusSheet->Remove();
  EnemyBonusSheet = nullptr;
  vexel::DropAudio(BubbleHitSound);
  vexel::DropAudio(BubbleExplodeSound);
  vexel::DropAudio(ToxicExplodeSound);
  ReleaseWeaponSounds();
}

void RunMainCycle() {
  for (;;) {
    PlayIntro();
    PrepareCycle();
    // Any result other than 1 runs another pass; for example, 2 after a game goes back to the main
    // menu.
    while (RunMenuPass() != 1) {
    }
    ReleaseCycle();
  }
}

}  // namespace tavik
