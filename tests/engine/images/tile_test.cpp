// Tiles: the tiling a rectangle gets (partial last column and row), the
// private power-of-two picture made from sheet frames, SetTile and copies,
// the grid of one cell per tile, and the texture effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/error.h"
#include "engine/images/tile.h"
#include "engine/images/vexel_tile.h"
#include "tests/engine/images/sheet_scene.h"

namespace vexel {
namespace {

using testing::Painted;
using testing::SheetScene;

// Outer index is the row, so rows copies of a row holding columns default cells.
DeformGrid Unmoved(int columns, int rows) {
  return DeformGrid(rows, std::vector<DeformCell>(columns, DeformCell{}));
}

using TileTest = SheetScene;

TEST_F(TileTest, ARectangleIsTiledWithItsPartialColumnAndRowFlagged) {
  struct Case {
    int side;
    float w, h;
    int relative;
    float tw, th, tx, ty;
    TilingGrid tiling;
  };
  // Flags: 0 is a whole tile, 1 a partial column, 2 a partial row and 3 both. Case 2 is 2.5 x 1.5
  // tiles of 32, so 80 x 48 with 16 left over each way. Case 1 is 100 = 64 + 36 wide.
  const Case cases[] = {
      {64, 100, 64, 0, 100, 64, 36, 0, {{0, 1}}},
      {32, 2.5f, 1.5f, 1, 80, 48, 16, 16, {{0, 0, 1}, {2, 2, 3}}},
      {64, 128, 128, 0, 128, 128, 0, 0, {{0, 0}, {0, 0}}},
      {64, 64, 16, 0, 64, 16, 0, 16, {{2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.side << ": " << c.w << " x " << c.h);
    const VexelTilePtr tile = VexelTile::New();
    tile->SetImageSheet(LoadImageSheet("T", platform::CreatePixmap(c.side, c.side), 0, 0));
    ASSERT_EQ(tile->ToTile(c.w, c.h, c.relative), tile);
    EXPECT_FLOAT_EQ(tile->_TW, c.tw);
    EXPECT_FLOAT_EQ(tile->_TH, c.th);
    EXPECT_FLOAT_EQ(tile->_TX, c.tx);
    EXPECT_FLOAT_EQ(tile->_TY, c.ty);
    EXPECT_EQ(tile->_Tiling, c.tiling);
    const int rows = static_cast<int>(c.tiling.size());
    const int columns = rows == 0 ? 0 : static_cast<int>(c.tiling.front().size());
    // The grid always has one cell per tile, rows by columns.
    EXPECT_EQ(tile->grid.deform, Unmoved(columns, rows));
  }
}

TEST_F(TileTest, RetilingGivesAnUnmovedGridOfOneCellPerTile) {
  const VexelTilePtr tile = VexelTile::New();
  tile->SetImageSheet(LoadImageSheet("T", platform::CreatePixmap(32, 32), 0, 0));
  // Setting a sheet alone already tiles it as one whole tile.
  EXPECT_EQ(tile->_Tiling, (TilingGrid{{0}}));
  tile->ToTile(2, 2, 1);
  tile->Fx_Ripple(6, 1, 1, -1, 0);
  road_.Frames(3);
  // The ripple has moved the grid, so the reset that follows is visible.
  ASSERT_NE(tile->grid.deform, Unmoved(2, 2));
  tile->ToTile(3, 2, 1);
  EXPECT_EQ(tile->grid.deformx, 3);
  EXPECT_EQ(tile->grid.deformy, 2);
  // deformx counts columns and deformy rows.
  EXPECT_EQ(tile->grid.deform, Unmoved(3, 2));
}

TEST_F(TileTest, AFrameIsScaledNotPaddedIntoAPowerOfTwoPicture) {
  // A 100 x 40 frame inside a larger sheet, red rising to the right and
  // green downward.
  const ImageSheetPtr sheet = LoadImageSheet(
      "WIDE", Painted(120, 50, [](int x, int y) {
        return 0xff000000u | static_cast<std::uint32_t>(x * 2) << 16 |
               static_cast<std::uint32_t>(y * 5) << 8;
      }), 2, 0);
  sheet->SetImage("STRIP", 10, 5, 100, 40);
  const TilePtr tile = Tile::New();
  tile->SetImageSheet(sheet);
  tile->SetFrames({"STRIP"});
  ASSERT_NE(tile->_Img, nullptr);
  EXPECT_EQ(tile->_Img->Width(), 128);
  EXPECT_EQ(tile->_Img->Height(), 64);
  // The flags given to the sheet, 2, carry over to the tile's picture.
  EXPECT_EQ(tile->_Img->Flags(), 2);
  EXPECT_EQ(tile->_Tiling, (TilingGrid{{0}}));
  EXPECT_FLOAT_EQ(tile->_TW, 128);
  const platform::PixmapPtr pixels = tile->_Img->FramePixmap(0);
  // The corners hold the frame's corners, with no transparent margin.
  EXPECT_EQ(pixels->ReadPixel(0, 0), 0xff141900u);
  // Picture (127, 63) is frame (109, 44), the last frame pixel: red 218 and green 220.
  const std::uint32_t far = pixels->ReadPixel(127, 63);
  EXPECT_EQ(far >> 24, 0xffu);
  EXPECT_NEAR(static_cast<int>(far >> 16 & 255), 109 * 2, 1);
  EXPECT_NEAR(static_cast<int>(far >> 8 & 255), 44 * 5, 1);
  // Halfway across the picture is halfway across the frame.
  EXPECT_NEAR(static_cast<int>(pixels->ReadPixel(64, 32) >> 16 & 255), 2 * (10 + 50), 3);
}

TEST_F(TileTest, AnimationFramesTakeTheFirstFramesSize) {
  const ImageSheetPtr sheet = LoadImageSheet(
      "ANIM", Painted(64, 32, [](int x, int) { return x < 32 ? 0xffff0000u : 0xff0000ffu; }), 0,
      0);
  sheet->SetImage("BIG", 0, 0, 32, 32);
  sheet->SetImage("SMALL", 32, 0, 8, 8);
  const VexelTilePtr tile = VexelTile::New();
  tile->SetImageSheet(sheet);
  tile->_Frame = 5.5f;
  // The picture takes BIG's 32 x 32, and SMALL is scaled up to it. Frame 5.5 with two frames
  // becomes 1.5.
  tile->SetFrames({"BIG", "SMALL"});
  ASSERT_EQ(tile->_Img->FrameCount(), 2);
  EXPECT_EQ(tile->_Img->Width(), 32);
  EXPECT_EQ(tile->_FrameCount, 2);
  EXPECT_FLOAT_EQ(tile->_Frame, 1.5f);
  EXPECT_EQ(tile->ImageFrames.size(), 2u);
  EXPECT_EQ(tile->_Img->FramePixmap(1)->Width(), 32);
  // SMALL's last pixel after scaling still reads blue.
  EXPECT_EQ(tile->_Img->FramePixmap(1)->ReadPixel(31, 31), 0xff0000ffu);
  try {
    tile->SetFrames({"BIG", "GONE"});
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [ANIM:TImageSheet.GetFrames] Frame GONE Not found.");
  }
  // With no sheet, naming frames throws.
  EXPECT_THROW(Tile::New()->SetFrames({"BIG"}), Error);
}

TEST_F(TileTest, SetTileSharesThePictureAndCopiesTheTilingRowByRow) {
  const ImageSheetPtr sheet = LoadImageSheet("T", platform::CreatePixmap(32, 32), 0, 0);
  const VexelTilePtr source = VexelTile::New();
  source->SetImageSheet(sheet);
  source->ToTile(2.5f, 1.5f, 1);
  source->texcoords.u = 0.5f;
  // A row left short by hand counts its missing cells as whole tiles.
  source->_Tiling[1].resize(1);
  const VexelTilePtr other = VexelTile::New();
  other->SetTile(*source);
  EXPECT_EQ(other->_Img, source->_Img);
  EXPECT_EQ(other->ImageSheet, sheet);
  EXPECT_EQ(other->ImageFrames, source->ImageFrames);
  EXPECT_EQ(std::vector<float>({other->_TW, other->_TH, other->_TX, other->_TY}),
            std::vector<float>({80, 48, 16, 16}));
  // Row 1 keeps its flag 2 and is padded with whole tiles.
  EXPECT_EQ(other->_Tiling, (TilingGrid{{0, 0, 1}, {2, 0, 0}}));
  // The texture position is not copied: u stays 0 although the source has 0.5.
  EXPECT_EQ(other->texcoords.u, 0);
  // The grid keeps its 1 x 1 default rather than taking the source's 3 x 2 tiling.
  EXPECT_EQ(other->grid.deform, Unmoved(1, 1)) << "the grid is not copied";
}

TEST_F(TileTest, ACopyHasTheTilingAndAnUnmovedGridBeneathTheSourcesLayer) {
  const VexelTilePtr source = VexelTile::New();
  source->SetImageSheet(LoadImageSheet("T", platform::CreatePixmap(16, 16), 0, 0));
  source->ToTile(3, 2, 1);
  source->AttachToLayer(6);
  source->Fx_Disturb(3, 0.2f, 1, -1, 0);
  road_.Frames(2);
  ASSERT_NE(source->grid.deform, Unmoved(3, 2)) << "the disturbance moved nothing";
  // The copy takes the tiling, shares the picture and starts with an unmoved grid. It goes first
  // in layer 6.
  const auto copy = std::dynamic_pointer_cast<VexelTile>(source->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_Tiling, source->_Tiling);
  EXPECT_EQ(copy->grid.deform, Unmoved(3, 2));
  EXPECT_EQ(copy->_Img, source->_Img);
  EXPECT_EQ(tLAYER::Get(6)->GetFirst(), copy);

  const TilePtr plain = Tile::New();
  plain->SetTile(*source);
  plain->AttachToLayer(6);
  const auto plain_copy = std::dynamic_pointer_cast<Tile>(plain->Copy());
  ASSERT_NE(plain_copy, nullptr);
  EXPECT_EQ(plain_copy->_Tiling, source->_Tiling);
}

TEST_F(TileTest, ScrollingAndWavingMoveTheTexturePosition) {
  const VexelTilePtr tile = VexelTile::New();
  // Speeds 0.5 and -2 per second, run until removed.
  const FxPtr scroll = tile->Fx_ScrollTexture(0.5f, -2, -1, 0);
  EXPECT_EQ(scroll->mode, "CUSTOM");
  EXPECT_FLOAT_EQ(scroll->a, tTileClass::FXSCROLL);
  road_.Frames(10, 20);
  // The expected values fit 0.2 seconds: 0.5 x 0.2 = 0.1 and -2 x 0.2 = -0.4.
  EXPECT_NEAR(tile->texcoords.u, 0.1f, 1e-5);
  EXPECT_NEAR(tile->texcoords.v, -0.4f, 1e-5);
  tile->Fx_Clear("ALL");

  // A wave of speed 0.25 comes back to its start every 4 seconds.
  const FxPtr wave = tile->Fx_WaveTexture(3, 0.25f, -1, 0);
  EXPECT_FLOAT_EQ(wave->a, tTileClass::FXWAVE);
  // The expected u after one, two and four seconds are 0, -3 and 3. These are 3 times the cosine
  // of a quarter, a half and a whole turn.
  road_.Frames(50, 20);
  EXPECT_NEAR(tile->texcoords.u, 0, 0.01f);
  EXPECT_NEAR(tile->texcoords.v, -0.4f, 1e-5) << "a wave leaves v alone";
  road_.Frames(50, 20);
  EXPECT_NEAR(tile->texcoords.u, -3, 0.01f);
  road_.Frames(100, 20);
  EXPECT_NEAR(tile->texcoords.u, 3, 0.01f);
  // After four seconds at 0.25 the phase f sits on a whole number of cycles.
  EXPECT_NEAR(std::remainder(wave->f, 1.0), 0, 1e-4);
}

TEST_F(TileTest, WithoutAPictureATileHasNoTilingAndDrawsNothing) {
  const VexelTilePtr tile = VexelTile::New();
  // With no picture the tiling stays empty and the width is taken as given.
  tile->ToTile(300, 200, 0);
  EXPECT_TRUE(tile->_Tiling.empty());
  EXPECT_FLOAT_EQ(tile->_TW, 300);
  tile->AttachToLayer(1);
  tile->SetImageSheet(nullptr);
  EXPECT_EQ(tile->_Img, nullptr);
  // The draw with no picture must finish without an error.
  tLAYER::DrawAll();
}

}  // namespace
}  // namespace vexel
