// Sound output over SDL2: the default audio device, opened for 16-bit
// stereo at 44100 Hz (or the rate the device insists on), filled by the
// mixer from SDL's audio thread. Construct, install and destroy on the
// main thread.
//
// Depends on: SDL2 audio, engine/platform/sound/mixer.h.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/platform/sound/audio_device.h"
#include "engine/platform/sound/mixer.h"

namespace vexel::platform::sdl {

class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the output and starts it. Throws vexel::Error "Audio could not be
  // opened: <SDL's reason>" when no output device opens.
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Apply(const AudioOperation& operation) override { mixer_->Apply(operation); }

  int OutputRate() const { return mixer_->OutputRate(); }

 private:
  static void Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<Mixer> mixer_;
};

// Installs SDL sound output as the current audio device; when none opens,
// installs the silent device instead. True when real output opened.
bool InstallSdlAudio();

}  // namespace vexel::platform::sdl
