// The launcher's four pages, their buttons and what the buttons do.
#include <string>

#include "engine/drawing/graphics_mode.h"
#include "engine/launcher/gui_button.h"
#include "engine/launcher/gui_tabber.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/clock.h"
#include "engine/platform/open_address.h"
#include "game/shell/launcher.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"
#include "online/service_settings.h"

namespace tavik {
namespace {

using vexel::GUIButtonPtr;
using vexel::GUITabberPtr;
using vexel::ImageSheetPtr;
using vexel::PastePixmapBlend;

// How a button's label is drawn: its horizontal scale, vertical scale and alpha, passed to
// SetLabel in that order.
struct ButtonLook {
  float scaleX, scaleY, alpha;
};
// The label font's letters are made at the size the buttons show them, one
// whole pixel a stroke: any shrink or stretch would blur them.
constexpr ButtonLook kSmallLabel{1.0f, 1.0f, 0.8f};
// Like the small label but fully opaque. It is used on START GAME and on both wide VISIT WEBSITE
// buttons.
constexpr ButtonLook kLargeLabel{1.0f, 1.0f, 1.0f};

// A button centred on x, y showing the frames frame + "1" (default) and
// frame + "2" (roll-over and pushed) of the sheet.
GUIButtonPtr AddButton(const GUITabberPtr& page, const ImageSheetPtr& sheet,
                       const std::string& frame, const std::string& label, int x, int y,
                       int width, int height, const ButtonLook& look, vexel::ClickAction action) {
  // Roll-over and pushed share the sheet's "2" frame, so a hovered button looks the same as a held
  // one. Only the default state uses "1".
  const GUIButtonPtr button = page->AddButton(x, y, width, height, std::move(action));
  button->SetDefaultPixmap(sheet->GetFramePixels(frame + "1"));
  button->SetOverlayPixmap(sheet->GetFramePixels(frame + "2"));
  button->SetPushedPixmap(sheet->GetFramePixels(frame + "2"));
  button->SetLabel(label, look.scaleX, look.scaleY, look.alpha);
  return button;
}

// The plain frame counts as pushed, so the first Show puts the labelled
// pushed picture in its place.
void ShowPushed(const GUIButtonPtr& button, const ImageSheetPtr& sheet, const std::string& frame) {
  // Used by BuildOptionsMenu only for the choice that matches the current setting, before the
  // button is locked.
  button->SetPixmap(sheet->GetFramePixels(frame + "2"), vexel::kOwnPushedPicture);
}

// A page's picture: the sheet's frame blended at the top-left of base->Copy() rather than of base
// itself. About and High-score both start from Background.
vexel::platform::PixmapPtr PageOf(const vexel::platform::PixmapPtr& base,
                                  const ImageSheetPtr& sheet, const char* frame) {
  return PastePixmapBlend(sheet->GetFramePixels(frame), 0, 0, base->Copy(), true);
}

// The lookup uses the raw label given in BuildOptionsMenu's choices, not the translated text. The
// Change* actions therefore need the options page built and LauncherMenu set.
GUIButtonPtr OptionsButton(const std::string& label) {
  return LauncherMenu->Tabber("OPTIONSMENU")->Button(label);
}

// Every back button shows the translated text with one space in front.
std::string BackLabel() { return " " + GetText("BACK TO MAIN MENU"); }

}  // namespace

// Three small buttons share the row at y 210, centred 82 apart (82, 164, 246), under the wide
// START GAME button.
void TSplash::BuildMainMenu() {
  const GUITabberPtr page =
      LauncherMenu->AddTabber("MAINMENU", 0, 0, PageOf(BackgroundVer, SplashSheet2, "TITLE"));
  AddButton(page, SplashSheet2, "BUTTONSTART", GetText("START GAME"), 158, 169, 192, 48,
            kLargeLabel, GameStart);
  const GUIButtonPtr about = AddButton(page, SplashSheet2, "BUTTONABOUT", GetText("ABOUT"), 82,
                                       210, 80, 32, kSmallLabel, OpenAboutMenu);
  about->RebuildLabel();
  about->SetDefault(1);
  // With OnlineMode 1 the label reads ONLINE HIGHSCORE; any other value gives LOCAL HIGHSCORE. The
  // label is chosen when the page is built.
  const GUIButtonPtr scores =
      AddButton(page, SplashSheet2, "BUTTONSCORE",
                GetText(OnlineMode == 1 ? "ONLINE HIGHSCORE" : "LOCAL HIGHSCORE"), 164, 210, 80,
                32, kSmallLabel, OpenHiscoreMenu);
  scores->RebuildLabel();
  scores->SetDefault(1);
  AddButton(page, SplashSheet2, "BUTTONOPTION", GetText("OPTIONS"), 246, 210, 80, 32,
            kSmallLabel, OpenOptionsMenu);
}

// The back button sits at 64 and a 160-wide VISIT WEBSITE button at 231, both on the row at 210.
void TSplash::BuildAboutMenu() {
  const GUITabberPtr page =
      LauncherMenu->AddTabber("ABOUTMENU", 0, 0, PageOf(Background, SplashSheet2, "ABOUT"));
  AddButton(page, SplashSheet2, "BUTTONBACK", BackLabel(), 64, 210, 80, 32, kSmallLabel,
            OpenMainMenu);
  AddButton(page, SplashSheet2, "BUTTONVISITWEB", GetText("VISIT WEBSITE"), 231, 210, 160, 32,
            kLargeLabel, OpenWebsite);
}

void TSplash::BuildHiscoreMenu() {
  const GUITabberPtr page =
      LauncherMenu->AddTabber("HISCOREMENU", 0, 0, PageOf(Background, SplashSheet2, "SCORES"));
  // This must follow AddTabber, because UpdateHiscoreMenu finds the page by its name. It then
  // replaces the page's Pixmap with a copy of Screen1 carrying the score lists.
  UpdateHiscoreMenu();
  AddButton(page, SplashSheet2, "BUTTONBACK", BackLabel(), 64, 210, 80, 32, kSmallLabel,
            OpenMainMenu);
  // Unlike the other buttons here, its frames come from SplashSheet1.
  const GUIButtonPtr visit = AddButton(page, SplashSheet1, "BUTTONVISITSCORE",
                                       GetText("VISIT WEBSITE"), 239, 210, 144, 32, kLargeLabel,
                                       OpenHiscore);
  // The label gets its own tints for the default, roll-over and pushed states.
  visit->DefaultRGB = {220, 40, 220};
  visit->OverlayRGB = {255, 163, 44};
  visit->PushedRGB = {255, 141, 30};
}

void TSplash::BuildOptionsMenu() {
  // The page starts without a picture; the UpdateOptionsMenu call after this gives it a copy of
  // Screen2.
  const GUITabberPtr page = LauncherMenu->AddTabber("OPTIONSMENU", 0, 0, nullptr);
  UpdateOptionsMenu();
  // Only the exact name "DIRECTX" counts as DirectX, and any other name shows OpenGL pushed.
  // Likewise any nonzero WindowedMode counts as windowed. So exactly one button of each pair
  // starts pushed.
  const bool directx = vexel::GraphicsDriverName == "DIRECTX";
  const bool windowed = vexel::WindowedMode != 0;
  struct Choice {
    const char* label;
    const char* frame;
    int x, y;
    vexel::ClickAction action;
    bool pushed;
  };
  const Choice choices[] = {
      {"DIRECTX", "BUTTONDIRECTX", 115, 77, ChangeDriverDX, directx},
      {"OPENGL", "BUTTONOPENGL", 203, 77, ChangeDriverGL, !directx},
      {"FULLSCREEN", "BUTTONFULLSCREEN", 115, 141, ChangeModeFullscreen, !windowed},
      {"WINDOWED", "BUTTONWINDOW", 203, 141, ChangeModeWindow, windowed},
  };
  for (const Choice& choice : choices) {
    const GUIButtonPtr button = AddButton(page, SplashSheet1, choice.frame, choice.label, choice.x,
                                          choice.y, 88, 32, kSmallLabel, choice.action);
    // The choice in use is drawn pushed first; then every choice button is locked.
    if (choice.pushed) ShowPushed(button, SplashSheet1, choice.frame);
    button->Locked(1);
  }
  // The back button uses SplashSheet2, while the four choices come from SplashSheet1.
  AddButton(page, SplashSheet2, "BUTTONBACK", BackLabel(), 64, 210, 80, 32, kSmallLabel,
            OpenMainMenu);
}

void TSplash::UpdateOptionsMenu() {
  const GUITabberPtr page = LauncherMenu->Tabber("OPTIONSMENU");
  page->Pixmap = LauncherMenu->Screen2->Copy();
  // The panel gets the new picture too, but only while the options page is the active one.
  if (LauncherMenu->ActiveTabber == page) LauncherMenu->Panel->SetPixmap(page->Pixmap);
}

int TSplash::GameStart() {
  // The pause runs before returning 1, which is the value that ends the launcher.
  vexel::platform::Delay(200);
  return 1;
}

int TSplash::OpenMainMenu() {
  LauncherMenu->ShowTabber("MAINMENU");
  return 0;
}

int TSplash::OpenAboutMenu() {
  LauncherMenu->ShowTabber("ABOUTMENU");
  // AboutSound is null once Close has run, hence the test.
  if (AboutSound) AboutSound->PlayNow();
  return 0;
}

int TSplash::OpenHiscoreMenu() {
  LauncherMenu->ShowTabber("HISCOREMENU");
  return 0;
}

int TSplash::OpenOptionsMenu() {
  LauncherMenu->ShowTabber("OPTIONSMENU");
  return 0;
}

int TSplash::OpenWebsite() {
  // With no site built in, the game's own page is opened instead. It is found relative to the
  // working folder.
  if (Website.empty()) {
    vexel::platform::OpenFile(GamePage);
  } else {
    vexel::platform::OpenAddress(Website);
  }
  return 0;
}

int TSplash::OpenHiscore() {
  const online::ScoreServiceSettings service = online::GetScoreServiceSettings();
  if (service.host.empty()) {
    // No score page without a service: the game's page says where the
    // local scores are kept.
    vexel::platform::OpenFile(GamePage);
  } else {
    vexel::platform::OpenAddress("http://" + service.host + "/" + service.game);
  }
  return 0;
}

// The chosen driver's button is shown pushed and the other is put back to default before the
// engine's driver is switched. ChangeDriverGL mirrors this.
int TSplash::ChangeDriverDX() {
  OptionsButton("DIRECTX")->SetPushed(1);
  OptionsButton("OPENGL")->SetDefault(1);
  vexel::SetDriver("DIRECTX");
  return 0;
}

int TSplash::ChangeDriverGL() {
  OptionsButton("OPENGL")->SetPushed(1);
  OptionsButton("DIRECTX")->SetDefault(1);
  vexel::SetDriver("OPENGL");
  return 0;
}

// Unlike the driver pair, the chosen mode is marked with SetOverlay. WindowedMode is the same
// value BuildOptionsMenu reads to decide which button starts pushed.
int TSplash::ChangeModeFullscreen() {
  OptionsButton("WINDOWED")->SetDefault(1);
  OptionsButton("FULLSCREEN")->SetOverlay(1);
  vexel::WindowedMode = 0;
  return 0;
}

int TSplash::ChangeModeWindow() {
  OptionsButton("FULLSCREEN")->SetDefault(1);
  OptionsButton("WINDOWED")->SetOverlay(1);
  // PrepareCycle and ReleaseCycle read this value too, to hide and show the pointer.
  vexel::WindowedMode = 1;
  return 0;
}

}  // namespace tavik
