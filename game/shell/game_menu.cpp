/*
 * Runs a menu as a blocking frame loop: each frame takes input and advances layers and audio, then
 * UpdateAll either fires the pending timed command or tests the fields for a click. A click
 * becomes a deferred "CLICKING" command that carries the field's action. Subclasses plug in
 * through Update, Opened, Closed and TakeInput, and Run returns whatever non-zero result UpdateAll
 * produces.
 */
#include "game/shell/game_menu.h"

#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/input.h"
#include "engine/platform/process.h"
#include "engine/platform/text.h"
#include "game/shell/app_inactive.h"
#include "game/shell/menu_values.h"
#include "game/shell/settings.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;

// Milliseconds from a field click to its action running through "CLICKING"; the button sound
// starts 100 ms into that wait.
constexpr int kClickDelay = 300;
constexpr int kClickSoundDelay = 100;
// Music fade lengths in ms: in on Open, out on Close.
constexpr int kMusicFadeIn = 1000;
constexpr int kMusicFadeOut = 1500;

// Everything the menus put on screen or in the speakers goes before the
// process ends.
void TearDownScene() {
  vexel::tLAYER::RemoveAllEntity();
  vexel::TAudio::StopAll();
}

// Loaded resources are released before the scene is torn down, and the process then exits without
// returning.
[[noreturn]] void EndAtTerminate() {
  vexel::TLoader::RemoveAll("ALL");
  TearDownScene();
  platform::ExitProcess(0);
}

void FollowFocusWithPointer() {
  // Only in windowed mode: the system pointer shows while the game is in the background and is
  // hidden while it is active.
  if (vexel::WindowedMode == 0) return;
  if (AppInactive() != 0) {
    platform::ShowMouse();
  } else {
    platform::HideMouse();
  }
}

}  // namespace

int TGameMenu::AddCheat(std::function<int()> call, std::vector<std::string> sequence) {
  // Created lazily, so a menu with no sequences never feeds labels to a matcher in UpdateAll.
  if (!Cheats) Cheats = std::make_shared<TCheatCodes>();
  Cheats->AddCheat(std::move(call), std::move(sequence));
  return 0;
}

TextFieldPtr TGameMenu::AddField(const std::string& label, FieldAction click) {
  return Fields->AddField(MenuFont, label, std::move(click));
}

int TGameMenu::Run(int delay) {
  Open(delay);
  for (;;) {
    // Checked before any update, so a terminate request ends the process even while a command is
    // pending.
    if (platform::AppTerminate()) EndAtTerminate();
    FollowFocusWithPointer();
    vexel::tLAYER::UpdateAll();
    vexel::TAudio::UpdateAll();
    const int result = UpdateAll();
    // Any non-zero result ends the menu before this frame is drawn: 1 from "CLOSING", or a click
    // action's own value.
    if (result != 0) {
      platform::HideMouse();
      return result;
    }
    platform::ClearScreen();
    vexel::tLAYER::DrawAll();
    platform::Flip(1);
  }
}

int TGameMenu::UpdateAll() {
  // Every frame, so that a click made while a command is pending is spent
  // then and cannot start a second action once the command is done.
  TakeInput();
  if (!CommandName.empty()) {
    // Fires once engine time reaches CommandTimer; set at 5000 with delay 300, it fires on the
    // first frame where CurrentTime is at least 5300.
    if (CommandTimer - vexel::TGlobalTimer::CurrentTime < 1) {
      // Each branch clears the name before its handler, so a handler that sets a new command (as a
      // click action may) keeps it.
      if (CommandName == "OPENING") {
        CommandName.clear();
        Opened();
        // Drops keys pressed during the transition, so they do not act on the opened menu.
        platform::FlushKeys();
      } else if (CommandName == "CLOSING") {
        CommandName.clear();
        Closed();
        platform::FlushKeys();
        return 1;
      } else if (CommandName == "QUITING") {
        CommandName.clear();
        Closed();
        TearDownScene();
        SaveSettings();
        platform::ExitProcess(0);
      } else if (CommandName == "CLICKING") {
        CommandName.clear();
        const int result = ClickIt ? ClickIt(*this) : 0;
        if (result != 0) return result;
      }
    }
    // Clicks taken while a command is pending are spent here, and Update sees zero hits.
    FrameClicks.clear();
    Update(0);
    return 0;
  }
  // The number of button-1 clicks this frame; only the first click's position is tested against
  // the fields.
  const int hits = static_cast<int>(FrameClicks.size());
  if (!MenuCursor) {
    FieldClicked = nullptr;
  } else if (FrameClicks.empty()) {
    FieldClicked = Fields->CheckCollision(MenuCursor.get(), 0);
  } else {
    // Where the click was made: the pointer may have moved on in the same
    // frame, and the cursor follows it only at the next frame's update.
    FieldClicked = Fields->CheckCollision(static_cast<float>(FrameClicks.front().x),
                                          static_cast<float>(FrameClicks.front().y), hits);
  }
  if (FieldClicked) {
    // The clicked label goes to the cheat matcher before the action is scheduled.
    if (Cheats) Cheats->AddCode(FieldClicked->Label);
    SetCommand("CLICKING", kClickDelay);
    // The action is copied now and runs when "CLICKING" fires; since a command is pending until
    // then, no other field can be clicked in the meantime.
    ClickIt = FieldClicked->Click;
    if (ButtonSound) ButtonSound->Play(kClickSoundDelay);
    return 0;
  }
  Update(hits);
  return 0;
}

int TGameMenu::Update(int) { return 0; }

int TGameMenu::SetCommand(const std::string& name, int delay) {
  // Upper-cased so that the comparisons in UpdateAll match whatever case the caller used.
  CommandName = vexel::Upper(name);
  CommandTimer = vexel::TGlobalTimer::CurrentTime + delay;
  return 0;
}

int TGameMenu::Open(int delay) {
  if (MenuFont && MenuFont->ImageSheet) MenuFont->ImageSheet->SetReady();
  SetCommand("OPENING", delay);
  Fields->Initialize(delay);
  if (BackgroundMusic) {
    // Starts at zero so the fade-in begins from silence when playback starts after delay.
    BackgroundMusic->Volume = 0;
    BackgroundMusic->Play(delay);
    BackgroundMusic->FadeIn(kMusicFadeIn, delay);
  }
  return 0;
}

int TGameMenu::Close(int delay) {
  SetCommand("CLOSING", delay);
  if (BackgroundMusic) BackgroundMusic->FadeOut(kMusicFadeOut, 0);
  return delay;
}

int TGameMenu::Quit() {
  // Only the name changes, so the existing CommandTimer decides when it fires; a timer already
  // passed fires it on the next frame.
  CommandName = "QUITING";
  return 0;
}

int TGameMenu::Opened() { return 0; }

int TGameMenu::Closed() { return 0; }

// Replaces the previous frame's list, each point holding where its click was made.
void TGameMenu::TakeInput() { FrameClicks = platform::MouseHitPoints(1); }

}  // namespace tavik
