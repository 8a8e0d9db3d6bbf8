// TLevelData: one level of a world: its time, its end rule, its sounds, the
// spawn rows of the enemies that appear when it starts, and the start and
// end actions the game's state machine runs around it.
// Depends on engine/audio and the enemy kind registry. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace tavik {

class TEnemyData;

class TLevelData {
 public:
  // [kind index, x, y, heading], in the order added.
  using SpawnRow = std::array<int, 4>;

  // Spawn flags of AddEnemy; a row outside the screen on the flagged sides.
  static constexpr int SPAWNTOP = 1;
  static constexpr int SPAWNBOTTOM = 2;
  static constexpr int SPAWNLEFT = 4;
  static constexpr int SPAWNRIGHT = 8;
  static constexpr int SPAWNCENTRE = 16;

  std::vector<SpawnRow> EnemyData;
  // Seconds; 0 keeps the level clock stopped.
  int LevelTime = 0;
  std::shared_ptr<vexel::TAudio> LevelVoice;
  std::shared_ptr<vexel::TAudio> LevelFinishSound;
  // Gets the delay in ms before its show begins; returns the show's length.
  std::function<int(int)> LevelStart = DummyFunction1;
  // Returns the extra wait in ms before the next level.
  std::function<int()> LevelEnd = DummyFunction2;
  // 0: the level ends when no enemy is left; 1: when the clock has stopped.
  int EndWhen = 0;
  // Non-zero: the clock beeps in the last five seconds.
  int Last5Warning = 1;

  static int DummyFunction1(int delay);
  static int DummyFunction2();

  // Drops the level's voice and finish sound.
  void Clear();
  // "m:ss" or "m.ss" (minutes and seconds) or plain seconds; each number
  // read as the runtime's text-to-integer does, so junk reads as 0.
  void SetLevelTime(const std::string& text);
  // Raise the audio manager's and the loader's errors for a missing sound.
  void SetLevelVoice(const std::string& source, float volume);
  void SetLevelFinishSound(const std::string& source, float volume);
  // Appends a row for the kind: off the screen on the sides the flags name
  // (centre first, then top or bottom, then left or right), heading for
  // the screen's centre.
  void AddEnemy(const std::shared_ptr<TEnemyData>& kind, int flags);
  const std::vector<SpawnRow>& GetEnemiesData() const;
};

using LevelPtr = std::shared_ptr<TLevelData>;

}  // namespace tavik
