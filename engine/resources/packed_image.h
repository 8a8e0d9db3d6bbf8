// Fetching a registered picture from the resource loader, as a pixmap or
// as an image of the drawing layer. Main thread only, like the loader.
//
// Depends on: engine/resources/loader.h, engine/platform (pixmaps, images).
#pragma once

#include <string>

#include "engine/platform/display/image.h"
#include "engine/platform/pixmap.h"

namespace vexel {

// The loader's decoded picture for the path. Throws " [TLoader] Image
// <path> not found." when the loader has none for it, and passes on the
// loader's errors.
platform::PixmapPtr LoadPackedPixmap(const std::string& path);
// An image of that picture with the image flags (-1 the default ones).
// Throws as LoadPackedPixmap does.
platform::ImagePtr LoadPackedImage(const std::string& path, int flags);

}  // namespace vexel
