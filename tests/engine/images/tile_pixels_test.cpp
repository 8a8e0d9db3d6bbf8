// Tiles on screen: a scrolled background drawn as the rules say (whole
// tiles, the partial column and row cut, the texture moved), a plain Tile
// and a VexelTile drawing alike, a grid smaller than the tiling, and the
// same scene through both back ends after the display changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/images/tile.h"
#include "engine/images/vexel_tile.h"
#include "tests/engine/drawing/backend_fixture.h"
#include "tests/engine/images/sheet_scene.h"

namespace vexel {
namespace {

using testing::ChannelDistance;
using testing::Painted;
using testing::Rgb;
using testing::SheetScene;

// 32 x 32, red = 8 x, green = 8 y, blue 200; sampled without filtering.
ImageSheetPtr Squares() {
  return LoadImageSheet("SQUARES", Painted(32, 32, [](int x, int y) {
                          return 0xff0000c8u | static_cast<std::uint32_t>(x * 8) << 16 |
                                 static_cast<std::uint32_t>(y * 8) << 8;
                        }), 0, 0);
}

std::uint32_t Texel(int x, int y) {
  return 0xc8u | static_cast<std::uint32_t>((x & 31) * 8) << 16 |
         static_cast<std::uint32_t>((y & 31) * 8) << 8;
}

template <class T>
std::shared_ptr<T> Background(const ImageSheetPtr& sheet, float x, float y) {
  const std::shared_ptr<T> tile = T::New();
  tile->SetImageSheet(sheet);
  // 3 whole columns and 4 pixels, 2 whole rows and 6 pixels.
  tile->ToTile(100, 70, 0);
  tile->AttachToLayer(1);
  tile->Position(x, y);
  return tile;
}

class TilePixelsTest : public SheetScene, public ::testing::WithParamInterface<const char*> {
 protected:
  // Every pixel of the rectangle centred on (cx, cy) holds the texel it
  // covers, moved by du texels; the pixels around it stay black.
  static void ExpectTiled(const platform::Pixmap& frame, int cx, int cy, int du) {
    int wrong = 0;
    for (int y = cy - 37; y < cy + 37; ++y) {
      for (int x = cx - 52; x < cx + 52; ++x) {
        const int lx = x - (cx - 50), ly = y - (cy - 35);
        const bool inside = lx >= 0 && lx < 100 && ly >= 0 && ly < 70;
        const std::uint32_t want = inside ? Texel(lx + du, ly) : 0;
        if (ChannelDistance(Rgb(frame, x, y), want) > 2 && ++wrong <= 5) {
          ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << Rgb(frame, x, y)
                        << " for " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_P(TilePixelsTest, AScrolledBackgroundRepeatsItsPictureAndCutsTheLastColumnAndRow) {
  OPEN_OR_SKIP(GetParam());
  const ImageSheetPtr sheet = Squares();
  const VexelTilePtr tile = Background<VexelTile>(sheet, 300, 200);
  tile->Fx_ScrollTexture(0.25f, 0, -1, 0);
  road_.Frames(50, 20);
  ASSERT_NEAR(tile->texcoords.u, 0.25f, 1e-4);
  ExpectTiled(*DrawScene(), 300, 200, 8);
}

TEST_P(TilePixelsTest, APlainTileDrawsAsAnUnmovedVexelTile) {
  OPEN_OR_SKIP(GetParam());
  const ImageSheetPtr sheet = Squares();
  Background<Tile>(sheet, 200, 200);
  Background<VexelTile>(sheet, 600, 200);
  const platform::PixmapPtr frame = DrawScene();
  ExpectTiled(*frame, 200, 200, 0);
  ExpectTiled(*frame, 600, 200, 0);
}

TEST_P(TilePixelsTest, AGridSmallerThanTheTilingDrawsTheRestUnmoved) {
  OPEN_OR_SKIP(GetParam());
  const VexelTilePtr source = Background<VexelTile>(Squares(), 0, 0);
  source->Hide();
  const VexelTilePtr tile = VexelTile::New();
  tile->SetTile(*source);
  ASSERT_EQ(tile->grid.deformx, 1);
  ASSERT_EQ(tile->_Tiling.size(), 3u);
  tile->AttachToLayer(1);
  tile->Position(500, 400);
  ExpectTiled(*DrawScene(), 500, 400, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, TilePixelsTest, ::testing::Values("DIRECTX", "OPENGL"));

using TileBackEndsTest = SheetScene;

// A rippled, turned, scrolled and filtered world background, and a plain
// tile, through the software device and then, after the display changes
// and every tile's picture is uploaded again, through OpenGL.
TEST_F(TileBackEndsTest, BothBackEndsDrawTheScrollingBackgroundWithinTwo) {
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet = LoadImageSheet(
      "BACKGROUNDSHEET", Painted(64, 64, [](int x, int y) {
        return 0xff000000u | static_cast<std::uint32_t>(x * 4) << 16 |
               static_cast<std::uint32_t>(y * 4) << 8 | static_cast<std::uint32_t>((x ^ y) & 63) * 4;
      }), 2, 0);
  const VexelTilePtr background = VexelTile::New();
  background->SetImageSheet(sheet);
  background->ToTile(300, 430, 0);
  background->AttachToLayer(1);
  background->Position(300, 384);
  background->ImageRotation(-90);
  background->Fx_ScrollTexture(0.1f, 0.3f, -1, 0);
  background->Fx_Ripple(6, 1, 0.5f, -1, 0);
  const TilePtr plain = Background<Tile>(Squares(), 800, 300);
  plain->Fx_WaveTexture(0.5f, 1, -1, 0);
  road_.Frames(20);
  const platform::PixmapPtr software = DrawScene();
  OPEN_OR_SKIP("OPENGL");
  const platform::PixmapPtr opengl = DrawScene();
  int beyond = 0, worst = 0, worst_x = 0, worst_y = 0, lit = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      if (Rgb(*software, x, y) != 0) ++lit;
      const int d = ChannelDistance(Rgb(*software, x, y), Rgb(*opengl, x, y));
      if (d > 2) ++beyond;
      if (d > worst) worst = d, worst_x = x, worst_y = y;
    }
  }
  EXPECT_GT(lit, 300 * 430 / 2);
  EXPECT_EQ(beyond, 0) << "worst " << worst << " at " << worst_x << "," << worst_y << ": "
                       << std::hex << Rgb(*software, worst_x, worst_y) << " vs "
                       << Rgb(*opengl, worst_x, worst_y);
}

}  // namespace
}  // namespace vexel
