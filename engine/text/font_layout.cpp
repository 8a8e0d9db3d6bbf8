// Laying out and drawing lines of text with a bitmap font.
#include <cmath>
#include <vector>

#include "engine/text/font_image.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/text_tint.h"
#include "engine/drawing/textured_poly.h"

namespace vexel {

namespace {

// These are exact sine and cosine in degrees, narrowed to float, used for all layout angles here.
float Cos(float degrees) { return static_cast<float>(CosDeg(degrees)); }
float Sin(float degrees) { return static_cast<float>(SinDeg(degrees)); }

// Text past the grid (more lines or characters than it has rows or
// columns) draws unmoved instead of reading outside it.
DeformCell CellAt(const DeformGrid& cells, int line, std::size_t column) {
  if (line < 0 || static_cast<std::size_t>(line) >= cells.size()) return {};
  const std::vector<DeformCell>& row = cells[static_cast<std::size_t>(line)];
  return column < row.size() ? row[column] : DeformCell{};
}

// The drawing layer's colour and alpha, put back when it goes.
class KeepColour {
 public:
  // Captures the colour and alpha at construction. Restore can put them back early, as Draw does
  // between its shadow and main passes, and the destructor puts them back once more.
  KeepColour() {
    platform::GetColor(red_, green_, blue_);
    alpha_ = platform::GetAlpha();
  }
  ~KeepColour() { Restore(); }
  KeepColour(const KeepColour&) = delete;
  KeepColour& operator=(const KeepColour&) = delete;
  void Restore() const {
    platform::SetColor(red_, green_, blue_);
    platform::SetAlpha(alpha_);
  }
  float Alpha() const { return alpha_; }

 private:
  int red_ = 0, green_ = 0, blue_ = 0;
  float alpha_ = 1;
};

// The drawing layer's origin, put back when it goes.
class KeepOrigin {
 public:
  // Every SetOrigin in the owning method is made relative to X() and Y(), so the offsets it adds
  // land where the caller's origin was.
  KeepOrigin() { platform::GetOrigin(x_, y_); }
  ~KeepOrigin() { platform::SetOrigin(x_, y_); }
  KeepOrigin(const KeepOrigin&) = delete;
  KeepOrigin& operator=(const KeepOrigin&) = delete;
  float X() const { return x_; }
  float Y() const { return y_; }

 private:
  float x_ = 0, y_ = 0;
};

}  // namespace

// Measuring lays the line out with draw 0, so no quad is drawn. The slant and the grid then have
// no effect, because only the drawing branch uses them.
int TFontImage::GetTextWidth(const std::string& text, int flags, const DEFORM_FX& deform) {
  return DrawMe(0, deform.deform, text, 0, 0, Slant(flags), 0);
}

int TFontImage::DrawMe(int line, const DeformGrid& cells, const std::string& text, float x, float y,
                       int slant, int draw) {
  float sx = 1, sy = 1;
  platform::GetScale(sx, sy);
  const float rot = platform::GetRotation();
  const KeepOrigin origin;
  const auto tilt = static_cast<float>(slant) / sx;
  float pen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const ImageDataPtr glyph = Glyph(static_cast<unsigned char>(text[i]));
    // A character without a glyph still advances the pen, draws nothing and keeps its index i.
    // Later characters therefore keep their own grid columns.
    if (glyph == nullptr) {
      pen += MissingAdvance(static_cast<unsigned char>(text[i]));
      continue;
    }
    const auto w = static_cast<float>(glyph->Width);
    const auto advance = static_cast<float>(GetFixedWidth(glyph->Width));
    if (draw == 1) {
      // Each glyph gets its own origin: the pen runs along the rotation and the glyph is centred
      // in its fixed advance. For example, pen 20, rot 0, advance 12, width 8 and sx 2 give
      // origin.X + x + (20 + 2) * 2 = origin.X + x + 44.
      platform::SetOrigin(origin.X() + x + (pen * Cos(rot) + (advance - w) * 0.5f) * sx,
                          origin.Y() + y + pen * Sin(rot) * sy);
      const DeformCell e = CellAt(cells, line, i);
      // The cell's eight values offset the x and y of the four corners, in the order of the quad
      // below.
      const auto& [left, top, right, bottom] = glyph->UV;
      // Corners top left, top right, bottom right, bottom left: x, y, u, v.
      const float quad[16] = {
          e[0],            e[1],           left,  top,    w + e[2],     e[3],           right, top,
          w - tilt + e[4], _Height + e[5], right, bottom, -tilt + e[6], _Height + e[7], left,  bottom};
      DrawTexturedPoly(*ImageSheet->Image, 0, 0, quad, 0);
    }
    pen += advance;
  }
  // The pen sums unscaled advances; the result is scaled and truncated, so pen 45.5 at sx 1.5
  // gives 68.
  return Trunc(pen * sx);
}

int TFontImage::Draw(int lineSpace, const std::string& text, float x, float y, int flags,
                     const DEFORM_FX& deform) {
  float sx = 1, sy = 1;
  platform::GetScale(sx, sy);
  const float rot = platform::GetRotation();
  // With the tint flag, the tint is white for the whole call, and SetTextTint() is called with no
  // arguments after the last line.
  if ((flags & kFontTint) != 0) SetTextTint(255, 255, 255);
  const int slant = Slant(flags);
  float line_y = y;
  int line = 0;
  std::size_t start = 0;
  // Every line ends with a carriage return, the last one too.
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    // start moves past the '\r'. A text ending in '\r' stops the loop there, so no empty line is
    // counted after it.
    start = end + 1;
    const int n = line++;
    if (part.empty()) continue;
    // The line is measured first, with draw 0; the width serves both alignment and DrawAll's
    // polygons.
    const int w = DrawMe(n, deform.deform, part, 0, 0, slant, 0);
    const auto width = static_cast<float>(w);
    float px = x, py = line_y;
    // Centring moves back along the text direction by half the width, floored. At rot 0 a width of
    // 51 gives px = x + floor(-25.5) = x - 26.
    if ((flags & kFontCentre) != 0) {
      px = x + std::floor(Cos(rot + 180) * width * 0.5f);
      py = line_y + std::floor(Sin(rot + 180) * width * 0.5f);
    } else if ((flags & kFontRight) != 0) {
      px = x + Cos(rot + 180) * (width - sx);
      py = line_y + Sin(rot + 180) * (width - sx);
    }
    // colour holds the layer's colour and alpha from before the shadow. The shadow's alpha is a
    // fraction of that alpha, and Restore brings both back for the main pass.
    const KeepColour colour;
    if ((flags & kFontShadow) != 0) {
      platform::SetAlpha(_ShadowAlpha * colour.Alpha());
      platform::SetColor(_ShadowRed, _ShadowGreen, _ShadowBlue);
      const auto shift = static_cast<float>(_ShadowShift);
      // The shadow pass is shifted by _ShadowShift, scaled on each axis. Its parts leave out the
      // box, so only the main pass draws a box.
      DrawAll(n, deform, part, px + shift * sx, py + shift * sy, w, flags,
              kFontStrike | kFontUnderline);
    }
    colour.Restore();
    DrawAll(n, deform, part, px, py, w, flags, kFontStrike | kFontUnderline | kFontBox);
    // line_y grows by lineSpace with no scale or rotation applied.
    line_y += static_cast<float>(lineSpace);
  }
  if ((flags & kFontTint) != 0) SetTextTint();
  return 0;
}

int TFontImage::DrawAll(int line, const DEFORM_FX& deform, const std::string& text, float x,
                        float y, int width, int flags, int parts) {
  float sx = 1, sy = 1;
  platform::GetScale(sx, sy);
  const float rot = platform::GetRotation();
  const KeepOrigin origin;
  const int slant = Slant(flags);
  const auto tilt = static_cast<float>(slant);
  const float h = _Height;
  // (x1, y1) moves from the line's middle back by half the glyph height, at right angles to the
  // text, and on by half the slant. That point is the first glyph's top left for DrawMe; at rot 0
  // with h 15, sy 1 and no slant, y1 = y - 7.5.
  const float x1 = x + Cos(rot + 270) * h * 0.5f * sy + Cos(rot) * tilt * 0.5f;
  const float y1 = y + Sin(rot + 270) * h * 0.5f * sy + Sin(rot) * tilt * 0.5f;
  // width came from DrawMe already multiplied by sx, so dividing gives the unscaled length the
  // polygons use.
  const float span = static_cast<float>(width) / sx;
  // Glyphs are drawn whatever parts holds; only box, underline and strike are filtered.
  const int wanted = flags & parts;

  if ((wanted & kFontBox) != 0) {
    const KeepColour colour;
    platform::SetAlpha(_BoxAlpha * colour.Alpha());
    platform::SetColor(_BoxRed, _BoxGreen, _BoxBlue);
    // The box starts a quarter of the height before the text and is half the height wider than
    // span, so it overhangs the text by h/4 at each end. Its side edges lean with the slant.
    platform::SetOrigin(origin.X() + x1 + Cos(rot + 180) * h * 0.25f * sx,
                        origin.Y() + y1 + Sin(rot + 180) * h * 0.25f * sx);
    platform::DrawPoly({0, 0, span + h * 0.5f, 0, span + h * 0.5f - tilt / sx, h, -tilt / sx, h});
    // DrawMe captures whatever origin is current, so without this reset the glyphs would be
    // shifted by the box's offset.
    platform::SetOrigin(origin.X(), origin.Y());
  }

  DrawMe(line, deform.deform, text, x1, y1, slant, 1);

  if ((wanted & kFontUnderline) != 0) {
    const float u = UnderOffset();
    // Italic: the line moves with the slant at its depth and leans with it.
    const float lean = slant != 0 ? u * tilt / h : 0.0f;
    const float ux = Cos(rot + 180) * lean, uy = Sin(rot + 180) * lean;
    // The underline is 2 pixels tall, so its lean across that height is 2 * tilt / h, in span's
    // units.
    const float s = slant != 0 ? 2 * tilt / (sx * h) : 0.0f;
    platform::SetOrigin(origin.X() + ux + x1 + Cos(rot + 90) * u * sy,
                        origin.Y() + uy + y1 + Sin(rot + 90) * u * sy);
    platform::DrawPoly({0, 0, span, 0, span - s, 2, -s, 2});
  }

  // The strike starts from (x, y), the line's middle, rather than from x1. It is 1 pixel tall and
  // leans tilt / h across that height.
  if ((wanted & kFontStrike) != 0) {
    const float kx = slant != 0 ? Cos(rot) * 0.5f * tilt / h : 0.0f;
    const float ky = slant != 0 ? Sin(rot) * 0.5f * tilt / h : 0.0f;
    const float s = slant != 0 ? tilt / (sx * h) : 0.0f;
    // Only the colour changes for the strike, so it keeps the layer's alpha; the scope end puts
    // the colour back.
    const KeepColour colour;
    platform::SetColor(_StrikeRed, _StrikeGreen, _StrikeBlue);
    platform::SetOrigin(origin.X() + kx + x + Cos(rot + 270) * 0.5f * sy,
                        origin.Y() + ky + y + Sin(rot + 270) * 0.5f * sy);
    platform::DrawPoly({0, 0, span, 0, span - s, 1, -s, 1});
  }
  return 0;
}

}  // namespace vexel
