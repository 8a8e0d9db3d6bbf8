#include "game/play/player_score.h"

#include "engine/platform/numbers.h"
#include "game/shell/rand_range.h"

namespace tavik {

int TPlayerScore::AddScore(int n) {
  const int total = Value() + n;
  if (total < 5) {
    Value1 = 0;
    Value2 = 0;
    Value3 = total;
    return 0;
  }
  // From 5 on the upper bound is at least 4, so Value1 >= 3 and the parts
  // rebuild the total exactly.
  const float upper = static_cast<float>(total) * 0.8f;
  Value1 = RandRange(3, vexel::Trunc(upper));
  Value2 = total / Value1;
  Value3 = total - Value1 * Value2;
  return 0;
}

int TPlayerScore::Value() const { return Value1 * Value2 + Value3; }

}  // namespace tavik
