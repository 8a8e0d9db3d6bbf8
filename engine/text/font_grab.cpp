// Rendering a line of a bitmap font into a pixmap (the launcher window
// shows its labels and score lists this way).
#include <vector>

#include "engine/text/font_image.h"
#include "engine/platform/numbers.h"

namespace vexel {

namespace {

struct Placed {
  platform::PixmapPtr pixels;
  int x = 0;
};

}  // namespace

platform::PixmapPtr TFontImage::GrabMe(int gap, const std::string& text) {
  std::vector<Placed> glyphs;
  int pen = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (_HalfSet != 0 && (c < 32 || c > 159)) {
      pen = Trunc(static_cast<float>(pen) + MissingAdvance(c));
      continue;
    }
    const ImageDataPtr glyph = Glyph(c);
    if (glyph == nullptr) {
      pen = Trunc(static_cast<float>(pen) + MissingAdvance(c) + static_cast<float>(gap));
      continue;
    }
    const int advance = GetFixedWidth(glyph->Width);
    const int x =
        Trunc(static_cast<float>(pen) + static_cast<float>(advance - glyph->Width) * 0.5f);
    glyphs.push_back({ImageSheet->GetFramePixels(glyph), x});
    pen += advance + gap;
  }
  const int height = Trunc(_Height);
  auto pixmap = platform::CreatePixmap(pen - gap, height);
  pixmap->Clear(0x00ffffffu);
  // Glyphs are copied, not blended: a glyph overlapping its neighbour
  // (a negative gap) replaces its pixels. Rows below the quad's height are
  // cut off by the pixmap's own edge.
  for (const Placed& glyph : glyphs) {
    if (glyph.pixels != nullptr) pixmap->Paste(*glyph.pixels, glyph.x, 0);
  }
  return pixmap;
}

platform::PixmapPtr TFontImage::GetTextPixels(int gap, const std::string& text, float sx,
                                              float sy) {
  platform::PixmapPtr pixmap = GrabMe(gap, text);
  if (sx == 1 && sy == 1) return pixmap;
  return pixmap->Resize(Trunc(static_cast<float>(pixmap->Width()) * sx),
                        Trunc(static_cast<float>(pixmap->Height()) * sy));
}

}  // namespace vexel
