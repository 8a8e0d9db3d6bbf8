// TPlayerScore: the player's score, held as three parts (Value1 x Value2 +
// Value3) that every addition splits again at random, so that the total is
// never one number in memory.
// Depends on game/shell/rand_range. Main thread only.
#pragma once

#include "engine/platform/object.h"

namespace tavik {

class TPlayerScore : public vexel::Object {
 public:
  int Value1 = 0;
  int Value2 = 0;
  int Value3 = 0;

  // Adds n to the score and splits the new total again. Returns 0.
  int AddScore(int n);
  // Value1 x Value2 + Value3.
  int Value() const;
};

}  // namespace tavik
