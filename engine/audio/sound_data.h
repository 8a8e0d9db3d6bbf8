// TSoundData: the sound cache. Each entry binds one loaded sound to its key,
// the source path lower-cased with "\" turned into "/" and followed by the
// load flags in decimal, so a sound is loaded once per path and flags and
// shared by every audio object made from it. One process-wide list, in
// order of creation. Main thread only.
//
// Depends on: engine/scene/ordered_list.h, engine/platform/sound/sound.h.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/scene/live_count.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "engine/platform/sound/sound.h"

namespace vexel {

// What an audio object is made from: a resource path, or a sound that is
// loaded already.
using SoundSource = std::variant<std::string, platform::SoundPtr>;

class TSoundData : public Object, public LiveCount<TSoundData> {
 public:
  std::string URL;
  platform::SoundPtr Sound;

  // The cache key of a path loaded with the flags.
  static std::string Key(const std::string& path, int flags);

  // The cached sound for the source: for a loaded sound, that very sound
  // when an entry holds it; for a path, the sound of the first entry with
  // its key. Null when there is none.
  static platform::SoundPtr Find(const SoundSource& source, int flags);
  // Appends an entry.
  static void AddSound(const std::string& key, platform::SoundPtr sound);
  // The entry that holds that very sound, or null.
  static std::shared_ptr<TSoundData> FindData(const platform::SoundPtr& sound);
  // Takes out the entry that holds the sound, clearing its Sound; no
  // effect when none does.
  static void Remove(const platform::SoundPtr& sound);

  // Every entry, in order of creation.
  static OrderedList<TSoundData>& Cache();
};

}  // namespace vexel
