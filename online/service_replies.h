// Reading the score service's plain-text replies. Pure, callable from any
// thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/score_session.h"

namespace tavik::online {

// (name, score) pairs in the order the service sent them.
using Highscores = std::vector<std::pair<std::string, std::string>>;

// The success markers of each request.
inline constexpr std::string_view kHandshakeMarker = "key=";
inline constexpr std::string_view kHighscoreMarker = "<name>";
inline constexpr std::string_view kDoneMarker = "ok";

inline bool Contains(std::string_view reply, std::string_view marker) {
  return reply.find(marker) != std::string_view::npos;
}

// The key is the reply's characters 4 to 43, padded with spaces where the
// reply is shorter, and the id its characters from 48 on (empty when it
// ends sooner), wherever "key=" stood.
ScoreSession SessionFromHandshakeReply(std::string_view reply);

// Every "<name>" entry followed by a "<score>"; an entry without a later
// "<score>" is dropped. A name is empty when its "</name>" is missing or
// comes only after its "<score>", a score when its "</score>" is missing or
// comes only after the next "<name>". One pass over the reply.
Highscores HighscoresFromReply(std::string_view reply);

}  // namespace tavik::online
