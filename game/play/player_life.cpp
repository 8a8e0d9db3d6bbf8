#include "game/play/player_life.h"

namespace tavik {

int TPlayerLife::AddLife(int n) {
  Value += n;
  return 0;
}

}  // namespace tavik
