/*
 * Makes a fresh TFontImage for each call and loads it either from a resource path or from a pixmap
 * already in memory. The flags, the charset and the cell size are passed to Load unchanged, and
 * Load's result is returned as the font.
 */
#include "game/shell/load_font_image.h"

namespace tavik {

vexel::FontPtr LoadFontImage(const std::string& source, int flags, const std::string& charset,
                             int cellWidth, int cellHeight) {
  return vexel::TFontImage::New()->Load(source, flags, charset, cellWidth, cellHeight);
}

vexel::FontPtr LoadFontImage(const vexel::platform::PixmapPtr& source, int flags,
                             const std::string& charset, int cellWidth, int cellHeight) {
  return vexel::TFontImage::New()->Load(source, flags, charset, cellWidth, cellHeight);
}

}  // namespace tavik
