// The game's six settings in the player's "Tavik!.ini", and the
// program-wide values they feed: the player's name, the sound and music
// levels and the online flag. The start-up declares the settings, reads the
// file, applies them, checks the stored name and reads the levels; the
// menus, the launcher and the exits save them. Depends on the settings
// store (ini.h), the engine's graphics mode and the online client's name
// rule. Main thread only; workers read UserName and OnlineMode only while
// the main thread leaves them alone.
#pragma once

#include <string>

namespace tavik {

inline constexpr const char* kSettingsFile = "Tavik!.ini";
// The break characters of every setting: "," separates values and each of
// the others counts as ",".
inline constexpr const char* kSettingBreaks = ",;*x-_/\\";

// 1 while the online table is in use, from the HIGHSCORE setting.
extern int OnlineMode;
// The player's name, upper case.
extern std::string UserName;
// Volume indices 0..9: the stored levels 1..10 minus one.
extern int SoundLevel;
extern int MusicLevel;

// Declares USERNAME, SOUNDLEVEL, MUSICLEVEL, SCREENMODE, HIGHSCORE and
// GRAPHICSDRIVER with their defaults, in that order, each one value.
void DeclareSettings();

// OnlineMode = 1 when text is exactly "ONLINE" (case counts) and the
// score service has a host, else 0. The choice itself is kept: a build
// without a host saves HIGHSCORE as the text asked ("ONLINE" or "LOCAL").
void SetHighscoreMode(const std::string& text);

// Applies SCREENMODE, HIGHSCORE and GRAPHICSDRIVER to the engine's window
// mode, OnlineMode and the engine's back end, and writes each back in the
// one form it is saved in ("WINDOWED"/"FULLSCREEN", "ONLINE"/"LOCAL",
// "DIRECTX"/"OPENGL"); HIGHSCORE follows OnlineMode in a build with a
// score host and the stored choice in one without.
void ApplySettings();

// Writes the game's state into the six settings (the name upper-cased, the
// levels plus one, the window mode, the table mode, the back end) and the
// settings file in the player's settings folder (player_files.h). A file
// that cannot be written is silently left as it is.
void SaveSettings();

// UserName = USERNAME in upper case. A name the score service would reject
// in lower case, or one shorter than 3 characters, puts the setting back to
// its default and takes that instead.
void CheckStoredName();

// The volume index of a stored level: the text read as an integer, minus
// one, clamped to 0..9 (text without digits counts as 0).
int SettingLevel(const std::string& value);
// The volume of an index, in the single-precision steps the mixer takes:
// 9 gives 0.9, 0 gives silence.
float LevelVolume(int level);
// SoundLevel and MusicLevel from SOUNDLEVEL and MUSICLEVEL.
void ReadVolumeLevels();

}  // namespace tavik
