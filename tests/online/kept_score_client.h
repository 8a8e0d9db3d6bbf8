// What the score client holds for the whole process (the service's settings
// and the session), taken when it is made and given back when it goes: a
// test that points the client elsewhere or opens a session leaves the next
// test what it found. Test threads only.
#pragma once

#include "online/score_session.h"
#include "online/service_settings.h"

namespace tavik::online {

class KeptScoreClient {
 public:
  KeptScoreClient() = default;
  ~KeptScoreClient() {
    SetScoreServiceSettings(settings_);
    ReplaceScoreSession(session_);
  }
  KeptScoreClient(const KeptScoreClient&) = delete;
  KeptScoreClient& operator=(const KeptScoreClient&) = delete;

 private:
  ScoreServiceSettings settings_ = GetScoreServiceSettings();
  ScoreSession session_ = CurrentScoreSession();
};

}  // namespace tavik::online
