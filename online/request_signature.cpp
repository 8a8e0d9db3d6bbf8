/*
 * Builds the two request signatures by hashing the concatenated parts, with no separator between
 * them.
 */
#include "online/request_signature.h"

#include "online/sha1.h"

namespace tavik::online {

std::string EndGameSignature(int score, const ScoreSession& session, std::string_view signing_value) {
  // std::to_string writes the score in plain decimal, with a leading minus when the score is
  // negative.
  return Sha1Hex(std::to_string(score) + session.key + std::string(signing_value));
}

std::string SaveSignature(const ScoreSession& session, std::string_view signing_value) {
  return Sha1Hex(session.id + session.key + std::string(signing_value));
}

}  // namespace tavik::online
