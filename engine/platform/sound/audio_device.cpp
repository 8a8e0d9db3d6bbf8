/*
 * Holds the one current audio device: silent on first use, replaced by each install, and silent
 * again when null is installed.
 */
#include "engine/platform/sound/audio_device.h"

#include <utility>

namespace vexel::platform {
namespace {

std::shared_ptr<AudioDevice>& Installed() {
  static std::shared_ptr<AudioDevice> device = std::make_shared<SilentAudioDevice>();
  return device;
}

}  // namespace

void InstallAudioDevice(std::shared_ptr<AudioDevice> device) {
  Installed() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
}

std::shared_ptr<AudioDevice> CurrentAudioDevice() { return Installed(); }

}  // namespace vexel::platform
