#include "engine/audio/audio_fader.h"

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"

namespace vexel {

int TAudioFader::Update(TAudio& audio) {
  const int now = TGlobalTimer::CurrentTime;
  if (PauseTimer != 0 || now <= StartTime) return kNone;
  if (Mode == "FADER") {
    // Taking itself out may free this record, so the target is read first.
    const float target = Volume;
    if (now > EndTime) {
      // A fade of no length ends here on its first active frame, without a
      // rate ever being taken.
      audio.FadeList.Remove(this);
      audio.Volume = target;
    } else {
      if (!Started) {
        Started = true;
        Value = 1000.0f * (Volume - audio.Volume) / static_cast<float>(EndTime - StartTime);
      }
      audio.Volume += Value * TGlobalTimer::DeltaTime;
    }
    audio.ApplyChannelVolume();
    if (target != 0 && audio.Paused != 0) {
      audio.Channel->Resume();
      audio.Paused = 0;
    }
    return kNone;
  }
  if (Mode == "PLAY") {
    audio.FadeList.Remove(this);
    return audio.Paused != 0 ? kResume : kPlay;
  }
  if (Mode == "RESUME") {
    audio.FadeList.Remove(this);
    return kResume;
  }
  if (Mode == "FREEPLAY") {
    audio.FadeList.Remove(this);
    return kFreePlay;
  }
  return kNone;
}

void TAudioFader::Pause() {
  if (PauseTimer == 0) PauseTimer = TGlobalTimer::CurrentTime;
}

void TAudioFader::Resume() {
  if (PauseTimer == 0) return;
  const int frozen = TGlobalTimer::CurrentTime - PauseTimer;
  StartTime += frozen;
  EndTime += frozen;
  PauseTimer = 0;
}

}  // namespace vexel
