#include "online/service_settings.h"

#include <mutex>

namespace tavik::online {
namespace {

std::mutex settings_lock;
// Never destroyed: workers that are never joined read it, and the process
// may end under them.
ScoreServiceSettings& Settings() {
  static auto* settings = new ScoreServiceSettings;
  return *settings;
}

}  // namespace

ScoreServiceSettings BuiltInScoreServiceSettings() {
  ScoreServiceSettings settings;
  settings.host = TAVIK_SCORE_HOST;
  settings.path = "/gsv/";
  settings.game = "Tavik";
  settings.version = "1.2.0(94)";
  settings.signing_value = TAVIK_SIGNING_VALUE;
  return settings;
}

std::string BuiltInWebsite() { return TAVIK_WEBSITE; }

void SetScoreServiceSettings(const ScoreServiceSettings& settings) {
  std::lock_guard<std::mutex> hold(settings_lock);
  Settings() = settings;
}

ScoreServiceSettings GetScoreServiceSettings() {
  std::lock_guard<std::mutex> hold(settings_lock);
  return Settings();
}

bool HasScoreService() { return !GetScoreServiceSettings().host.empty(); }

}  // namespace tavik::online
