// The story text, typed one letter sprite at a time. The intro font has no
// accented letters, so they are drawn as their base letter with a mark
// frame set beside it.

#include "engine/images/sprite.h"
#include "game/shell/intro.h"

namespace tavik {
namespace {

// Scales each letter and mark, the advances and the line height.
constexpr float kLetterScale = 0.61f;

// A character drawn as the base glyph plus the mark glyph, with the mark shifted by dx, dy screen
// pixels from the base.
struct Accent {
  unsigned char letter;
  char base;
  char mark;
  float dx, dy;
};

constexpr Accent kAccents[] = {
    {0xC1, 'A', '\'', 6, -6}, {0xC9, 'E', '\'', 4, -6}, {0xCD, 'I', '\'', 0, -7},
    {0xD3, 'O', '\'', 5, -6}, {0xDA, 'U', '\'', 4, -6}, {0xE1, 'a', '\'', 5, -3},
    {0xE9, 'e', '\'', 5, -1}, {0xED, 'i', '\'', 1, 0},  {0xF3, 'o', '\'', 4, -1},
    {0xFA, 'u', '\'', 3, -2}, {0xDC, 'U', '\xA8', -1, -8}, {0xFC, 'u', '\xA8', -1, -4},
    {0xD1, 'N', '-', 2, -7},  {0xF1, 'n', '-', 0, -4},
};

// Linear search; a character without an entry is drawn as itself.
const Accent* FindAccent(unsigned char c) {
  for (const Accent& accent : kAccents) {
    if (accent.letter == c) return &accent;
  }
  return nullptr;
}

// The font's frame for the character code; null when it has none.
vexel::ImageDataPtr Glyph(const vexel::TFontImage& font, unsigned char c) {
  // A code past the index gives null; the caller then draws nothing but still advances.
  const auto& index = font.ImageSheet->ImageIndex;
  return c < index.size() ? index[c] : nullptr;
}

void Letter(const vexel::TFontImage& font, const vexel::ImageDataPtr& frame, float x, float y,
            int delay) {
  vexel::SpritePtr sprite = vexel::TSprite::New();
  sprite->AttachToLayer(TIntro::ADDONLAYER);
  sprite->SetImageSheet(font.ImageSheet);
  sprite->SetFrames(std::vector<vexel::ImageDataPtr>{frame});
  sprite->Position(x, y);
  sprite->Scale(kLetterScale, kLetterScale);
  // The letter stays hidden until delay, then appears and fades in over 10 ms.
  sprite->Hide();
  sprite->Fx_AutoShow(delay);
  sprite->Alpha(0);
  sprite->Fx_AlphaFade(1, 10, delay);
}

}  // namespace

int TIntro::CreateText(const std::string& text, float x, float y, int duration, int delay) {
  // Returning early also avoids dividing by zero.
  if (text.empty()) return 0;
  // Integer ms per character, counting every byte: 8000 ms over 160 characters is 50 each. A '|'
  // takes a share of the division but adds no time, so typing ends early.
  const int per = duration / static_cast<int>(text.size());
  const float x0 = x;
  // 'L' supplies the line height and the advance for characters with no glyph; without 'L' these
  // become 0 and 1.3.
  const vexel::ImageDataPtr fallback = Glyph(*IntroFont, 'L');
  const float fallbackHeight = fallback ? static_cast<float>(fallback->Height) : 0.0f;
  const float fallbackAdvance = fallback ? static_cast<float>(fallback->Width) + 1.3f : 1.3f;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '|') {
      x = x0;
      y += (fallbackHeight + 8) * kLetterScale;
      continue;
    }
    const Accent* accent = FindAccent(c);
    const vexel::ImageDataPtr base =
        Glyph(*IntroFont, accent ? static_cast<unsigned char>(accent->base) : c);
    if (base) Letter(*IntroFont, base, x, y, delay);
    if (accent) {
      const vexel::ImageDataPtr mark = Glyph(*IntroFont, static_cast<unsigned char>(accent->mark));
      if (mark) Letter(*IntroFont, mark, x + accent->dx, y + accent->dy, delay);
    }
    delay += per;
    // Only the base width advances x; marks never do.
    x += (base ? static_cast<float>(base->Width) : fallbackAdvance) * kLetterScale;
  }
  return 0;
}

}  // namespace tavik
