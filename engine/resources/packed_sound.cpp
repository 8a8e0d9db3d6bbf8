/*
 * Fetches the path's sample through TLoader::Get and SampleOf, throws when there is none, and
 * passes the sample on to platform::LoadSound with the flags.
 */
#include "engine/resources/packed_sound.h"

#include "engine/resources/loader.h"
#include "engine/platform/error.h"

namespace vexel {

platform::SoundPtr LoadPackedSound(const std::string& path, int flags) {
  auto sample = SampleOf(TLoader::Get(path));
  if (!sample) throw Error(" [TLoader] Sound " + path + " not found.");
  return platform::LoadSound(std::move(sample), flags);
}

}  // namespace vexel
