// Signatures of the signed requests: lower-case hexadecimal SHA-1 digests
// over the session and the signing value. Pure, callable from any thread.
#pragma once

#include <string>
#include <string_view>

#include "online/score_session.h"

namespace tavik::online {

// SHA-1 of the score in decimal + session key + signing value.
std::string EndGameSignature(int score, const ScoreSession& session, std::string_view signing_value);

// SHA-1 of session id + session key + signing value.
std::string SaveSignature(const ScoreSession& session, std::string_view signing_value);

}  // namespace tavik::online
