// Text tint: which drawing colour each call leaves and brings back, and
// what a tinted glyph texel looks like on both back ends.
#include "engine/drawing/text_tint.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/display/drawing.h"
#include "engine/platform/display/image.h"
#include "engine/drawing/textured_poly.h"
#include "tests/engine/drawing/backend_fixture.h"
#include "tests/engine/text/font_scene.h"

namespace vexel {
namespace {

using testing::ChannelDistance;
using testing::FontScene;
using testing::Painted;
using testing::Rgb;

// Packs the current drawing colour as 0xRRGGBB; for example (10, 20, 30) gives 0x0a141e.
std::uint32_t Colour() {
  int r = 0, g = 0, b = 0;
  platform::GetColor(r, g, b);
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Every case starts from colour (10, 20, 30). A darkening of (-55, 0, 0) gives 0xc8ffff, 255 - 55
// = 200 for red and full green and blue, whatever the colour was before. A restore brings back the
// colour from before the first tint of a round, not the one from before the second tint. Once a
// restore has run, the next tint saves the colour anew.
TEST(TextTint, EachCallLeavesTheDrawingColourTheRulesGive) {
  struct Case {
    const char* name;
    std::function<void()> calls;
    std::uint32_t colour;
  };
  const std::vector<Case> cases = {
      {"a tint", [] { SetTextTint(255, 255, 255); }, 0xffffff},
      {"a darkening", [] { SetTextTint(-55, 0, 0); }, 0xc8ffff},
      {"two tints and one restore",
       [] {
         SetTextTint(255, 255, 255);
         SetTextTint(0, 0, 200);
         SetTextTint();
       },
       0x0a141e},
      {"a darkening and a restore",
       [] {
         SetTextTint(-55, -100, 0);
         SetTextTint();
       },
       0x0a141e},
      {"a restore with nothing saved", [] { SetTextTint(); }, 0x0a141e},
      {"a second round saves afresh",
       [] {
         SetTextTint(255, 255, 255);
         SetTextTint();
         platform::SetColor(1, 2, 3);
         SetTextTint(255, 0, 0);
         SetTextTint();
       },
       0x010203},
  };
  for (const Case& c : cases) {
    platform::SetColor(10, 20, 30);
    c.calls();
    EXPECT_EQ(Colour(), c.colour) << c.name;
    // A final restore after each case, so a saved colour never carries into the next case.
    SetTextTint();
  }
}

using TextTintPixels = FontScene;

// A 4 x 4 grey (0x80) picture is drawn as a 20 x 20 quad, and each case is sampled at its centre.
// Darkened to (200, 255, 255), the modulated grey gives about 200 * 128 / 255 = 100 = 0x64 for red
// and 0x80 for the rest, which is 0x648080.
TEST_P(TextTintPixels, GreyTexelsTakeTheTintOrTheDarkenedColour) {
  auto image = platform::LoadImage(Painted(4, 4, [](int, int) { return 0xff808080u; }), 0);
  // The texture may be larger than the picture, so u and v are the fraction of it that the 4 x 4
  // pixels fill.
  const float u = 4.0f / static_cast<float>(image->TextureWidth());
  const float v = 4.0f / static_cast<float>(image->TextureHeight());
  // Four corners as x, y, u, v: top left, top right, bottom right, bottom left.
  const std::vector<float> quad{0, 0, 0, 0, 20, 0, u, 0, 20, 20, u, v, 0, 20, 0, v};
  struct Case {
    const char* name;
    std::function<void()> before;
    std::uint32_t pixel;
  };
  const std::vector<Case> cases = {
      // Bright parts take the tint (white), dark parts the colour.
      {"tinted white under red",
       [] {
         SetTextTint(255, 255, 255);
         platform::SetColor(255, 0, 0);
       },
       0xff8080},
      {"restored to modulation",
       [] {
         SetTextTint(255, 255, 255);
         SetTextTint();
         platform::SetColor(255, 0, 0);
       },
       0x800000},
      // A darkening changes the colour only: the texel is still modulated.
      {"darkened", [] { SetTextTint(-55, 0, 0); }, 0x648080},
  };
  // Each case is drawn 40 pixels further right, so the 20-wide quads never overlap.
  float x = 10;
  for (const Case& c : cases) {
    platform::SetColor(255, 255, 255);
    c.before();
    platform::SetOrigin(x, 10);
    DrawTexturedPoly(*image, 0, 0, quad, 0);
    SetTextTint();
    const platform::PixmapPtr frame = platform::GrabFrame();
    const std::uint32_t got = Rgb(*frame, static_cast<int>(x) + 10, 20);
    // Up to 2 per channel is allowed, for rounding that may differ between back ends.
    EXPECT_LE(ChannelDistance(got, c.pixel), 2) << c.name << ": " << std::hex << got;
    x += 40;
  }
}

INSTANTIATE_ON_BOTH_BACK_ENDS(TextTintPixels);

}  // namespace
}  // namespace vexel
