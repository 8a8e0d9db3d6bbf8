// TPlayerLife: the creature's energy in points, three to a heart.
// Depends on nothing. Main thread only.
#pragma once

#include "engine/platform/object.h"

namespace tavik {

class TPlayerLife : public vexel::Object {
 public:
  // Energy in points; may go below 0 (a toxic touch deals 999).
  int Value = 0;

  // Adds n points (n < 0: damage). Returns 0.
  int AddLife(int n);
};

}  // namespace tavik
