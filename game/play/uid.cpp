#include "game/play/uid.h"

namespace tavik {

std::string NewUID() {
  // A serial number rather than an address: an address can come back for a
  // later object once the first is freed.
  static unsigned long long serial = 0;
  return "UID" + std::to_string(++serial);
}

}  // namespace tavik
