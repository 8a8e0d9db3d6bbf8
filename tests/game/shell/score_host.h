// For as long as it lives, the score service's host is the one given, as
// in a build configured with it ("" plays as a build without one); the
// settings as they were come back afterwards. Test threads only.
#pragma once

#include <string>

#include "online/service_settings.h"
#include "tests/online/kept_score_client.h"

namespace tavik::testing {

class ScoreHost {
 public:
  explicit ScoreHost(const std::string& host) { Set(host); }
  ScoreHost(const ScoreHost&) = delete;
  ScoreHost& operator=(const ScoreHost&) = delete;

  static void Set(const std::string& host) {
    auto settings = online::BuiltInScoreServiceSettings();
    settings.host = host;
    online::SetScoreServiceSettings(settings);
  }

 private:
  online::KeptScoreClient kept_;
};

}  // namespace tavik::testing
