// Fetching a registered sound from the resource loader as a playable sound.
// Main thread only, like the loader.
//
// Depends on: engine/resources/loader.h, engine/platform/sound/sound.h.
#pragma once

#include <string>

#include "engine/platform/sound/sound.h"

namespace vexel {

// The sound made with the flags from the loader's decoded sample for the
// path. Throws " [TLoader] Sound <path> not found." when the loader has no
// sample for it, and passes on the loader's errors; null when the sample
// holds nothing playable.
platform::SoundPtr LoadPackedSound(const std::string& path, int flags);

}  // namespace vexel
