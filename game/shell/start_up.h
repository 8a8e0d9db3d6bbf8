// The game's start-up, from the modules' initialisation to the stall
// guard, one function per step so that each can run on its own. RunStartUp
// runs them all in order; the main cycle follows. Every step raises the
// errors of the engine operations it calls (a missing or broken resource
// ends the process through main's one handler). The platform's system,
// display, audio device and launcher toolkit are installed before.
// Depends on the engine, the online client, the launcher, the settings,
// the score tables, the gameplay data and the program values. Main thread
// only.
#pragma once

namespace tavik {

// The name of the guard that keeps a second copy from starting.
inline constexpr const char* kSingleInstanceName = "npqvbgprptlq";
// The resource pack, beside the program or, installed, in kInstalledDataFolder.
inline constexpr const char* kPackFile = "Packed.vxp";
// Where an install keeps the pack, cert.pem and the icon, from the program's
// own folder (P/games/tavik beside P/share/games/tavik/).
inline constexpr const char* kInstalledDataFolder = "../share/games/tavik";
// The character set of the game font; the codes above 127 are Latin-1.
inline constexpr const char* kGameFontCharset =
    "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xA1\xBF\xB4\xA8\xAF<";

// The HTTPS client (before any worker thread), then the engine.
void StartModules();
// Ends the process with status 0 when another copy of the game runs,
// after one line on standard error that says so.
void GuardSingleInstance();
// The score service's host, path, game, version and signing value.
void ConfigureScoreService();
// ResourcePrefix, the pack "Packed.vxp" and every resource of the table.
// Raises "Packed.vxp not found: looked in <each place>" when the pack
// cannot be opened, naming the working folder and every place the program
// looks for its files.
void RegisterPackAndResources();
// The language list, the two empty score tables, the player's folders
// made (or reported in one line when they cannot be), the six settings
// read from the player's "Tavik!.ini" (created empty when missing) and
// applied; then the name and the volume levels worked out from them, so
// that a launcher closed after loading writes them back as read.
void ReadSettings();
// The launcher until START GAME; then the pointer hidden in full screen.
void RunLauncher();
// GameFont from font_tavik.png, with a shadow 2 pixels off.
void LoadGameFont();
// LogoSheet: the logo with its blurred copy beside it and the frames of
// the menus and the head-up display.
void BuildLogoSheet();
// The game display, 1024 x 768 at 60 Hz, in the mode and on the back end
// the settings chose.
void OpenGameDisplay();
// The clock and "PLEASE WAIT..." over what the screen shows, flipped.
// Returns 0.
int DrawPleaseWait();
// The stored name checked, the levels read and the volumes applied.
void ApplyNameAndVolumes();
// The settings written, every loaded file deciphered, the gameplay data
// defined and the generators seeded from the clock.
void PrepareGame();
// MenuFont, GamePlayer and the stall guard.
void CreatePlayer();

// Every step above, in order.
void RunStartUp();
// The steps from RegisterPackAndResources on, in order: what follows the
// score service's configuration.
void RunStartUpFromPack();

}  // namespace tavik
