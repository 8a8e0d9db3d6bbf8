// Loading, settings and the glyph index of bitmap fonts.
#include "engine/text/font_image.h"

#include <algorithm>

#include "engine/resources/packed_image.h"

namespace vexel {

namespace {

constexpr int kSlots = 256;
// The letter X, whose width stands in for characters without a glyph.
constexpr int kLetterX = 88;

}  // namespace

FontPtr TFontImage::New() { return std::make_shared<TFontImage>(); }

FontPtr TFontImage::Load(const std::string& source, int flags, const std::string& charset,
                         int cellWidth, int cellHeight) {
  return Load(LoadPackedPixmap(source), flags, charset, cellWidth, cellHeight);
}

FontPtr TFontImage::Load(const platform::PixmapPtr& source, int flags, const std::string& charset,
                         int cellWidth, int cellHeight) {
  if (source != nullptr && !source->HasAlpha()) {
    // The grey image is made over on a copy: the source may be the
    // loader's own decoded picture, which other users fetch as it is.
    ImageSheet = LoadImageSheet("FONTSHEET", ProcessMonoPixmap(source->Copy()), flags, 0);
  } else {
    ImageSheet = LoadImageSheet("FONTSHEET", source, flags, 1);
  }
  ImageSheet->ImageIndex.assign(kSlots, nullptr);
  ImageSheet->SetHandle(0, 0);
  _HalfSet = charset.empty() ? flags & kFontHalfSet : 0;
  ScanCoords(charset, cellWidth, cellHeight);
  return shared_from_this();
}

FontPtr TFontImage::Load(const FontPtr& source, int, const std::string&, int, int) {
  return source;
}

int TFontImage::Remove() {
  if (ImageSheet != nullptr) ImageSheet->Remove();
  return 0;
}

void TFontImage::SetFixedWidth(std::vector<int>& widths) {
  std::sort(widths.begin(), widths.end());
  FixedWidth = widths;
}

int TFontImage::GetFixedWidth(int w) const {
  const auto found =
      std::find_if(FixedWidth.begin(), FixedWidth.end(), [w](int fixed) { return fixed >= w; });
  return found != FixedWidth.end() ? *found : w;
}

void TFontImage::SetCharset(int n) { _ActiveSet = _HalfSet != 0 ? (n - 1) % 2 : 0; }

void TFontImage::SetStrikeRGB(int r, int g, int b) {
  _StrikeRed = r, _StrikeGreen = g, _StrikeBlue = b;
}

void TFontImage::SetBoxRGBA(int r, int g, int b, float alpha) {
  _BoxRed = r, _BoxGreen = g, _BoxBlue = b, _BoxAlpha = alpha;
}

void TFontImage::SetShadowRGBA(int r, int g, int b, float alpha) {
  _ShadowRed = r, _ShadowGreen = g, _ShadowBlue = b, _ShadowAlpha = alpha;
}

void TFontImage::SetShadowDistance(int n) { _ShadowShift = n; }

int TFontImage::Slot(unsigned char c) const {
  if (_HalfSet == 0) return c;
  if (c < 32 || c > 159) return -1;
  return c - 32 + 128 * _ActiveSet;
}

ImageDataPtr TFontImage::SlotGlyph(int slot) const {
  // A slot outside the index (a half other than 0 or 1) has no glyph
  // rather than reading past the table.
  if (ImageSheet == nullptr || slot < 0 ||
      slot >= static_cast<int>(ImageSheet->ImageIndex.size())) {
    return nullptr;
  }
  return ImageSheet->ImageIndex[slot];
}

ImageDataPtr TFontImage::Glyph(unsigned char c) const { return SlotGlyph(Slot(c)); }

float TFontImage::HalfAdvance(int slot) const {
  const ImageDataPtr glyph = SlotGlyph(slot);
  return glyph != nullptr ? static_cast<float>(GetFixedWidth(glyph->Width)) * 0.5f : 0.0f;
}

float TFontImage::MissingAdvance(unsigned char c) const {
  // In range, a two-half font measures the X of its active half; every
  // other character measures slot 88.
  const bool in_half = _HalfSet != 0 && c >= 32 && c <= 159;
  return HalfAdvance(kLetterX + (in_half ? 128 * _ActiveSet - 32 : 0));
}

int TFontImage::Slant(int flags) const {
  return (flags & kFontItalic) != 0 ? static_cast<int>(_Height * 1.0f) : 0;
}

float TFontImage::UnderOffset() const {
  return _ActiveSet == 0 || _ActiveSet == 1 ? _UnderOffset[_ActiveSet] : 0.0f;
}

void SetFontCharset(const FontPtr& font, int n) { font->SetCharset(n); }

void SetFontStrikeColor(const FontPtr& font, unsigned colour) {
  font->SetStrikeRGB(static_cast<int>(colour >> 16 & 255), static_cast<int>(colour >> 8 & 255),
                     static_cast<int>(colour & 255));
}

void SetFontBoxColor(const FontPtr& font, unsigned colour) {
  font->SetBoxRGBA(static_cast<int>(colour >> 24 & 255), static_cast<int>(colour >> 16 & 255),
                   static_cast<int>(colour >> 8 & 255), static_cast<float>(colour & 255) / 255.0f);
}

void SetFontShadowColor(const FontPtr& font, unsigned colour) {
  font->SetShadowRGBA(static_cast<int>(colour >> 24 & 255), static_cast<int>(colour >> 16 & 255),
                      static_cast<int>(colour >> 8 & 255),
                      static_cast<float>(colour & 255) / 255.0f);
}

void SetFontShadowDistance(const FontPtr& font, int n) { font->SetShadowDistance(n); }

}  // namespace vexel
