/*
 * Looks up the path's picture through TLoader::Get and PixmapOf and throws when there is none.
 * LoadPackedImage hands that pixmap to the drawing layer's LoadImage with the caller's flags.
 */
#include "engine/resources/packed_image.h"

#include "engine/resources/loader.h"
#include "engine/platform/error.h"

namespace vexel {

platform::PixmapPtr LoadPackedPixmap(const std::string& path) {
  platform::PixmapPtr pixmap = PixmapOf(TLoader::Get(path));
  if (pixmap == nullptr) throw Error(" [TLoader] Image " + path + " not found.");
  return pixmap;
}

platform::ImagePtr LoadPackedImage(const std::string& path, int flags) {
  return platform::LoadImage(LoadPackedPixmap(path), flags);
}

}  // namespace vexel
