#include "game/shell/in_game_score_entry.h"

namespace tavik {

int InGameScoreEntry::Initialize() { return 0; }

int InGameScoreEntry::Remove() {
  if (Fields) Fields->Remove();
  Fields = nullptr;
  return 0;
}

int InGameScoreEntry::Run(int) { return 1; }

}  // namespace tavik
