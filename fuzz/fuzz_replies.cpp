// The score service's replies on any bytes: the handshake's session, the
// top list and the "ok" of a report or save.
#include <cstdint>
#include <string_view>

#include "online/service_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavik::online;
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  if (Contains(reply, kHandshakeMarker)) SessionFromHandshakeReply(reply);
  if (Contains(reply, kHighscoreMarker)) HighscoresFromReply(reply);
  Contains(reply, kDoneMarker);
  return 0;
}
