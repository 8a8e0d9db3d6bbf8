/*
 * Keeps the sound cache as one process-wide ordered list of key and sound pairs. The key
 * identifies an entry when looking up by path; the sound pointer identifies it when looking up or
 * removing a loaded sound.
 */
#include "engine/audio/sound_data.h"

#include <algorithm>
#include <utility>

#include "engine/platform/text.h"

namespace vexel {

OrderedList<TSoundData>& TSoundData::Cache() {
  static OrderedList<TSoundData> cache;
  return cache;
}

std::string TSoundData::Key(const std::string& path, int flags) {
  // The flags are appended before the text is lower-cased, so "Sfx\\Boom.WAV" with flags 0 becomes
  // "sfx/boom.wav0".
  std::string key = Lower(path + std::to_string(flags));
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

platform::SoundPtr TSoundData::Find(const SoundSource& source, int flags) {
  if (const auto* sound = std::get_if<platform::SoundPtr>(&source)) {
    const auto data = FindData(*sound);
    return data ? data->Sound : nullptr;
  }
  const std::string key = Key(std::get<std::string>(source), flags);
  platform::SoundPtr found;
  Cache().ForEach([&](const std::shared_ptr<TSoundData>& data) {
    // The lambda returns false once it has a match, so the first entry with the key wins.
    if (data->URL != key) return true;
    found = data->Sound;
    return false;
  });
  return found;
}

void TSoundData::AddSound(const std::string& key, platform::SoundPtr sound) {
  auto data = std::make_shared<TSoundData>();
  data->URL = key;
  data->Sound = std::move(sound);
  Cache().PushBack(std::move(data));
}

std::shared_ptr<TSoundData> TSoundData::FindData(const platform::SoundPtr& sound) {
  std::shared_ptr<TSoundData> found;
  // A null sound returns null at once, so it never matches an entry whose Sound has been cleared.
  if (!sound) return found;
  Cache().ForEach([&](const std::shared_ptr<TSoundData>& data) {
    if (data->Sound != sound) return true;
    found = data;
    return false;
  });
  return found;
}

void TSoundData::Remove(const platform::SoundPtr& sound) {
  const auto data = FindData(sound);
  if (!data) return;
  // The entry's Sound is cleared before the entry is removed, so any holder of the entry no longer
  // keeps the sound alive.
  data->Sound.reset();
  Cache().Remove(data);
}

}  // namespace vexel
