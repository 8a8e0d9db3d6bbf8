#include "game/shell/settings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/drawing/graphics_mode.h"
#include "engine/platform/text.h"
#include "engine/platform/text_to_int.h"
#include "game/shell/ini.h"
#include "game/shell/player_files.h"
#include "online/name_rule.h"
#include "online/service_settings.h"

namespace tavik {

int OnlineMode = 0;
std::string UserName;
int SoundLevel = 0;
int MusicLevel = 0;

void DeclareSettings() {
  NewIniField("USERNAME", {"", "TAVIK"}, 0, kSettingBreaks);
  NewIniField("SOUNDLEVEL", {"", "10"}, 0, kSettingBreaks);
  NewIniField("MUSICLEVEL", {"", "10"}, 0, kSettingBreaks);
  NewIniField("SCREENMODE", {"", "FULLSCREEN"}, 0, kSettingBreaks);
  NewIniField("HIGHSCORE", {"", "ONLINE"}, 0, kSettingBreaks);
  NewIniField("GRAPHICSDRIVER", {"", "DIRECTX"}, 0, kSettingBreaks);
}

namespace {

// The table the settings ask for. A build without a score service plays on
// the local table but keeps the player's choice for a build that has one.
int ChosenOnline = 0;

std::string HighscoreSetting() {
  const bool online = online::HasScoreService() ? OnlineMode == 1 : ChosenOnline == 1;
  return online ? "ONLINE" : "LOCAL";
}

}  // namespace

void SetHighscoreMode(const std::string& text) {
  ChosenOnline = text == "ONLINE" ? 1 : 0;
  // Without a service to talk to, an online table would take no score at
  // all: the local one keeps them instead.
  OnlineMode = ChosenOnline == 1 && online::HasScoreService() ? 1 : 0;
}

void ApplySettings() {
  vexel::SetWindowed(GetIniValue("SCREENMODE"));
  SetIniField("SCREENMODE", vexel::WindowedMode != 0 ? "WINDOWED" : "FULLSCREEN");
  SetHighscoreMode(GetIniValue("HIGHSCORE"));
  SetIniField("HIGHSCORE", HighscoreSetting());
  vexel::SetDriver(GetIniValue("GRAPHICSDRIVER"));
  SetIniField("GRAPHICSDRIVER", vexel::GraphicsDriverName);
}

void SaveSettings() {
  SetIniField("USERNAME", vexel::Upper(UserName));
  SetIniField("SOUNDLEVEL", std::to_string(SoundLevel + 1));
  SetIniField("MUSICLEVEL", std::to_string(MusicLevel + 1));
  SetIniField("SCREENMODE", vexel::WindowedMode != 0 ? "WINDOWED" : "FULLSCREEN");
  SetIniField("HIGHSCORE", HighscoreSetting());
  SetIniField("GRAPHICSDRIVER", vexel::GraphicsDriverName);
  WriteIni(SettingsFolder(), kSettingsFile);
}

void CheckStoredName() {
  UserName = vexel::Upper(GetIniValue("USERNAME"));
  if (!online::ValidateName(vexel::Lower(UserName)) || UserName.size() < 3) {
    SetIniField("USERNAME", "");
    UserName = GetIniValue("USERNAME");
  }
}

int SettingLevel(const std::string& value) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{vexel::TextToInt(value)} - 1, 0, 9));
}

float LevelVolume(int level) { return static_cast<float>(level) * 0.1f; }

void ReadVolumeLevels() {
  SoundLevel = SettingLevel(GetIniValue("SOUNDLEVEL"));
  MusicLevel = SettingLevel(GetIniValue("MUSICLEVEL"));
}

}  // namespace tavik
