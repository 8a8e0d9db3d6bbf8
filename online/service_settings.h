// Where the score service lives and what the client signs with. The start-up
// sets them once, on the main thread, before any request; requests on any
// thread read them. Depends on the platform's HTTPS limits.
#pragma once

#include <string>

#include "engine/platform/data/https_client.h"

namespace tavik::online {

struct ScoreServiceSettings {
  std::string host;           // host name, with ":port" when not 443
  std::string path;           // "/gsv/", appended to the host
  std::string game;           // the game's name on the service
  std::string version;        // kept for the record, never sent
  std::string signing_value;  // mixed into signatures; never sent, logged or shown
  vexel::platform::HttpsLimits limits;
  // All attempts of one request on the main thread end within this time.
  int main_thread_deadline_ms = 6000;
};

// The values this build was configured with: host and signing value from
// the build settings, path "/gsv/", game "Tavik", version "1.2.0(94)".
ScoreServiceSettings BuiltInScoreServiceSettings();

// The maker's web-site address from the build settings ("" when unset).
std::string BuiltInWebsite();

// Until set, every value is empty, and requests go nowhere useful.
void SetScoreServiceSettings(const ScoreServiceSettings& settings);
ScoreServiceSettings GetScoreServiceSettings();

// True when a service host is set: only then is there an online table to
// read or write. A build configured without TAVIK_SCORE_HOST has none.
bool HasScoreService();

}  // namespace tavik::online
