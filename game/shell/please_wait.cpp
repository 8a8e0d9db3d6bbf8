/*
 * Draws one "please wait" frame straight to the display. It draws the logo sheet's clock picture
 * at 0.6 scale, writes the text glyph by glyph from the game font's sheet at half scale, then
 * restores scale and alpha and flips.
 */
#include <string_view>

#include "engine/images/image_sheet.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/numbers.h"
#include "game/shell/program_values.h"
#include "game/shell/start_up.h"

namespace tavik {

int DrawPleaseWait() {
  namespace platform = vexel::platform;
  platform::SetScale(0.6f, 0.6f);
  platform::SetAlpha(0.8f);
  LogoSheet->DrawSubImage(*LogoSheet->GetFrame("CLOCK"), 402, 379);

  platform::SetScale(0.5f, 0.5f);
  platform::SetAlpha(0.9f);
  const vexel::ImageSheetPtr& glyphs = GameFont->ImageSheet;
  int x = 423;
  const int y = vexel::Trunc(394 - GameFont->_Height * 0.5f);
  for (const unsigned char c : std::string_view("PLEASE WAIT...")) {
    // Bytes past the sheet's index, or with no glyph, give null.
    const vexel::ImageDataPtr glyph = c < glyphs->ImageIndex.size() ? glyphs->ImageIndex[c] : nullptr;
    if (glyph) {
      glyphs->DrawSubImage(*glyph, static_cast<float>(x), static_cast<float>(y));
      // The glyph is drawn at half scale, so the pen moves half its fixed width.
      x += vexel::Trunc(static_cast<float>(GameFont->GetFixedWidth(glyph->Width)) * 0.5f);
    } else {
      x += 9;
    }
  }
  // Scale and alpha are global drawing state, so they are reset before the flip to keep them from
  // affecting later drawing.
  platform::SetScale(1, 1);
  platform::SetAlpha(1);
  platform::Flip(1);
  return 0;
}

}  // namespace tavik
