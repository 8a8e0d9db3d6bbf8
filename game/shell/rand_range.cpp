#include "game/shell/rand_range.h"

#include "engine/platform/random.h"

namespace tavik {

int RandRange(int a, int b) {
  const int r = vexel::platform::RuntimeRandom().Next();
  const int d = b - a;
  if (d > 0) return a + r % (d + 1);
  return b + r % (a - b + 1);
}

}  // namespace tavik
