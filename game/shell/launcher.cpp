/*
 * Runs the launcher window before the game. Initialize loads the sheets, font and sounds. Run
 * builds the menu near the desktop centre, starts the high-score load on its own thread and shows
 * a loading bar until the loader's queue drains. It then builds the pages and dispatches window
 * events until a button's action asks to leave. HandleEvent turns mouse events into button
 * highlight, push and click states through TGUIButton's shared ButtonMouseDown and CurrentButton.
 * Closing the window exits the process in either phase, and the settings are written only once
 * loading has finished.
 */
#include "game/shell/launcher.h"

#include <span>
#include <string>

#include "engine/launcher/gui_button.h"
#include "engine/resources/loader.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/app_title.h"
#include "engine/platform/desktop.h"
#include "engine/platform/event.h"
#include "engine/platform/numbers.h"
#include "engine/platform/process.h"
#include "engine/platform/thread.h"
#include "engine/platform/toolkit.h"
#include "game/shell/load_font_image.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"

namespace tavik {
namespace {

using vexel::GUIButtonPtr;
using vexel::TGUIButton;
using vexel::TGUIMenu;
using vexel::TLoader;
using vexel::PastePixmapBlend;
using vexel::SheetFrame;

// Rectangles cut from the first layout sheet by CutFrames; button images come in pairs numbered 1
// and 2.
constexpr SheetFrame kSheet1Frames[] = {
    {"BACKGROUND", 0, 0, 320, 240},
    {"BACKGROUNDVER", 0, 240, 320, 240},
    {"BUTTONVISITSCORE1", 360, 8, 144, 32},
    {"BUTTONVISITSCORE2", 360, 56, 144, 32},
    {"BUTTONDIRECTX1", 328, 112, 88, 32},
    {"BUTTONDIRECTX2", 328, 160, 88, 32},
    {"BUTTONOPENGL1", 416, 112, 88, 32},
    {"BUTTONOPENGL2", 416, 160, 88, 32},
    {"BUTTONFULLSCREEN1", 328, 208, 88, 32},
    {"BUTTONFULLSCREEN2", 328, 256, 88, 32},
    {"BUTTONWINDOW1", 416, 208, 88, 32},
    {"BUTTONWINDOW2", 416, 256, 88, 32},
    {"LOADINGBARPATTERN", 320, 416, 54, 48},
    {"LOADINGBARMASK", 320, 464, 192, 48},
    {"BRIGHT", 0, 504, 8, 8},
};

// Rectangles of the second layout sheet: the page banners plus the paired button images.
constexpr SheetFrame kSheet2Frames[] = {
    {"TITLE", 0, 0, 320, 144},
    {"ABOUT", 0, 144, 320, 192},
    {"SCORES", 0, 336, 320, 64},
    {"OPTIONSDRIVER", 0, 400, 320, 56},
    {"OPTIONSSCREEN", 0, 456, 320, 56},
    {"BUTTONSTART1", 320, 8, 192, 48},
    {"BUTTONSTART2", 320, 72, 192, 48},
    {"BUTTONABOUT1", 328, 136, 80, 32},
    {"BUTTONABOUT2", 328, 184, 80, 32},
    {"BUTTONSCORE1", 424, 136, 80, 32},
    {"BUTTONSCORE2", 424, 184, 80, 32},
    {"BUTTONOPTION1", 328, 232, 80, 32},
    {"BUTTONOPTION2", 328, 280, 80, 32},
    {"BUTTONBACK1", 424, 232, 80, 32},
    {"BUTTONBACK2", 424, 280, 80, 32},
    {"BUTTONVISITWEB1", 344, 328, 160, 32},
    {"BUTTONVISITWEB2", 344, 376, 160, 32},
};

// Every layout sheet gets a mid handle before its frames are cut.
vexel::ImageSheetPtr LoadLayout(const std::string& label, const std::string& file,
                                std::span<const SheetFrame> frames) {
  vexel::ImageSheetPtr sheet =
      vexel::LoadImageSheet(label, ResourcePrefix + "media\\splash\\image\\" + file, 0, 1);
  sheet->SetMidHandle();
  vexel::CutFrames(*sheet, frames);
  return sheet;
}

std::shared_ptr<vexel::TAudio> LoadSound(const std::string& file, float volume) {
  return vexel::CreateSound(ResourcePrefix + "media\\splash\\audio\\" + file, volume);
}

// Closing the window while loading: nothing was chosen yet, so the
// settings stay as they are on disk.
[[noreturn]] void QuitWhileLoading() {
  // The loader is disabled before the bar is stopped and the window closed; the process then ends
  // with code 0.
  TLoader::DisableLoader();
  LauncherMenu->StopBar();
  LauncherMenu->Close();
  vexel::platform::ExitProcess(0);
}

// Used once loading is done: every loaded resource is removed and the window closed, then the
// settings are written before the process ends with code 0.
[[noreturn]] void QuitLauncher() {
  TLoader::RemoveAll("ALL");
  LauncherMenu->Close();
  SaveSettings();
  vexel::platform::ExitProcess(0);
}

}  // namespace

void TSplash::Initialize() {
  // The GUI group is dropped again at the end of Initialize; GUIINTRO stays loaded.
  TLoader::LoadAll("GUI", false);
  TLoader::LoadAll("GUIINTRO", false);
  SplashSheet1 = LoadLayout("SPLASHSHEET1", "splash_baselayout1.png", kSheet1Frames);
  SplashSheet2 = LoadLayout("SPLASHSHEET2", "splash_baselayout2.png", kSheet2Frames);
  Background = SplashSheet1->GetFramePixels("BACKGROUND");
  BackgroundVer = SplashSheet1->GetFramePixels("BACKGROUNDVER");
  Bright = SplashSheet1->GetFramePixels("BRIGHT");
  Font = LoadFontImage(ResourcePrefix + "media\\splash\\image\\splash_font.png", 256, "", 0, 0);
  Overlay = LoadSound("splash_rollover.ogg", 0.6f);
  Click = LoadSound("splash_click.ogg", 0.6f);
  AboutSound = LoadSound("orbanex_sound.ogg", 0.7f);
  TLoader::RemoveAll("GUI");
}

void TSplash::Close() {
  // Each removal is guarded, so Close tolerates members that were never loaded.
  if (SplashSheet1) SplashSheet1->Remove();
  if (SplashSheet2) SplashSheet2->Remove();
  if (Font) Font->Remove();
  if (Overlay) Overlay->Remove();
  if (Click) Click->Remove();
  if (AboutSound) AboutSound->Remove();
  LauncherMenu.reset();
  AboutSound.reset();
}

int TSplash::Run() {
  vexel::platform::SetAppTitle("Tavik!");
  Initialize();
  const vexel::platform::DesktopSize desktop = vexel::platform::GetDesktopSize();
  // Subtracts half of 320 by 240, the size of the BACKGROUND frame: a 1920 by 1080 desktop gives x
  // 800, y 420.
  const int x = vexel::Trunc(static_cast<float>(desktop.width) * 0.5f - 160);
  const int y = vexel::Trunc(static_cast<float>(desktop.height) * 0.5f - 120);
  LauncherMenu = TGUIMenu::NewMenu("Tavik!", x, y, MENUWIDTH, MENUHEIGHT, 0x61);
  LauncherMenu->SetBaseColor(255, 48, 255);

  LauncherMenu->Background = Background;
  // Each page is blended onto a copy, so Background stays unchanged; the options page stacks the
  // driver banner at y 40 and the screen banner at y 96.
  LauncherMenu->Screen1 =
      PastePixmapBlend(SplashSheet2->GetFramePixels("SCORES"), 0, 0, Background->Copy(), true);
  vexel::platform::PixmapPtr options = Background->Copy();
  PastePixmapBlend(SplashSheet2->GetFramePixels("OPTIONSDRIVER"), 0, 40, options, true);
  PastePixmapBlend(SplashSheet2->GetFramePixels("OPTIONSSCREEN"), 0, 96, options, true);
  LauncherMenu->Screen2 = options;

  LauncherMenu->BrightPattern = Bright;
  LauncherMenu->SoundOverlay = Overlay;
  LauncherMenu->SoundClick = Click;
  LauncherMenu->Font = Font;
  LauncherMenu->DefaultColors = {{{220, 120, 220}, {255, 163, 44}, {255, 141, 30}}};

  // High scores load on a second thread while this one runs the loader.
  vexel::platform::StartThread(LoadHighscore, nullptr);

  // The menus are built only after every queued resource has loaded.
  RunLoader();
  BuildMainMenu();
  BuildAboutMenu();
  BuildHiscoreMenu();
  BuildOptionsMenu();
  OpenMainMenu();

  // HandleEvent returns 1 only after a click has closed everything; close and terminate events
  // leave through the process exit instead.
  while (HandleEvent(vexel::platform::WaitEvent()) == 0) {
  }
  return 0;
}

void TSplash::RunLoader() {
  // The title goes over the vertical background, and the bar mask sits at (63, 144), the rectangle
  // SetLoadingBar fills.
  vexel::platform::PixmapPtr page = BackgroundVer->Copy();
  PastePixmapBlend(SplashSheet2->GetFramePixels("TITLE"), 0, 0, page, true);
  PastePixmapBlend(SplashSheet1->GetFramePixels("LOADINGBARMASK"), 63, 144, page, true);

  LauncherMenu->SetLoadingPanel(0, 0, page);
  LauncherMenu->SetLoadingBar(63, 144, 192, 48, SplashSheet1->GetFramePixels("LOADINGBARPATTERN"),
                              SplashSheet1->GetFramePixels("LOADINGBARMASK"), 2);
  LauncherMenu->ShowTabber("LOADING");
  LauncherMenu->Window->Show();
  LauncherMenu->StartBar(20.0f);

  TLoader::LoadAll("ALL", true);
  // The hooks load and animate while the wait runs; a terminate request
  // cannot stop a half-loaded game, so only the close button counts.
  while (TLoader::QueueCount() > 0) {
    if (vexel::platform::WaitEvent() == vexel::platform::kEventWindowClose) QuitWhileLoading();
  }
  LauncherMenu->StopBar();
}

// Returns 1 to end Run's loop and 0 to keep waiting.
int TSplash::HandleEvent(int id) {
  switch (id) {
    case vexel::platform::kEventMouseDown: {
      TGUIButton::ButtonMouseDown = 1;
      if (const GUIButtonPtr button = LauncherMenu->CheckCollision()) button->SetPushed(0);
      return 0;
    }
    case vexel::platform::kEventMouseUp: {
      TGUIButton::ButtonMouseDown = 0;
      const GUIButtonPtr button = LauncherMenu->CheckCollision();
      if (!button) {
        // Releasing over no button clears the current button.
        TGUIButton::SetCurrent(LauncherMenu, nullptr, 1);
        return 0;
      }
      if (LauncherMenu->SoundClick) LauncherMenu->SoundClick->PlayNow();
      // A non-zero result ends the launcher: the window and all splash resources are released.
      if (button->ClickIt() != 0) {
        LauncherMenu->Close();
        Close();
        return 1;
      }
      // The action may have swapped pages, so the button under the mouse
      // is looked up again.
      if (const GUIButtonPtr under = LauncherMenu->CheckCollision()) {
        TGUIButton::SetCurrent(LauncherMenu, under, 1);
      } else {
        TGUIButton::SetCurrent(LauncherMenu, nullptr, 0);
      }
      return 0;
    }
    case vexel::platform::kEventMouseMove: {
      if (const GUIButtonPtr button = LauncherMenu->CheckCollision()) {
        TGUIButton::SetCurrent(LauncherMenu, button, 1);
      }
      return 0;
    }
    case vexel::platform::kEventMouseLeave: {
      // While the mouse is held, leaving the window changes nothing, so the pushed button stays
      // current.
      if (TGUIButton::ButtonMouseDown != 0) return 0;
      if (const GUIButtonPtr button = LauncherMenu->CheckCollision()) {
        TGUIButton::SetCurrent(LauncherMenu, button, 1);
      } else {
        // With nothing under the mouse the current button is cleared; the flag is 1 only when one
        // was set.
        TGUIButton::SetCurrent(LauncherMenu, nullptr, TGUIButton::CurrentButton ? 1 : 0);
      }
      return 0;
    }
    case vexel::platform::kEventWindowClose:
    case vexel::platform::kEventAppTerminate:
      // QuitLauncher never returns, so this case cannot fall into default.
      QuitLauncher();
    default:
      return 0;
  }
}

}  // namespace tavik
