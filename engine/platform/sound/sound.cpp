/*
 * Builds a Sound only from a sample with channels, a rate and at least one frame; otherwise null.
 */
#include "engine/platform/sound/sound.h"

namespace vexel::platform {

SoundPtr LoadSound(std::shared_ptr<const SoundSample> sample, int flags) {
  if (!sample || sample->channels <= 0 || sample->rate <= 0 || sample->Frames() == 0) {
    return nullptr;
  }
  return std::make_shared<Sound>(std::move(sample), flags);
}

}  // namespace vexel::platform
