// LoadFontImage: the start-up's one-call way to make a bitmap font from a
// resource path or a pixmap. Main thread only.
// Depends on engine/font_image.
#pragma once

#include <string>

#include "engine/text/font_image.h"
#include "engine/platform/pixmap.h"

namespace tavik {

// A new font loaded from the source with TFontImage::Load's arguments;
// raises that Load's errors.
vexel::FontPtr LoadFontImage(const std::string& source, int flags, const std::string& charset,
                             int cellWidth, int cellHeight);
vexel::FontPtr LoadFontImage(const vexel::platform::PixmapPtr& source, int flags,
                             const std::string& charset, int cellWidth, int cellHeight);

}  // namespace tavik
