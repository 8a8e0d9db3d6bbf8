// Sprites: the common draw path (skipped or setting alpha, colour, blend and
// transform), frame lists, copies, pictures of their own, and the pixels a
// sheet frame puts on screen on both back ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/png.h"
#include "engine/images/sprite.h"
#include "engine/images/vexel_sprite.h"
#include "tests/engine/images/sheet_scene.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

using testing::Coordinates;
using testing::Painted;
using testing::Rgb;
using testing::SheetScene;

// Sets the alpha byte so a 0xRRGGBB colour paints fully opaque.
std::uint32_t Opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// Within 2 per channel.
bool Near(std::uint32_t got, std::uint32_t want) {
  // Shifts 0, 8 and 16 compare blue, green and red and ignore alpha. The tolerance of 2 absorbs
  // rounding in blending and sampling.
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) >
        2) {
      return false;
    }
  }
  return true;
}

// A sheet of three 8 x 8 frames "RED", "GREEN", "BLUE" side by side.
ImageSheetPtr ColourSheet() {
  const ImageSheetPtr sheet = LoadImageSheet("COLOURS", Painted(24, 8, [](int x, int) {
                                               const std::uint32_t colours[] = {0xff0000, 0x00ff00,
                                                                                0x0000ff};
                                               // x / 8 picks the colour index, so columns 0-7, 8-15
                                               // and 16-23 are red, green and blue.
                                               return Opaque(colours[x / 8]);
                                             }),
                                             0, 0);
  // With handle (0, 0) a frame's top-left corner sits at the sprite's position.
  sheet->SetHandle(0, 0);
  sheet->SetImage("RED", 0, 0, 8, 8);
  sheet->SetImage("GREEN", 8, 0, 8, 8);
  sheet->SetImage("BLUE", 16, 0, 8, 8);
  return sheet;
}

using SpriteTest = SheetScene;

TEST_F(SpriteTest, TheDrawPathIsSkippedOrSetsAlphaColourBlendAndTransform) {
  struct Case {
    float alpha, layer_alpha;
    int visible;
    bool drawn;
  };
  // The first three cases each zero one factor: layer alpha, visibility or sprite alpha. Each must
  // skip the draw and leave the state set below untouched.
  const Case cases[] = {
      {1, 0, 1, false},
      {1, 1, 0, false},
      {0, 1, 1, false},
      {0.5f, 0.5f, 1, true},
      {1, 1, 1, true},
  };
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet =
      LoadImageSheet("WHITE", Painted(8, 8, [](int, int) { return 0xffffffffu; }), 0, 0);
  sheet->SetHandle(0, 0);
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  sprite->Position(100, 100);
  sprite->_RGB = {200, 160, 100};
  sprite->Rot = 30;
  sprite->_ScaleX = 2;
  sprite->_ScaleY = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.alpha << " on " << c.layer_alpha << ", visible "
                                    << c.visible);
    // Known values go in before every draw, so a skipped draw shows them unchanged.
    platform::ClearScreen();
    platform::SetAlpha(0.7f);
    platform::SetColor(1, 2, 3);
    platform::SetRotation(0);
    SetBlend(2);
    LayerAlpha = c.layer_alpha;
    sprite->_Alpha = c.alpha;
    sprite->_Visible = c.visible;
    sprite->Draw();
    int r = 0, g = 0, b = 0;
    platform::GetColor(r, g, b);
    // Worked example: 0.5 on 0.5 gives a = 0.25, so the expected pixel is (50, 40, 25) from the
    // colour (200, 160, 100).
    const float a = c.alpha * c.layer_alpha;
    if (c.drawn) {
      EXPECT_FLOAT_EQ(platform::GetAlpha(), a);
      EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{200, 160, 100}));
      EXPECT_EQ(ActiveBlend, 3);
      EXPECT_FLOAT_EQ(platform::GetRotation(), 30);
      float sx = 0, sy = 0;
      platform::GetScale(sx, sy);
      EXPECT_FLOAT_EQ(sx, 2);
      EXPECT_FLOAT_EQ(sy, 3);
      // White modulated by the colour, blended over black at alpha a.
      const auto channel = [&](int value) { return static_cast<std::uint32_t>(value * a + 0.5f); };
      EXPECT_TRUE(Near(Rgb(*platform::GrabFrame(), 102, 104),
                       channel(200) << 16 | channel(160) << 8 | channel(100)))
          << std::hex << Rgb(*platform::GrabFrame(), 102, 104);
    } else {
      EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.7f);
      EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
      EXPECT_EQ(ActiveBlend, 2);
      EXPECT_FLOAT_EQ(platform::GetRotation(), 0);
      EXPECT_EQ(Rgb(*platform::GrabFrame(), 102, 104), 0u);
    }
  }
  // LayerAlpha is global, so it goes back to 1 to keep later tests from drawing dimmed.
  LayerAlpha = 1;
}

TEST_F(SpriteTest, SetFramesBringsTheFrameNumberIntoTheNewCount) {
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet = ColourSheet();
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  sprite->AttachToLayer(1);
  sprite->Position(50, 50);
  sprite->_Frame = 4.5f;
  // Names match regardless of case and the leading space in " blue" is accepted. A frame number of
  // 4.5 with three frames becomes 1.5, and frame 1 is GREEN.
  sprite->SetFrames(std::vector<std::string>{"red", "GREEN", " blue"});
  EXPECT_EQ(sprite->_FrameCount, 3);
  EXPECT_FLOAT_EQ(sprite->_Frame, 1.5f);
  EXPECT_EQ(Rgb(*DrawScene(), 53, 53), 0x00ff00u);

  try {
    // One unknown name fails the whole call, and the message names the sheet.
    sprite->SetFrames(std::vector<std::string>{"RED", "Pink"});
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [COLOURS:TImageSheet.GetFrames] Frame Pink Not found.");
  }
}

TEST_F(SpriteTest, SetImageSheetAloneGivesTheWholePictureAndKeepsTheFrameNumber) {
  const ImageSheetPtr sheet = ColourSheet();
  const SpritePtr sprite = TSprite::New();
  sprite->_Frame = 4.5f;
  sprite->_FrameCount = 7;
  // Without SetFrames the sprite's only frame is the sheet's Frame(1), the whole picture. Frame
  // number and count stay as set.
  sprite->SetImageSheet(sheet);
  EXPECT_EQ(sprite->ImageFrames, (std::vector<ImageDataPtr>{sheet->Frame(1)}));
  EXPECT_FLOAT_EQ(sprite->_Frame, 4.5f);
  EXPECT_EQ(sprite->_FrameCount, 7);

  const SpritePtr bare = TSprite::New();
  // With no sheet, naming frames throws.
  EXPECT_THROW(bare->SetFrames(std::vector<std::string>{"RED"}), Error);
}

TEST_F(SpriteTest, ACopySharesThePictureAndGoesBeneathItsLayer) {
  const ImageSheetPtr sheet = ColourSheet();
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  sprite->SetFrames(std::vector<std::string>{"RED", "BLUE"});
  sprite->AttachToLayer(3);
  sprite->Position(10, 20);
  // A second entity on layer 3 shows the copy goes first in the layer, not just next to its
  // source.
  const EntityPtr other = tENTITY::New()->AttachToLayer(3);

  const auto copy = std::dynamic_pointer_cast<TSprite>(sprite->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(tLAYER::Get(3)->GetFirst(), copy);
  // The layer holds the sprite, the other entity and the copy.
  EXPECT_EQ(tLAYER::Get(3)->_EntityList.Size(), 3);
  EXPECT_EQ(copy->ImageSheet, sheet);
  EXPECT_EQ(copy->ImageFrames, sprite->ImageFrames);
  EXPECT_FLOAT_EQ(copy->_Xend, 10);
  EXPECT_FLOAT_EQ(copy->_Yend, 20);
  // The copy is also registered in the thing list.
  EXPECT_TRUE(ThingList().Contains(copy.get()));
}

TEST_F(SpriteTest, APictureOfItsOwnIsLoadedAsOneImageOrAStrip) {
  OPEN_OR_SKIP("DIRECTX");
  testing::TempFolder folder;
  const std::string path = folder / "strip.png";
  ASSERT_TRUE(platform::SavePixmapPng(
      *Painted(16, 8, [](int x, int) { return Opaque(x < 8 ? 0xff0000u : 0x0000ffu); }), path));

  // Frame size 0 loads the file as one 16-wide image with a frame count of 0.
  const SpritePtr whole = TSprite::Load(path, 0, 0, 0, 0);
  EXPECT_EQ(whole->_FrameCount, 0);
  EXPECT_EQ(whole->_Img->Width(), 16);

  // 8 x 8 frames, two of them: the red half then the blue half.
  const SpritePtr strip = TSprite::Load(path, 8, 8, 0, 2);
  EXPECT_EQ(strip->_FrameCount, 2);
  strip->_Img->SetHandle(0, 0);
  // Frame 1.7 shows the second, blue frame. (304, 304) lies inside it with the handle at (0, 0).
  strip->_Frame = 1.7f;
  strip->AttachToLayer(1);
  strip->Position(300, 300);
  EXPECT_EQ(Rgb(*DrawScene(), 304, 304), 0x0000ffu);

  try {
    TSprite::Load(folder / "none.png", 0, 0, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    // The message quotes the full missing path.
    EXPECT_EQ(std::string(error.what()), " Sprite Image -" + (folder / "none.png") + "- Can't be Loaded.");
  }
}

TEST_F(SpriteTest, AWriteThroughFramePixelsShowsAtTheNextDraw) {
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet = ColourSheet();
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  sprite->SetFrames(std::vector<std::string>{"GREEN"});
  sprite->AttachToLayer(1);
  sprite->Position(40, 40);
  EXPECT_EQ(Rgb(*DrawScene(), 42, 43), 0x00ff00u);
  // GREEN starts at sheet x 8, so its pixel (2, 3) is sheet pixel (10, 3). The write lands in the
  // sheet's own picture and shows at (42, 43) on the next draw.
  sheet->GetFramePixels("GREEN")->WritePixel(2, 3, 0xffffff00u);
  EXPECT_EQ(sheet->Image->FramePixmap(0)->ReadPixel(10, 3), 0xffffff00u);
  EXPECT_EQ(Rgb(*DrawScene(), 42, 43), 0xffff00u);
}

TEST_F(SpriteTest, SpritesDrawTheSameAfterTheDisplayChangesBackEnd) {
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet = LoadImageSheet("GRID", Coordinates(128, 64), 0, 0);
  sheet->SetMidHandle();
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  sprite->SetFrames(std::vector<std::string>{"GRID"});
  sprite->AttachToLayer(1);
  sprite->Position(512, 384);
  sprite->Rot = 90;
  const platform::PixmapPtr before = DrawScene();
  // The second open changes the display to OpenGL under the same sprite and sheet.
  OPEN_OR_SKIP("OPENGL");
  const platform::PixmapPtr after = DrawScene();
  int differing = 0;
  // Sampling every third pixel covers a margin around the turned 64 x 128 picture. It spans x
  // 480-544 and y 320-448 around (512, 384).
  for (int y = 300; y < 468; y += 3) {
    for (int x = 440; x < 584; x += 3) differing += Near(Rgb(*after, x, y), Rgb(*before, x, y)) ? 0 : 1;
  }
  // Pixels on the picture's rotated edges may round to either side.
  EXPECT_LE(differing, 8);
  EXPECT_TRUE(Near(Rgb(*after, 512, 384), Rgb(*before, 512, 384)));
  EXPECT_NE(Rgb(*after, 512, 384), 0u);
}

TEST_F(SpriteTest, RemovingSpritesAndTheirSheetFreesEveryObject) {
  // Live counts are taken first so objects left by earlier tests do not count.
  const int sheets = TImageSheet::Live();
  const int frames = TImageData::Live();
  const int sprites = LiveCount<tSpriteClass>::Live();
  {
    const ImageSheetPtr sheet = ColourSheet();
    const SpritePtr sprite = TSprite::New();
    sprite->SetImageSheet(sheet);
    sprite->SetFrames(std::vector<std::string>{"RED", "BLUE"});
    sprite->AttachToLayer(2);
    // The copy is dropped here but stays held by layer 2 until RemoveAll.
    sprite->Copy();
    const VexelSpritePtr wobbly = VexelSprite::New()->ToSplit(2, 2);
    wobbly->SetImageSheet(sheet);
    wobbly->AttachToLayer(2);
    wobbly->Fx_Ripple(4, 1, 1, -1, 0);
    // Two frames run the ripple so the effect's objects are in use before removal.
    road_.Frames(2);
    tLAYER::Get(2)->RemoveAll();
    // Removing the sheet drops its hold so its frames can be freed too.
    sheet->Remove();
  }
  EXPECT_EQ(TImageSheet::Live(), sheets);
  EXPECT_EQ(TImageData::Live(), frames);
  EXPECT_EQ(LiveCount<tSpriteClass>::Live(), sprites);
}

class SpritePixelsTest : public SheetScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpritePixelsTest, AFrameIsDrawnAroundItsHandleFromItsOwnRectangle) {
  OPEN_OR_SKIP(GetParam());
  const ImageSheetPtr sheet = LoadImageSheet("GRID", Coordinates(300, 200), 0, 0);
  // The mid handle is set before CELL exists and still centres it. The 16 x 8 cell therefore
  // starts at (200 - 8, 200 - 4) = (192, 196).
  sheet->SetMidHandle();
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  sheet->SetImage("CELL", 10, 20, 16, 8);
  sprite->SetFrames(std::vector<std::string>{"CELL"});
  sprite->AttachToLayer(1);
  sprite->Position(200, 200);
  const platform::PixmapPtr frame = DrawScene();
  for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 7}, {15, 7}, {9, 3}}) {
    // Coordinates makes red = x and green = y, so frame pixel (x, y) must read sheet pixel (10 +
    // x, 20 + y).
    const std::uint32_t want = static_cast<std::uint32_t>(10 + x) << 16 |
                               static_cast<std::uint32_t>(20 + y) << 8 | 200u;
    EXPECT_TRUE(Near(Rgb(*frame, 192 + x, 196 + y), want))
        << x << "," << y << ": " << std::hex << Rgb(*frame, 192 + x, 196 + y);
  }
  // The four samples lie one pixel outside each edge: 191, 208 = 192 + 16, 195 and 204 = 196 + 8.
  EXPECT_EQ(Rgb(*frame, 191, 200), 0u);
  EXPECT_EQ(Rgb(*frame, 208, 200), 0u);
  EXPECT_EQ(Rgb(*frame, 200, 195), 0u);
  EXPECT_EQ(Rgb(*frame, 200, 204), 0u);
}

TEST_P(SpritePixelsTest, AFramePastThePictureEdgeShowsOnlyThePictureUnstretched) {
  OPEN_OR_SKIP(GetParam());
  const ImageSheetPtr sheet = LoadImageSheet("WIDE", Coordinates(300, 200), 0, 0);
  sheet->SetHandle(0, 0);
  const SpritePtr sprite = TSprite::New();
  sprite->SetImageSheet(sheet);
  // The 64-wide frame starts at 280 in a 300-wide picture, so only 20 columns exist.
  sprite->SetFrames(std::vector<ImageDataPtr>{sheet->SetImage("E", 280, 0, 64, 10)});
  sprite->AttachToLayer(1);
  sprite->Position(100, 100);
  const platform::PixmapPtr frame = DrawScene();
  for (int i = 0; i < 64; ++i) {
    // Columns 0-19 read x = 280 + i masked to a byte, as Coordinates stores it. Row 105 is frame
    // row 5, so green is 5. Columns 20-63 stay black rather than stretched.
    const std::uint32_t want = i < 20 ? (280u + i) % 256 << 16 | 5u << 8 | 200u : 0u;
    EXPECT_TRUE(Near(Rgb(*frame, 100 + i, 105), want))
        << "column " << i << ": " << std::hex << Rgb(*frame, 100 + i, 105);
  }

  // The sheet's own drawing of the frame cuts it the same way.
  platform::ClearScreen();
  platform::SetAlpha(1);
  platform::SetColor(255, 255, 255);
  sheet->DrawSubImage(*sheet->GetFrame("E"), 500, 500);
  const platform::PixmapPtr again = platform::GrabFrame();
  // Column 19 is sheet x 299, and 299 & 255 = 43. Column 20 is past the picture.
  EXPECT_TRUE(Near(Rgb(*again, 519, 505), 43u << 16 | 5u << 8 | 200u));
  EXPECT_EQ(Rgb(*again, 520, 505), 0u);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SpritePixelsTest, ::testing::Values("DIRECTX", "OPENGL"));

}  // namespace
}  // namespace vexel
