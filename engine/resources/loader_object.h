// What the resource loader hands out for a registered path: nothing yet, a
// decoded picture, a decoded sound, or (for a group's head record) the
// group's name. Plain values; main thread, like the loader.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/platform/pixmap.h"
#include "engine/platform/sound/sound_sample.h"

namespace vexel {

using LoaderObject = std::variant<std::monostate, std::string, platform::PixmapPtr,
                                  std::shared_ptr<platform::SoundSample>>;

// True when the object holds nothing (no value, or a null picture or sound).
inline bool IsEmpty(const LoaderObject& object) {
  if (std::holds_alternative<std::monostate>(object)) return true;
  if (auto pixmap = std::get_if<platform::PixmapPtr>(&object)) return !*pixmap;
  if (auto sample = std::get_if<std::shared_ptr<platform::SoundSample>>(&object)) return !*sample;
  return false;
}

// The picture it holds, or null.
inline platform::PixmapPtr PixmapOf(const LoaderObject& object) {
  auto pixmap = std::get_if<platform::PixmapPtr>(&object);
  return pixmap ? *pixmap : nullptr;
}

// The sound it holds, or null.
inline std::shared_ptr<platform::SoundSample> SampleOf(const LoaderObject& object) {
  auto sample = std::get_if<std::shared_ptr<platform::SoundSample>>(&object);
  return sample ? *sample : nullptr;
}

}  // namespace vexel
