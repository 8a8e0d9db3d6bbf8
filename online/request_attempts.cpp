#include "online/request_attempts.h"

#include "engine/platform/clock.h"

namespace tavik::online {

bool TryThreeTimes(const std::function<bool()>& attempt) {
  for (int a = 1; a <= 3; ++a) {
    if (attempt()) return true;
    vexel::platform::Delay(10 * a);
  }
  return false;
}

}  // namespace tavik::online
