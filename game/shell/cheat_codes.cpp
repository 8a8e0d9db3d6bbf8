/*
 * Keeps a rolling window of recent labels and, after each new label, compares its tail against
 * every registered sequence, calling each matching sequence's function.
 */
#include "game/shell/cheat_codes.h"

#include <algorithm>

namespace tavik {

int TCheatData::Check(const std::vector<std::string>& codes) const {
  // A window shorter than the sequence cannot end with it, and this also keeps codes.end() minus
  // the size from running before begin().
  if (codes.size() < Sequence.size()) return 0;
  if (std::equal(Sequence.begin(), Sequence.end(), codes.end() - Sequence.size()) && Call) Call();
  return 0;
}

int TCheatCodes::AddCheat(std::function<int()> call, std::vector<std::string> sequence) {
  auto cheat = std::make_shared<TCheatData>();
  cheat->Call = std::move(call);
  cheat->Sequence = std::move(sequence);
  Cheats.push_back(std::move(cheat));
  return 0;
}

int TCheatCodes::AddCode(const std::string& label) {
  Codes.push_back(label);
  if (Codes.size() > static_cast<std::size_t>(MAXCODES)) Codes.erase(Codes.begin());
  // A call may register further sequences; they are checked next time.
  const auto cheats = Cheats;
  for (const auto& cheat : cheats) cheat->Check(Codes);
  return 0;
}

}  // namespace tavik
