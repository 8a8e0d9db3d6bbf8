// The session the last successful handshake opened. Key and id are one
// pair under one lock, so no request can sign with the key of one session
// and send the id of another. Any thread may call.
#pragma once

#include <string>

namespace tavik::online {

struct ScoreSession {
  std::string key;  // 40 characters
  std::string id;
};

// A copy of the pair; both empty before the first successful handshake.
ScoreSession CurrentScoreSession();

// Replaces both values at once.
void ReplaceScoreSession(ScoreSession session);

}  // namespace tavik::online
