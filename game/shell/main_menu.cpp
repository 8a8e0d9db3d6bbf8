/*
 * Implements the main menu's lifecycle. Initialize loads the music, sounds and bubble kinds, and
 * Remove drops them again. Open builds the scene: border, cursor, title, glow, backdrop, ten
 * bubbles, four fields, the options sub-menu and the score table. Every part it makes is hidden
 * until the same delay and recorded in TemporalSprites, which Closed walks to remove it. Update
 * watches for idleness and clicks on each frame, and Close starts the blocky fade before
 * TGameMenu's own close. The field actions end a pass with 2 (start), run the options sub-menu, or
 * quit.
 */
#include "game/shell/main_menu.h"

#include <string>

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/audio/audio.h"
#include "engine/resources/loader.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "engine/images/vexel_shape.h"
#include "engine/images/vexel_sprite.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/shell/menu_bubble_click.h"
#include "game/shell/menu_bubbles.h"
#include "game/shell/menu_effects.h"
#include "game/shell/menu_idle.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/rand_range.h"
#include "game/shell/screen_fader.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;

constexpr int kForever = -1;
constexpr int kBorderLayer = 10;
constexpr int kBackdropLayer = 1;
constexpr int kBubbleCount = 10;
constexpr float kSoundVolume = 0.7f;
// The blocks open this long before the menu's own closing fires.
constexpr int kFadeSpan = 500;
// Give the last fade a moment on screen before the next scene is built.
constexpr int kSettleTime = 500;
// ExitGame schedules the bye sound 300 before the closing fade starts (1000 against 1300).
constexpr int kByeDelay = 1000;
constexpr int kQuitDelay = 1300;

std::string AudioPath(const char* file) {
  return ResourcePrefix + "media\\game\\audio\\" + file;
}

// Every menu sound shares kSoundVolume, and ClearAll runs after each load.
std::shared_ptr<vexel::TAudio> LoadSound(const char* file) {
  auto sound = vexel::CreateSound(AudioPath(file), kSoundVolume);
  vexel::TLoader::ClearAll();
  return sound;
}

// The sprite gets no layer or position here; callers set both.
vexel::SpritePtr LogoSprite(const char* frame) {
  vexel::SpritePtr sprite = vexel::TSprite::New();
  sprite->SetImageSheet(LogoSheet);
  sprite->SetFrames(std::vector<std::string>{frame});
  return sprite;
}

// 0xAARRGGBB, as the shape's colours are packed.
constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // For example, Argb(160, 255, 255, 64) packs to 0xA0FFFF40.
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

// Initialize must run first, since TemporalSprites is made there. Remove resets the vector without
// removing its entities; Closed is what removes them.
void MainMenu::Keep(const vexel::EntityPtr& entity) { TemporalSprites->push_back(entity); }

int MainMenu::Initialize() {
  // The reset happens before any of this menu's audio is created.
  vexel::TAudio::ResetAll();
  BackgroundMusic = vexel::CreateMusic(AudioPath("menu.ogg"), 0.3f);
  vexel::TLoader::ClearAll();
  StartSound = LoadSound("start.ogg");
  QuitSound = LoadSound("quit.ogg");
  ByeSound = LoadSound("byebye.ogg");
  HighscoreSound = LoadSound("highscore.ogg");
  // Ten kinds, one for each of the kBubbleCount bubbles Open spawns, in order. If the list is
  // shorter, the extra bubbles get a null kind.
  MenuBubbles = {EnemyBig,  EnemyMedium, EnemySmall, EnemySmall, EnemySmall,
                 EnemyTiny, EnemyTiny,   EnemyTiny,  EnemyTiny,  EnemyTiny};
  Fields->MouseOver = FX_FieldOver;
  Fields->MouseClick = FX_FieldClick;
  TemporalSprites = std::make_shared<std::vector<vexel::EntityPtr>>();
  return 0;
}

int MainMenu::Remove() {
  if (BackgroundMusic) BackgroundMusic->Remove();
  BackgroundMusic.reset();
  vexel::DropAudio(StartSound);
  vexel::DropAudio(QuitSound);
  vexel::DropAudio(ByeSound);
  vexel::DropAudio(HighscoreSound);
  MenuBubbles.clear();
  TemporalSprites.reset();
  return 0;
}

int MainMenu::Open(int delay) {
  // The pointer is placed before the cursor starts snapping to it.
  platform::MoveMouse(512, 537);
  vexel::TGlobalTimer::ResetTiming();
  CreateBorder();

  MenuCursor = LogoSprite("CURSOR");
  MenuCursor->Hide();
  MenuCursor->AttachToLayer(kBorderLayer);
  MenuCursor->Fx_SnapMouse(0, 0, kForever, 0);
  // Every part of the scene is hidden and then auto-shown at the same delay, so the whole menu
  // appears at once.
  MenuCursor->Fx_AutoShow(delay);
  Keep(MenuCursor);

  vexel::VexelSpritePtr title = vexel::VexelSprite::New();
  title->SetImageSheet(LogoSheet);
  title->SetFrames(std::vector<std::string>{"TITLE"});
  title->Position(512, 150);
  title->Hide();
  title->AttachToLayer(kBackdropLayer);
  title->Fx_Scale(1.0f, 1.1f, 1.1f, 1.0f, 500, kForever, 0);
  title->Fx_Ripple(15, 0.1f, 0.5f, kForever, 0);
  title->Fx_AutoShow(delay);
  Keep(title);

  vexel::VexelShapePtr glow = vexel::VexelShape::LoadRadial(
      640, 51, Argb(160, 255, 255, 64), Argb(255, 100, 0, 0), Argb(160, 160, 128, 32),
      Argb(255, 100, 0, 0));
  glow->Position(512, 384);
  glow->Blend(4);
  glow->Hide();
  glow->AttachToLayer(kBackdropLayer);
  glow->Fx_Rotate(20, kForever, 0);
  glow->Fx_AutoShow(delay);
  Keep(glow);

  vexel::ShapePtr backdrop = vexel::Shape::Load("RECTANGLE", 1024, 768, 0);
  backdrop->Position(512, 384);
  backdrop->Color(255, 0, 150);
  backdrop->Hide();
  backdrop->AttachToLayer(kBackdropLayer);
  backdrop->Fx_AutoShow(delay);
  Keep(backdrop);

  for (int i = 0; i < kBubbleCount; ++i) {
    const int x = RandRange(1024, 1);
    const int y = RandRange(768, 1);
    const EnemyDataPtr kind =
        i < static_cast<int>(MenuBubbles.size()) ? MenuBubbles[i] : EnemyDataPtr();
    SpawnMenuBubble(static_cast<float>(x), static_cast<float>(y), kind, delay);
  }

  // UpdateTexts relabels the fields by position, so its key list must keep this order.
  AddField(GetText("START"), StartGame);
  AddField(GetText("HIGHSCORE"), HighscoreMenu);
  AddField(GetText("OPTIONS"), OptionsMenu);
  AddField(GetText("QUIT"), ExitGame);
  Fields->SortPositions();

  vexel::LayerPtr fieldLayer = vexel::tLAYER::Get(6);
  fieldLayer->Show();
  fieldLayer->Alpha(1);

  // A fresh sub-menu is made on each Open and handed the current cheats and sound and music
  // levels.
  SubMenu = std::make_shared<OptionMenu>();
  SubMenu->Cheats = Cheats;
  SubMenu->SoundBar->Update(SoundLevel, Muted);
  SubMenu->MusicBar->Update(MusicLevel, Muted);
  SubMenu->Fields->Initialize(0);
  SubMenu->Fields->ResetFX();

  BuildScoreTable();
  TGameMenu::Open(delay);
  // The fade-out that uncovers the scene is timed to the same delay as the auto-shows.
  TScreenFader::CreateFadeOut("BLOCKY", delay, 0);
  return 0;
}

int MainMenu::Update(int hits) {
  // The idle close fires only while no command is pending, so a started command such as CLICKING
  // cannot be overtaken by it.
  WatchActivity(MenuCursor.get(), hits, !CommandName.empty());
  if (CommandName.empty() && IdleTimeUp()) Close(0);
  FX_CursorStars(MenuCursor);
  if (hits == 0) return 0;
  // While clicks are disabled, a click only hides the score table.
  if (Fields->MouseClickEnabled == 0) {
    HideScore();
    return 0;
  }
  // Each click where it was made: a bubble drifts, and the pointer may
  // have moved on in the same frame.
  for (const vexel::platform::MousePoint& click : FrameClicks) ClickMenuBubble(click.x, click.y, Cheats.get());
  return 0;
}

int MainMenu::Close(int delay) {
  // The real close waits for the fade. For example, ExitGame's Close(1300) with a fade rest of r
  // fires TGameMenu::Close at 1300 + r.
  const int rest = TScreenFader::CreateFadeIn("BLOCKY", delay, kFadeSpan, 0);
  return TGameMenu::Close(delay + rest);
}

int MainMenu::Closed() {
  // Clears the enemies, the fields, every kept entity, the sub-menu, the cheat codes, the score
  // sprites and the cursor, then waits kSettleTime.
  TEnemy::RemoveAll();
  Fields->Remove();
  if (TemporalSprites) {
    for (const auto& entity : *TemporalSprites) entity->Remove();
    TemporalSprites->clear();
  }
  if (SubMenu) SubMenu->Remove();
  SubMenu.reset();
  if (Cheats) Cheats->Codes.clear();
  ScoreSprites.reset();
  MenuCursor.reset();
  platform::Delay(kSettleTime);
  return 0;
}

int MainMenu::CreateBorder() {
  auto bar = [this](float w, float h, float x, float y) {
    vexel::ShapePtr shape = vexel::Shape::Load("RECTANGLE", w, h, 0);
    shape->Color(0, 0, 0);
    shape->Position(x, y);
    shape->AttachToLayer(kBorderLayer);
    Keep(shape);
    return shape;
  };
  auto copy = [this](const vexel::EntityPtr& source, float x, float y) {
    vexel::EntityPtr twin = source->Copy();
    twin->Position(x, y);
    Keep(twin);
    return twin;
  };
  // Black 8-wide bars: the top bar (1024 by 8 at y 4) is copied to y 764, and the left bar (8 by
  // 768 at x 4) is copied to x 1020.
  copy(bar(1024, 8, 512, 4), 512, 764);
  copy(bar(8, 768, 4, 384), 1020, 384);

  // The corner sits at the top right; its copies turn 90, 180 and 270 degrees for the bottom
  // right, bottom left and top left.
  vexel::SpritePtr corner = LogoSprite("CORNER");
  corner->Position(1016, 8);
  corner->AttachToLayer(kBorderLayer);
  Keep(corner);
  copy(corner, 1016, 760)->ImageRotation(90);
  copy(corner, 8, 760)->ImageRotation(180);
  copy(corner, 8, 8)->ImageRotation(270);
  return 0;
}

int MainMenu::UpdateTexts() {
  static constexpr const char* kKeys[] = {"START", "HIGHSCORE", "OPTIONS", "QUIT"};
  // The bound of 4 keeps the index inside kKeys even if there are more fields.
  for (std::size_t i = 0; i < Fields->Fields.size() && i < 4; ++i) {
    Fields->Fields[i]->SetText(GetText(kKeys[i]), nullptr);
  }
  if (ScoreSprites && !ScoreSprites->empty()) {
    // The last score sprite holds the table's heading.
    ScoreSprites->back()->SetText(0, GetText("HALL OF FAME"), 9);
  }
  return 0;
}

int MainMenu::EnableFields(TGameMenu& menu) {
  menu.Fields->MouseClickEnabled = 1;
  return 0;
}

int MainMenu::StartGame(TGameMenu& menu) {
  // The game volume is the average of both levels, truncated: for example, 81 and 50 give 65.5,
  // stored as 65.
  GameVolumeLevel = static_cast<int>((SoundLevel + MusicLevel) * 0.5);
  menu.Close(0);
  // Keeps the closing timer, so the game starts when the blocks are shut.
  menu.CommandName = "CLICKING";
  menu.ClickIt = StartingGame;
  if (StartSound) StartSound->Play(0);
  return 0;
}

int MainMenu::StartingGame(TGameMenu& menu) {
  menu.Closed();
  platform::FlushKeys();
  // RunMenuPass reads 2 as "play one game".
  return 2;
}

int MainMenu::HighscoreMenu(TGameMenu& menu) {
  // The cast assumes the menu is a MainMenu, which holds because this action is only added to
  // MainMenu's fields.
  static_cast<MainMenu&>(menu).ShowScore();
  if (HighscoreSound) HighscoreSound->Play(0);
  return 0;
}

int MainMenu::OptionsMenu(TGameMenu& menu) {
  auto& main = static_cast<MainMenu&>(menu);
  main.Fields->Hide();
  main.Fields->ResetFX();
  const int result = main.SubMenu->Run(0);
  // A result of 2 from the sub-menu closes the main menu. Any other result relabels the fields and
  // shows them again.
  if (result == 2) {
    main.Close(0);
    return 0;
  }
  main.UpdateTexts();
  main.Fields->Show(0);
  return 0;
}

int MainMenu::ExitGame(TGameMenu& menu) {
  menu.Close(kQuitDelay);
  // Quit is called right after the delayed Close; the quit sound plays at once and the bye sound
  // after kByeDelay.
  menu.Quit();
  if (QuitSound) QuitSound->Play(0);
  if (ByeSound) ByeSound->Play(kByeDelay);
  return 0;
}

}  // namespace tavik
