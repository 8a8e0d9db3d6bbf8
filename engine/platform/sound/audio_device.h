// The audio output seam. Channels (audio_channel.h) describe everything
// they do as AudioOperation values and hand them to the installed device:
// over SDL2 the device feeds them to a mixer that the audio thread pulls
// (sdl/sdl_audio_device.h); in tests the recording device logs them and
// mixes on demand (headless/recording_audio_device.h); when no output can
// be opened the silent device drops them, and the game runs without sound.
//
// Install and fetch on the main thread only. A device's Apply is called on
// the main thread; a device that mixes on another thread guards itself.
//
// Depends on: engine/platform/sound/sound_sample.h.
#pragma once

#include <memory>

#include "engine/platform/sound/sound_sample.h"

namespace vexel::platform {

// One thing a channel did. Every operation carries the channel's volume
// and rate as they stand after it, so a device never has to track them.
struct AudioOperation {
  enum class Kind { kAllocate, kFree, kPlay, kStop, kPause, kResume, kVolume, kRate };

  Kind kind = Kind::kAllocate;
  // The channel's serial number, unique in the run.
  int channel = 0;
  // kPlay only: what starts playing, from its first frame.
  std::shared_ptr<const SoundSample> sample;
  // kPlay only: start again at the end instead of falling silent.
  bool loop = false;
  // 0 to 1.
  float volume = 1;
  // Playback speed: 1 as recorded, 0.5 an octave down at half the speed.
  float rate = 1;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Apply(const AudioOperation& operation) = 0;
};

// Output that goes nowhere.
class SilentAudioDevice : public AudioDevice {
 public:
  void Apply(const AudioOperation&) override {}
};

// Makes the device current for channels allocated from now on; channels
// allocated before keep the device they were made on. Null installs a
// silent device.
void InstallAudioDevice(std::shared_ptr<AudioDevice> device);

// The current device; a silent one until another is installed.
std::shared_ptr<AudioDevice> CurrentAudioDevice();

}  // namespace vexel::platform
