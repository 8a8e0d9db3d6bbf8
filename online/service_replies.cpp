#include "online/service_replies.h"

namespace tavik::online {
namespace {

// The substring rule the protocol was written against: positions past the
// end read as spaces.
std::string PaddedRange(std::string_view text, std::size_t start, std::size_t length) {
  std::string range(length, ' ');
  for (std::size_t i = 0; i < length && start + i < text.size(); ++i) range[i] = text[start + i];
  return range;
}

constexpr std::string_view kNameClose = "</name>";
constexpr std::string_view kScoreOpen = "<score>";
constexpr std::string_view kScoreClose = "</score>";

// Finds a tag at or after positions that only grow, so that one reply is
// scanned about once per tag however its entries are shaped.
class TagFinder {
 public:
  TagFinder(std::string_view text, std::string_view tag) : text_(text), tag_(tag) {}

  // The first position of the tag at or after `from`, or npos.
  std::size_t From(std::size_t from) {
    if (!searched_ || (found_ != std::string_view::npos && found_ < from)) {
      found_ = text_.find(tag_, from);
      searched_ = true;
    }
    return found_;
  }

 private:
  std::string_view text_;
  std::string_view tag_;
  std::size_t found_ = 0;
  bool searched_ = false;
};

// The text from `from` up to the closing tag when it comes before `limit`
// (npos: no limit), else empty. Keeping each value inside its own entry
// keeps all values together no longer than the reply.
std::string UpTo(std::string_view text, std::size_t from, TagFinder& closing,
                 std::size_t limit) {
  const std::size_t end = closing.From(from);
  if (end == std::string_view::npos || end > limit) return std::string();
  return std::string(text.substr(from, end - from));
}

}  // namespace

ScoreSession SessionFromHandshakeReply(std::string_view reply) {
  ScoreSession session;
  session.key = PaddedRange(reply, 4, 40);
  if (reply.size() > 48) session.id = std::string(reply.substr(48));
  return session;
}

Highscores HighscoresFromReply(std::string_view reply) {
  Highscores entries;
  TagFinder name_open(reply, kHighscoreMarker);
  TagFinder name_close(reply, kNameClose);
  TagFinder score_open(reply, kScoreOpen);
  TagFinder score_close(reply, kScoreClose);
  std::size_t rest = 0;
  for (;;) {
    const std::size_t name_at = name_open.From(rest);
    if (name_at == std::string_view::npos) break;
    rest = name_at + kHighscoreMarker.size();
    const std::size_t score_at = score_open.From(rest);
    // With no score left, no later entry can have one either.
    if (score_at == std::string_view::npos) break;
    std::string name = UpTo(reply, rest, name_close, score_at);
    rest = score_at + kScoreOpen.size();
    std::string score = UpTo(reply, rest, score_close, name_open.From(rest));
    entries.emplace_back(std::move(name), std::move(score));
  }
  return entries;
}

}  // namespace tavik::online
