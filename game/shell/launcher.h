// TSplash: the launcher window shown before the game's display opens. It
// loads every registered resource behind a loading bar while a worker
// fills both score tables, then offers the main, about, high-score and
// options pages until the player starts the game. Closing the window ends
// the process. Depends on the engine's launcher widgets, loader, sheets,
// fonts and audio, the settings, the texts and the score tables.
// Main thread only, except LoadHighscore, which is the worker's entry.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/text/font_image.h"
#include "engine/launcher/gui_menu.h"
#include "engine/images/image_sheet.h"
#include "engine/platform/pixmap.h"
#include "game/shell/score_table.h"
#include "online/service_settings.h"

namespace tavik {

// The launcher window; null outside the launcher.
inline vexel::GUIMenuPtr LauncherMenu;
// The maker's jingle, made and released with the launcher.
inline std::shared_ptr<vexel::TAudio> AboutSound;

class TSplash {
 public:
  static constexpr int MENUWIDTH = 320;
  static constexpr int MENUHEIGHT = 240;
  // The game's own page, made by the build beside the program (the working
  // folder) from the README's player sections.
  static constexpr const char* GamePage = "tavik.html";
  // The maker's web-site address; the build's TAVIK_WEBSITE, "" when unset.
  static inline std::string Website = online::BuiltInWebsite();

  vexel::ImageSheetPtr SplashSheet1, SplashSheet2;
  vexel::platform::PixmapPtr Background, BackgroundVer, Bright;
  vexel::FontPtr Font;
  std::shared_ptr<vexel::TAudio> Overlay, Click;

  // Loads the launcher's own files and builds its sheets, pictures, font
  // and sounds. Throws the loader's or the sheet's error for a missing or
  // unreadable file.
  void Initialize();
  // Releases what Initialize made; LauncherMenu and AboutSound become null.
  void Close();
  // Shows the launcher until START GAME; returns 0. Closing the window (or,
  // after loading, a terminate request) ends the process with status 0:
  // while loading without writing the settings, after it with them written.
  // Throws the loader's errors for a resource that fails to load.
  int Run();
  // The loading page: loads every registered resource in the background,
  // waiting for events until the loader is done.
  void RunLoader();
  void BuildMainMenu();
  void BuildAboutMenu();
  void BuildHiscoreMenu();
  void BuildOptionsMenu();
  // Acts on one event of the pages' loop: 0 to go on, 1 once the game is
  // started (the window closed and Close run).
  int HandleEvent(int id);

  // The worker's entry: refills the online table (only when the build has
  // a score service), then the local one.
  static void LoadHighscore(void* argument);
  // Redraw the high-score page's and the options page's pictures.
  static void UpdateHiscoreMenu();
  static void UpdateOptionsMenu();
  // Draws the table's entries into target as rows of name and score, the
  // row n centred on (320 * xFraction, 68 + 11n); returns target.
  static vexel::platform::PixmapPtr BuildScoreList(const TScoreTable& table,
                                                   const std::array<int, 3>& nameColour,
                                                   const std::array<int, 3>& scoreColour, int set,
                                                   float xFraction,
                                                   const vexel::platform::PixmapPtr& target);

  // The buttons' actions: 0 keeps the launcher open, 1 ends it.
  static int ChangeDriverDX();
  static int ChangeDriverGL();
  static int ChangeModeFullscreen();
  static int ChangeModeWindow();
  static int OpenMainMenu();
  static int OpenAboutMenu();
  static int OpenHiscoreMenu();
  static int OpenOptionsMenu();
  // Open the maker's site (Website) and the game's score page in the
  // browser; an address that is not a plain http(s) one is not opened. A
  // build without a site, or without a score service, opens the game's own
  // page beside the program (GamePage) instead, when it is there.
  static int OpenWebsite();
  static int OpenHiscore();
  static int GameStart();
};

}  // namespace tavik
