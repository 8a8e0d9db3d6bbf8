// TGameClock: the countdown of a level's time on the head-up display. The
// state machine clears it and gives it the level's time at each level
// start; in the last five seconds it beeps, and at time over it rings and,
// in a level won by clearing its enemies, turns the level toxic.
// Type-level only. Depends on engine/text, engine/sprite, engine/audio,
// game/play/game_world. Main thread only.
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace tavik {

class TGameClock {
 public:
  // Text flags of the minutes:seconds text.
  static inline int Flags = 2;
  // Time given since the last ClearTime, in seconds; 0: stopped.
  static inline int Seconds = 0;
  // Engine time at which the clock started.
  static inline int StartTime = 0;
  static inline vexel::TextPtr Text;
  static inline vexel::SpritePtr Icon;
  static inline std::shared_ptr<vexel::TAudio> WarningAudio;
  static inline std::shared_ptr<vexel::TAudio> AlarmAudio;
  static inline std::shared_ptr<vexel::TAudio> TimeOverAudio;
  // The remaining second of the last beep; kept from level to level.
  static inline int LastWarning = 0;

  // Stops the clock.
  static void ClearTime();
  // A stopped clock starts now; a running one runs that much longer.
  static void AddTime(int seconds);
  // Once a frame: the beeps, time over and the minutes:seconds text. A
  // clock without its text, or stopped, does nothing.
  static void Update();
};

}  // namespace tavik
