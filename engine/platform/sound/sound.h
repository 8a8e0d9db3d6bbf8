// A playable sound: a decoded sample, and whether it loops (music does).
// Sounds are shared: any number of channels may play one at once, and the
// sample stays alive while a channel still plays it. Made on the main
// thread; immutable afterwards.
//
// Depends on: engine/platform/sound/sound_sample.h.
#pragma once

#include <memory>
#include <utility>

#include "engine/platform/object.h"
#include "engine/platform/sound/sound_sample.h"

namespace vexel::platform {

class Sound : public Object {
 public:
  // Any non-zero flags mark music, which starts again at its end.
  Sound(std::shared_ptr<const SoundSample> sample, int flags)
      : sample_(std::move(sample)), looping_(flags != 0) {}

  const std::shared_ptr<const SoundSample>& Sample() const { return sample_; }
  bool Looping() const { return looping_; }

 private:
  std::shared_ptr<const SoundSample> sample_;
  bool looping_;
};

using SoundPtr = std::shared_ptr<Sound>;

// The sound of the sample with the flags; null when there is no sample or
// it holds nothing playable (no frames, no channels or no rate).
SoundPtr LoadSound(std::shared_ptr<const SoundSample> sample, int flags);

}  // namespace vexel::platform
