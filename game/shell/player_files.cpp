/*
 * Works out the player's settings and score folders from the XDG variables, falling back to
 * home-relative defaults, and adds the game's own folder. At start-up it makes both, reporting
 * each one that fails so the game can keep running without saving there.
 */
#include "game/shell/player_files.h"

#include <cstdio>

#include "engine/platform/user_folders.h"
#include "game/shell/score_table.h"
#include "game/shell/settings.h"

namespace tavik {

namespace {

constexpr const char* kGameFolder = "/tavik/";

}  // namespace

std::string SettingsFolder() {
  return vexel::platform::UserFolder("XDG_CONFIG_HOME", ".config") + kGameFolder;
}

std::string ScoreFolder() {
  return vexel::platform::UserFolder("XDG_DATA_HOME", ".local/share") + kGameFolder;
}

std::string SettingsFilePath() { return SettingsFolder() + kSettingsFile; }

std::string ScoreDatabasePath() { return ScoreFolder() + kLocalScoreFile; }

bool PreparePlayerFolder(const std::string& folder) {
  std::string reason;
  if (vexel::platform::MakePrivateFolder(folder, reason)) return true;
  std::fprintf(stderr, "Tavik!: cannot keep files in %s (%s); playing on without saving them.\n",
               folder.c_str(), reason.c_str());
  return false;
}

bool PreparePlayerFiles() {
  // Both results are stored before they are combined, so the score folder is still tried and
  // reported even when the settings folder fails; a plain && would skip it.
  const bool settings = PreparePlayerFolder(SettingsFolder());
  const bool scores = PreparePlayerFolder(ScoreFolder());
  return settings && scores;
}

}  // namespace tavik
