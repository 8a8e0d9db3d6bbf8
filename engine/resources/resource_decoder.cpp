/*
 * Chooses a decoder by the path's ending, compared on a lower-cased copy so ".OGG" and ".ogg"
 * decode alike. Any other ending goes to the PNG loader. DecodeResourceFile reads the whole file
 * and passes its bytes on.
 */
#include "engine/resources/resource_decoder.h"

#include "engine/platform/sound/ogg_decoder.h"
#include "engine/platform/png.h"
#include "engine/platform/text.h"
#include "engine/platform/sound/wav_decoder.h"

namespace vexel {

namespace {

// The size check comes first so the start offset cannot wrap below zero when the ending is longer
// than the text.
bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

LoaderObject DecodeResource(const std::string& path, const platform::Bytes& bytes) {
  const std::string lower = Lower(path);
  if (EndsWith(lower, ".ogg")) return platform::DecodeOgg(bytes.data(), bytes.size());
  if (EndsWith(lower, ".wav")) return platform::DecodeWav(bytes.data(), bytes.size());
  return platform::LoadPixmapPng(bytes.data(), bytes.size());
}

LoaderObject DecodeResourceFile(const std::string& path) {
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return {};
  return DecodeResource(path, *bytes);
}

}  // namespace vexel
