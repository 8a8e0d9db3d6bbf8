// InGameScoreEntry: the name entry the game runs when a finished game's
// score makes the current table. For now it enters nothing: its Run
// returns at once, and the score goes into the table under the stored
// name. Depends on game/shell/game_menu. Main thread only.
#pragma once

#include <memory>

#include "game/shell/game_menu.h"

namespace tavik {

class InGameScoreEntry : public TGameMenu {
 public:
  // Returns 0.
  virtual int Initialize();
  // Returns 0.
  virtual int Remove();
  // Returns 1: the score is entered under UserName.
  int Run(int delay) override;
};

// The score entry of the current menu pass; null between passes.
inline std::shared_ptr<InGameScoreEntry> ActiveScoreEntry;

}  // namespace tavik
