// A scene for menu tests: the headless frame road, a menu font of blank
// 8 x 16 cells for every upper-case letter and the space (so a field's
// measures follow from its label), a menu cursor sprite on layer 10 that
// the test places with the pointer, and polled input on.
// Leaves no menu value behind for the next test. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/text/font_image.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/input.h"
#include "engine/platform/pixmap.h"
#include "engine/images/sprite.h"
#include "game/shell/menu_values.h"
#include "tests/support/frame_driver.h"

namespace tavik::testing {

inline constexpr const char* kMenuCharset = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

// Every cell fully lit, so each glyph is 8 pixels wide.
inline vexel::FontPtr MenuTestFont() {
  const int count = static_cast<int>(std::string(kMenuCharset).size());
  auto cells = vexel::platform::CreatePixmap(8 * count, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8 * count; ++x) cells->WritePixel(x, y, 0xffffffffu);
  }
  return vexel::TFontImage::New()->Load(cells, 0, kMenuCharset, 8, 16);
}

class MenuScene : public ::testing::Test {
 protected:
  MenuScene() {
    // As the display's first opening does in the game.
    vexel::platform::EnablePolledInput();
    MenuFont = MenuTestFont();
    MenuCursor = vexel::TSprite::New();
    MenuCursor->AttachToLayer(10);
    Muted = 0;
    ButtonSound.reset();
    driver.Frame();
  }
  ~MenuScene() override {
    MenuFont.reset();
    MenuCursor.reset();
  }

  int Now() const { return vexel::TGlobalTimer::CurrentTime; }
  // The cursor and the pointer together, as a menu's cursor follows the
  // pointer: a click comes where the cursor is.
  void PlaceCursor(float x, float y) {
    MenuCursor->Position(x, y);
    driver.System().MoveMouseTo(static_cast<int>(x), static_cast<int>(y));
  }

  vexel::testing::FrameDriver driver;
};

}  // namespace tavik::testing
