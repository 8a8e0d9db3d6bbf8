// TCheatCodes: matches the most recent labels a menu was given (clicked
// fields, typed letters, clicked bubbles) against registered sequences and
// calls a sequence's function whenever the labels end with it. The game
// registers no sequence of its own. Depends on nothing but the standard
// library. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class TCheatData {
 public:
  std::vector<std::string> Sequence;
  std::function<int()> Call;

  // Calls Call when codes ends with Sequence (exact texts). Returns 0.
  int Check(const std::vector<std::string>& codes) const;
};

class TCheatCodes {
 public:
  static constexpr int MAXCODES = 20;

  std::vector<std::shared_ptr<TCheatData>> Cheats;
  // The last labels given, oldest first; never more than MAXCODES.
  std::vector<std::string> Codes;

  // Registers the sequence with its function. Returns 0.
  int AddCheat(std::function<int()> call, std::vector<std::string> sequence);
  // Appends the label, dropping the oldest beyond MAXCODES, then checks
  // every registered sequence. Codes is kept after a match. Returns 0.
  int AddCode(const std::string& label);
};

}  // namespace tavik
