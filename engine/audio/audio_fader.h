// TAudioFader: one queued command of an audio object ("FADER", "PLAY",
// "RESUME" or "FREEPLAY"). A command acts on the first frame whose engine
// time is strictly later than its StartTime; a fade then moves the
// object's volume by its rate times the frame time until the first frame
// after its EndTime, which sets the target exactly. Commands can be frozen
// for a pause and thawed later by the length of the pause.
// Main thread only.
//
// Depends on: engine/scene/global_timer.h, engine/audio/audio.h (the owner).
#pragma once

#include <string>

#include "engine/scene/live_count.h"
#include "engine/platform/object.h"

namespace vexel {

class TAudio;

class TAudioFader : public Object, public LiveCount<TAudioFader> {
 public:
  // What Update asks the owner to do.
  static constexpr int kNone = 0;
  static constexpr int kPlay = 1;
  static constexpr int kResume = 2;
  static constexpr int kFreePlay = 4;

  std::string Mode;
  // "FADER": the rate in volume units per second, taken from the owner's
  // volume on the fade's first active frame; -1.0 until then.
  float Value = -1.0f;
  // "FADER": the target volume, 0 to 1.
  float Volume = 0;
  int StartTime = 0;
  // "FADER": when the fade is complete.
  int EndTime = 0;
  // Engine time at which the command was frozen; 0 while it runs.
  int PauseTimer = 0;
  // "FADER": true once the rate is taken. Kept apart from Value because a
  // real rate can be -1.0 (a fade from 1 to 0 over a second).
  bool Started = false;

  // Runs the command for this frame against its owner, whose FadeList
  // holds it. A command that is done takes itself out of that list.
  // Returns kNone, or for a play or resume the action the owner is to
  // take on its channel.
  int Update(TAudio& audio);
  // Freezes the command at the engine time; a command frozen already keeps
  // its first freeze time.
  void Pause();
  // Thaws the command, moving StartTime and EndTime on by the time it was
  // frozen; no effect on a command that runs.
  void Resume();
};

}  // namespace vexel
