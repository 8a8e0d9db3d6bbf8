#include "game/shell/rand_range.h"

#include <cstdint>

#include "engine/platform/random.h"

namespace tavik {

int RandRange(int a, int b) {
  const std::int64_t r = vexel::platform::RuntimeRandom().Next();
  // The span of two far-apart ints does not fit in an int.
  const std::int64_t d = std::int64_t{b} - a;
  if (d > 0) return static_cast<int>(a + r % (d + 1));
  return static_cast<int>(b + r % (-d + 1));
}

}  // namespace tavik
