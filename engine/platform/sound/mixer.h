// The software mixer: keeps one voice per allocated channel and mixes the
// voices that play into interleaved stereo 16-bit output at a fixed rate.
// Each voice is resampled by linear interpolation from its sample's rate,
// times its playback rate, to the output rate; mono samples play on both
// sides, samples of more than two channels play their first two. Where the
// voices together pass -1 dBFS (the most any of the game's files peaks at),
// a gain that rides the sum's envelope brings it back there, and what gets
// past before the gain comes down is bent smoothly under full scale: so
// overlapping sounds duck together instead of wrapping or squaring off,
// while silence and one sound at its volume pass exactly as they are.
//
// Thread safety: Apply (the main thread's side) and Mix (the audio
// thread's side) may run at the same time; one lock guards the voices.
//
// Depends on: engine/platform/sound/audio_device.h.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/sound/audio_device.h"

namespace vexel::platform {

class Mixer {
 public:
  static constexpr int kOutputChannels = 2;

  explicit Mixer(int output_rate);

  // Carries out a channel's operation; operations on channels that were
  // never allocated here, or were freed, are ignored.
  void Apply(const AudioOperation& operation);

  // Writes frames x 2 values: the sum of every voice that plays and is not
  // paused, each scaled by its volume, under the riding gain, so never
  // beyond the 16-bit range; and moves those voices on. A voice that reaches the end of a sound that
  // does not loop falls silent.
  void Mix(std::int16_t* out, int frames);

  int OutputRate() const { return output_rate_; }

 private:
  struct Voice {
    int channel = 0;
    std::shared_ptr<const SoundSample> sample;
    // In frames of the sample, fractional.
    double position = 0;
    float volume = 1;
    float rate = 1;
    bool loop = false;
    bool playing = false;
    bool paused = false;
  };

  Voice* Find(int channel);
  // Adds the voice into the accumulator (frames x 2 floats).
  void MixVoice(Voice& voice, float* accumulator, int frames) const;
  // Writes the accumulator's frames to the output under the riding gain.
  void Limit(const float* accumulator, std::int16_t* out, int frames);

  const int output_rate_;
  // The riding gain's envelope of the sum: how far it goes each frame
  // towards a louder frame and, once held for hold_frames_, a quieter one.
  const float attack_;
  const float release_;
  const int hold_frames_;
  float envelope_ = 0;
  int held_ = 0;
  std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace vexel::platform
