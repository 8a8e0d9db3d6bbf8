/*
 * Each function hands a resource path to the engine's packed loaders and returns the pixmap, image
 * or sound they give. The flags are passed through unchanged.
 */
#include "game/shell/loaded_resources.h"

#include "engine/resources/packed_image.h"
#include "engine/resources/packed_sound.h"

namespace tavik {

vexel::platform::PixmapPtr GetLoadedPixmap(const std::string& path) {
  return vexel::LoadPackedPixmap(path);
}

vexel::platform::ImagePtr GetLoadedImage(const std::string& path, int flags) {
  return vexel::LoadPackedImage(path, flags);
}

vexel::platform::SoundPtr GetLoadedSound(const std::string& path, int flags) {
  return vexel::LoadPackedSound(path, flags);
}

}  // namespace tavik
