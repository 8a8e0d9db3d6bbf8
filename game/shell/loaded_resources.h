// Fetching a registered resource by its path as a pixmap, an image or a
// sound. Depends on the engine's packed images and sounds. Main thread
// only.
#pragma once

#include <string>

#include "engine/platform/display/image.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/sound/sound.h"

namespace tavik {

// Each raises the loader's error for a path it has nothing for.
vexel::platform::PixmapPtr GetLoadedPixmap(const std::string& path);
vexel::platform::ImagePtr GetLoadedImage(const std::string& path, int flags);
vexel::platform::SoundPtr GetLoadedSound(const std::string& path, int flags);

}  // namespace tavik
