// A decoded sound: interleaved signed 16-bit PCM frames, as the mixer plays
// them. Plain data; any thread may build one, the audio side reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/object.h"

namespace vexel::platform {

class SoundSample : public Object {
 public:
  int channels = 0;
  // Frames per second.
  int rate = 0;
  // channels values per frame, frame after frame.
  std::vector<std::int16_t> samples;

  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace vexel::platform
