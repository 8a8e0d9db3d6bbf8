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

std::string_view After(std::string_view text, std::string_view tag) {
  return text.substr(text.find(tag) + tag.size());
}

std::string UpTo(std::string_view text, std::string_view tag) {
  const std::size_t end = text.find(tag);
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end));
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
  std::string_view rest = reply;
  while (Contains(rest, "<name>")) {
    rest = After(rest, "<name>");
    std::string name = UpTo(rest, "</name>");
    if (!Contains(rest, "<score>")) continue;
    rest = After(rest, "<score>");
    entries.emplace_back(std::move(name), UpTo(rest, "</score>"));
  }
  return entries;
}

}  // namespace tavik::online
