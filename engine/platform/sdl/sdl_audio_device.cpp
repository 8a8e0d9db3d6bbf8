#include "engine/platform/sdl/sdl_audio_device.h"

#include <cstdint>
#include <string>

#include "engine/platform/error.h"

namespace vexel::platform::sdl {
namespace {

constexpr int kPreferredRate = 44100;
// About 23 ms at 44100 Hz: short enough for a shot to sound with its
// flash, long enough not to starve on a busy desktop.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw Error(std::string("Audio could not be opened: ") + SDL_GetError());
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = Mixer::kOutputChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioDevice::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw Error("Audio could not be opened: " + reason);
  }
  // The device opens paused, so the callback cannot run before the mixer
  // exists.
  mixer_ = std::make_unique<Mixer>(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer outlives it.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = length / static_cast<int>(sizeof(std::int16_t) * Mixer::kOutputChannels);
  device->mixer_->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

bool InstallSdlAudio() {
  try {
    InstallAudioDevice(std::make_shared<SdlAudioDevice>());
    return true;
  } catch (const Error&) {
    InstallAudioDevice(nullptr);
    return false;
  }
}

}  // namespace vexel::platform::sdl
