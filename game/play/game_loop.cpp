/*
 * Runs the frame loop of a game and the screens that stop it. Run installs the mouse clamp and the
 * border and starts the world. Then, each frame, it polls keys, samples the fire button, updates
 * layers, audio and the world, and draws, until TGameWorld::Update returns a result. Pause and the
 * escape menu both wrap their own loops in TGameWorld::PauseAll and ResumeAll, lift the clamp
 * while they run, and put the pointer back where it was afterwards. A terminate request from any
 * loop goes through EndAtTerminate, which never returns.
 */
#include "game/play/game_loop.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/clock.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/input.h"
#include "engine/platform/process.h"
#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "engine/text/text.h"
#include "engine/images/vexel_shape.h"
#include "game/play/game_world.h"
#include "game/shell/app_inactive.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/program_values.h"
#include "game/shell/screen_fader.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"

namespace tavik {

namespace platform = vexel::platform;

namespace {

constexpr int kKeyEscape = 27;
constexpr int kKeyM = 77;
constexpr int kKeyP = 80;

void DrawFrame() {
  platform::ClearScreen();
  vexel::tLAYER::DrawAll();
  platform::Flip(1);
}

// Reached from the game and pause loops when the platform asks to quit: settings are saved before
// everything is torn down, and the process exits with status 0.
[[noreturn]] void EndAtTerminate() {
  SaveSettings();
  vexel::TLoader::RemoveAll("ALL");
  vexel::tLAYER::RemoveAllEntity();
  vexel::TAudio::StopAll();
  platform::ExitProcess(0);
}

void Play(const std::shared_ptr<vexel::TAudio>& sound, int delay) {
  if (sound) sound->Play(delay);
}

// The escape menu over the paused world; the mouse comes back to where
// ESC was pressed.
void RunEscapeMenu() {
  const int x = platform::MouseX();
  const int y = platform::MouseY();
  TGameWorld::PauseAll();
  // Only in a window is the clamp lifted, so the menu can take the pointer anywhere; in full
  // screen the hook stays on.
  if (vexel::WindowedMode != 0) RemoveClampHook();
  if (ActiveEscapeMenu) ActiveEscapeMenu->Run(0);
  if (vexel::WindowedMode != 0) AddClampHook();
  TGameWorld::ResumeAll();
  platform::MoveMouse(x, y);
}

vexel::EntityPtr PauseGradient(std::uint32_t top, std::uint32_t bottom, float y) {
  // Each gradient is half the screen tall: centred at y 192 it covers rows 0 to 384, and at 576 it
  // covers 384 to 768. It fades up to alpha 0.8 over 200 ms on layer 6.
  auto gradient = vexel::VexelShape::LoadGradient(1024, 384, top, bottom);
  gradient->Position(512, y);
  gradient->Alpha(0);
  gradient->Fx_AlphaFade(0.8f, 200, 0);
  gradient->AttachToLayer(6);
  return gradient;
}

}  // namespace

// A window does not hold the pointer by itself: while the hook keeps it on
// the playfield, the window keeps it from leaving for the desktop.
void AddClampHook() {
  platform::AddHook(platform::kFlipHook, ClampMouseHook, nullptr, 0);
  // The hook goes on in every mode but the grab only in a window, while RemoveClampHook always
  // releases the grab.
  if (vexel::WindowedMode != 0) platform::GrabMouse(true);
}

void RemoveClampHook() {
  platform::RemoveHook(platform::kFlipHook, ClampMouseHook, nullptr);
  platform::GrabMouse(false);
}

vexel::platform::Event* ClampMouseHook(int, vexel::platform::Event* data, void*) {
  const int x = platform::MouseX();
  const int y = platform::MouseY();
  // A pointer at x 1100 is moved to 1023, and one at y -5 is moved to 0.
  const int clampedX = std::clamp(x, 0, 1023);
  const int clampedY = std::clamp(y, 0, 767);
  // A pointer on the playfield is left where it is: sending it to where it
  // was last reported would undo a move the system has made but not yet
  // reported, and a click made after that move would land where it was.
  if (clampedX != x || clampedY != y) platform::MoveMouse(clampedX, clampedY);
  return data;
}

int Game::CreateBorder() {
  // The top bar, 8 pixels tall and centred at y 4, covers rows 0 to 8; the side bar covers columns
  // 0 to 8 the same way. Their copies at y 764 and x 1020 cover the far edges.
  auto top = vexel::Shape::Load("RECTANGLE", 1024, 8, 0);
  top->Color(0, 0, 0);
  top->Position(512, 4);
  auto side = vexel::Shape::Load("RECTANGLE", 8, 768, 0);
  side->Color(0, 0, 0);
  side->Position(4, 384);
  auto corner = vexel::TSprite::New();
  corner->SetImageSheet(LogoSheet);
  corner->SetFrames(std::vector<std::string>{"CORNER"});
  corner->Position(1016, 8);
  for (const vexel::EntityPtr& piece : {vexel::EntityPtr(top), vexel::EntityPtr(side),
                                        vexel::EntityPtr(corner)}) {
    // Layer 10 is above the layers 1 to 9 that TGameWorld::PauseAll pauses.
    piece->AttachToLayer(10);
    BorderList.push_back(piece);
  }
  auto bottom = top->Copy();
  bottom->Position(512, 764);
  auto right = side->Copy();
  right->Position(1020, 384);
  BorderList.push_back(bottom);
  BorderList.push_back(right);
  struct Turn {
    float angle, x, y;
  };
  // The corner made at the top right is copied and turned 90, 180 and 270 degrees for the bottom
  // right, bottom left and top left.
  for (const Turn& turn : {Turn{90, 1016, 760}, Turn{180, 8, 760}, Turn{270, 8, 8}}) {
    auto copy = corner->Copy();
    copy->ImageRotation(turn.angle);
    copy->Position(turn.x, turn.y);
    BorderList.push_back(copy);
  }
  return 0;
}

int Game::Pause(int withVoice) {
  const int x = platform::MouseX();
  const int y = platform::MouseY();
  // In full screen the pointer stays hidden and clamped through the pause.
  if (vexel::WindowedMode != 0) {
    RemoveClampHook();
    platform::ShowMouse();
  }
  TGameWorld::PauseAll();
  auto text = vexel::TText::New();
  text->Font = GameFont;
  text->SetText(0, GetText("PAUSE"), 9);
  text->Position(512, 384);
  text->AttachToLayer(6);
  // Attached after the text, so they lie beneath it.
  auto upper = PauseGradient(0xFFE60073, 0xFFFFCEE7, 192);
  auto lower = PauseGradient(0xFFFFCEE7, 0xFFE60073, 576);
  const auto& menu = ActiveEscapeMenu;
  if (withVoice != 0 && menu) {
    Play(menu->PauseSound, 0);
    Play(menu->PauseVoice, 50);
  }
  // Drops keys hit before the pause, so only a fresh ESC or P ends it.
  platform::FlushKeys();
  for (;;) {
    vexel::tLAYER::UpdateAll();
    vexel::TAudio::UpdateAll();
    DrawFrame();
    platform::Delay(1);
    if (platform::AppTerminate()) EndAtTerminate();
    if (platform::KeyHit(kKeyEscape) != 0 || platform::KeyHit(kKeyP) != 0) break;
  }
  if (menu) Play(menu->PauseSound, 0);
  text->Remove();
  upper->Remove();
  lower->Remove();
  TGameWorld::ResumeAll();
  if (vexel::WindowedMode != 0) {
    platform::HideMouse();
    AddClampHook();
  }
  // The pointer goes back to where it was when the pause began.
  platform::MoveMouse(x, y);
  return 0;
}

int Game::Run() {
  AddClampHook();
  CreateBorder();
  TGameWorld::StartGame(1000);
  for (;;) {
    // While a fade runs the ESC hit stays pending, for the fade's end.
    if (TScreenFader::InUse() == 0 && platform::KeyHit(kKeyEscape) != 0) RunEscapeMenu();
    // M and P do nothing during a bonus round or transition. M is tested first, so when both were
    // hit P is not polled this frame.
    if (TGameWorld::GameMode(TGameWorld::BONUSROUND | TGameWorld::TRANSITION) == 0) {
      if (platform::KeyHit(kKeyM) != 0) {
        ToggleMute();
      } else if (platform::KeyHit(kKeyP) != 0) {
        Pause(1);
      }
    }
    // Sampled before the world update, so the world sees this frame's button.
    FireButton = platform::MouseDown(1) ? 1 : 0;
    vexel::tLAYER::UpdateAll();
    vexel::TAudio::UpdateAll();
    const int result = TGameWorld::Update();
    // The border and the clamp are taken down before 1 or 2 goes back to the caller; this last
    // frame is not drawn.
    if (result != 0) {
      for (const auto& piece : BorderList) piece->Remove();
      BorderList.clear();
      RemoveClampHook();
      return result;
    }
    DrawFrame();
    // Losing focus pauses without the sound and voice announcement.
    if (AppInactive() != 0) Pause(0);
    if (platform::AppTerminate()) EndAtTerminate();
  }
}

}  // namespace tavik
