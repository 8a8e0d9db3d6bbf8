// What the score client holds for the whole process (the service's settings
// and the session), taken when it is made and given back when it goes: a
// test that points the client elsewhere or opens a session leaves the next
// test what it found. Test threads only.
#pragma once

#include "online/score_service.h"

namespace tavik::online {

class KeptScoreClient {
 public:
  KeptScoreClient() = default;
  ~KeptScoreClient() {
    SetScoreServiceSettings(kept_.settings);
    ReplaceScoreSession(kept_.session);
  }
  KeptScoreClient(const KeptScoreClient&) = delete;
  KeptScoreClient& operator=(const KeptScoreClient&) = delete;

 private:
  ScoreClientState kept_ = CurrentScoreClientState();
};

}  // namespace tavik::online
