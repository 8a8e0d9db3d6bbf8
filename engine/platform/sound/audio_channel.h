// A playback channel: plays one sound at a time at its own volume and
// rate, and can be paused, resumed and stopped. Playing a sound on a
// channel replaces what it played. The channel speaks to the audio device
// that was current when it was allocated (audio_device.h), for its whole
// life, and is released on that device when the last reference goes.
//
// Main thread only.
//
// Depends on: engine/platform/sound/audio_device.h, engine/platform/sound/sound.h.
#pragma once

#include <memory>

#include "engine/platform/sound/audio_device.h"
#include "engine/platform/object.h"
#include "engine/platform/sound/sound.h"

namespace vexel::platform {

class AudioChannel : public Object {
 public:
  // A silent channel at volume 1 and rate 1 on the current device.
  static std::shared_ptr<AudioChannel> Allocate();
  ~AudioChannel() override;
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  // Starts the sound from its beginning, unpaused, looping when the sound
  // is music.
  void Play(const Sound& sound);
  // Silences the channel; a later Resume does not bring the sound back.
  void Stop();
  // Holds the sound where it is; Resume goes on from there. Neither has an
  // effect on a channel that plays nothing.
  void Pause();
  void Resume();
  // The volume, clamped to 0 to 1 (not a number counts as 0).
  void SetVolume(float volume);
  // The playback speed (1 as recorded, 0.5 half speed and an octave down).
  // A rate that is not a positive number is ignored.
  void SetRate(float rate);

  float Volume() const { return volume_; }
  float Rate() const { return rate_; }
  int Id() const { return id_; }

 private:
  AudioChannel(std::shared_ptr<AudioDevice> device, int id);
  void Send(AudioOperation::Kind kind, std::shared_ptr<const SoundSample> sample = nullptr,
            bool loop = false);

  std::shared_ptr<AudioDevice> device_;
  int id_;
  float volume_ = 1;
  float rate_ = 1;
};

using AudioChannelPtr = std::shared_ptr<AudioChannel>;

}  // namespace vexel::platform
