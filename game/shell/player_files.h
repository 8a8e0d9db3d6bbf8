// Where the player's own files live: the settings file "Tavik!.ini" in
// $XDG_CONFIG_HOME/tavik/ (~/.config/tavik/ by default) and the local score
// database "Tavik!.db" in $XDG_DATA_HOME/tavik/ (~/.local/share/tavik/).
// What the program ships with (the pack, cert.pem, the icon) stays beside
// the program. Any thread: the paths are worked out from the environment
// at each call. Depends on the platform's user folders.
#pragma once

#include <string>

namespace tavik {

// The folders, each ending in "/".
std::string SettingsFolder();
std::string ScoreFolder();
// The two files' full paths.
std::string SettingsFilePath();
std::string ScoreDatabasePath();

// Makes the folder (and its parents) with mode 0700 when missing. False,
// after one line on standard error that names the folder and says the game
// plays on without saving there, when it cannot be made or written.
bool PreparePlayerFolder(const std::string& folder);

// Both folders, at start-up: true when both can take the player's files.
bool PreparePlayerFiles();

}  // namespace tavik
