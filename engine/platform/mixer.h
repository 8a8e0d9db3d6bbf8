// The software mixer: keeps one voice per allocated channel and mixes the
// voices that play into interleaved stereo 16-bit output at a fixed rate.
// Each voice is resampled by linear interpolation from its sample's rate,
// times its playback rate, to the output rate; mono samples play on both
// sides, samples of more than two channels play their first two.
//
// Thread safety: Apply (the main thread's side) and Mix (the audio
// thread's side) may run at the same time; one lock guards the voices.
//
// Depends on: engine/platform/audio_device.h.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/audio_device.h"

namespace vexel::platform {

class Mixer {
 public:
  static constexpr int kOutputChannels = 2;

  explicit Mixer(int output_rate) : output_rate_(output_rate) {}

  // Carries out a channel's operation; operations on channels that were
  // never allocated here, or were freed, are ignored.
  void Apply(const AudioOperation& operation);

  // Writes frames x 2 values: the sum of every voice that plays and is not
  // paused, each scaled by its volume, clipped to the 16-bit range; and
  // moves those voices on. A voice that reaches the end of a sound that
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

  const int output_rate_;
  std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace vexel::platform
