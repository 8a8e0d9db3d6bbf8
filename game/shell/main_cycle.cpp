#include "game/shell/main_cycle.h"

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/global_timer.h"
#include "engine/graphics_mode.h"
#include "engine/image_sheet.h"
#include "engine/loader.h"
#include "engine/platform/input.h"
#include "engine/text.h"
#include "game/play/bubble_behaviour.h"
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

struct SheetFrame {
  const char* name;
  int x, y, w, h;
};

// "SPOTLIGHT" is defined three times; the last rectangle stands.
constexpr SheetFrame kEnemyBonusFrames[] = {
    {"TINYBUBBLE", 320, 0, 64, 64},
    {"SPOTLIGHT", 384, 128, 64, 64},
    {"SMALLBUBBLE", 192, 128, 96, 96},
    {"MEDIUMBUBBLE", 192, 0, 128, 128},
    {"BIGBUBBLE", 0, 0, 192, 192},
    {"TOXICBUBBLE", 320, 64, 64, 64},
    {"TOXICBUB", 320, 128, 64, 64},
    {"SPOTLIGHT", 320, 192, 64, 64},
    {"TOXICRAY", 384, 64, 32, 64},
    {"MOTTSBUBBLE", 0, 224, 224, 224},
    {"SPOTLIGHT", 352, 352, 64, 64},
    {"MOTTSSMOKE1", 224, 320, 64, 64},
    {"MOTTSSMOKE2", 288, 320, 64, 64},
    {"MOTTSSMOKE3", 224, 384, 64, 64},
    {"MOTTSSMOKE4", 288, 384, 64, 64},
    {"MOTTSBULLETBUBBLE", 352, 224, 64, 64},
    {"MOTTSTOXICBUBBLE", 352, 288, 64, 64},
    {"MOTTSTOXICHOLE", 224, 224, 96, 96},
    {"MOTTSTOXICWARP", 352, 416, 64, 32},
    {"YELLOWSTARICON", 0, 448, 64, 64},
    {"PURPLESTARICON", 64, 448, 64, 64},
    {"GREENSTARICON", 128, 448, 64, 64},
    {"DIAMONDICON", 192, 448, 64, 64},
    {"HEARTICON", 256, 448, 64, 64},
    {"STAR", 448, 384, 64, 64},
    {"TIMEICON", 320, 448, 64, 64},
    {"FREEZEICON", 384, 448, 64, 64},
    {"RANDOMICON", 448, 448, 64, 64},
    {"BONUSICON", 384, 0, 64, 64},
};

std::string GameAudio(const char* file) { return ResourcePrefix + "media\\game\\audio\\" + file; }

std::shared_ptr<vexel::TAudio> LoadSound(const char* file, float volume) {
  auto sound = vexel::CreateSound(GameAudio(file), volume);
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

void LoadEnemyBonusSheet() {
  EnemyBonusSheet = vexel::LoadImageSheet(
      "ENEMYBONUSSHEET", ResourcePrefix + "media\\game\\image\\enemy_bonus.png", 2, 1);
  vexel::TLoader::ClearAll();
  EnemyBonusSheet->SetMidHandle();
  for (const SheetFrame& f : kEnemyBonusFrames) EnemyBonusSheet->SetImage(f.name, f.x, f.y, f.w, f.h);
  EnemyBonusSheet->SetReady();
  LogoSheet->SetReady();
}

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

void RemoveMenus() {
  if (ActiveEscapeMenu) ActiveEscapeMenu->Remove();
  if (ActiveScoreEntry) ActiveScoreEntry->Remove();
  ActiveEscapeMenu = nullptr;
  ActiveScoreEntry = nullptr;
}

void PlayGame() {
  if (OnlineMode == 1) HandshakeOk = online::ScoreHandshake() ? 1 : 0;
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

  if (vexel::WindowedMode != 0) vexel::platform::HideMouse();
}

int RunMenuPass() {
  ActiveMainMenu = std::make_shared<MainMenu>();
  ActiveEscapeMenu = std::make_shared<InGameEscape>();
  ActiveScoreEntry = std::make_shared<InGameScoreEntry>();
  ActiveMainMenu->Initialize();
  ActiveEscapeMenu->Initialize();
  ActiveScoreEntry->Initialize();

  const int result = ActiveMainMenu->Run(1000);
  ActiveMainMenu->Remove();
  ActiveMainMenu = nullptr;
  if (result == 2) PlayGame();
  RemoveMenus();
  return result;
}

void ReleaseCycle() {
  if (vexel::WindowedMode != 0) vexel::platform::ShowMouse();
  TScoreTable::LoadHighScores(*OnlineScoreTable);
  TScoreTable::LoadHighScores(*LocalScoreTable);
  GamePlayer->Remove();

  vexel::DropAudio(TItem::AppearSound);
  vexel::DropAudio(TGameWorld::FreezeAudio);
  vexel::DropAudio(TGameWorld::ToxicAudio);
  vexel::DropAudio(TGameWorld::ToxicMusic);
  vexel::DropAudio(ButtonSound);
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
    while (RunMenuPass() != 1) {
    }
    ReleaseCycle();
  }
}

}  // namespace tavik
