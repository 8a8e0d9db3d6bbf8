// Deformable sprites: the ripple and disturb effects move the grid as the
// wave formulas say, frame after frame, and the drawn pixels follow the grid
// on both back ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/global_timer.h"
#include "engine/images/vexel_sprite.h"
#include "tests/engine/images/sheet_scene.h"

namespace vexel {
namespace {

using testing::Painted;
using testing::Rgb;
using testing::SheetScene;

// Used only to turn whole turns into radians for std::sin and std::cos.
constexpr double kPi = 3.14159265358979323846;

// The sine of turns x 360 degrees, computed exactly rather than from the
// engine's tables (which may differ by a tenth of a degree).
float SinTurns(double turns) { return static_cast<float>(std::sin(2 * kPi * turns)); }
float CosTurns(double turns) { return static_cast<float>(std::cos(2 * kPi * turns)); }

// Phase reached after the frames, each 16 ms long.
double PhaseAfter(int frames, double speed) {
  // Frames are 16 ms each, and the phase wraps into [0, 1). Two frames at speed 2 give 2 * 0.016 *
  // 2 = 0.064 turns, and eight frames give 0.256.
  return std::fmod(frames * 0.016 * speed, 1.0);
}

// A ripple of the columns' boundaries: cell c holds the left boundary's
// offset g in its left corners and the right one's h in its right corners.
void ExpectRipple(const DEFORM_FX& grid, float amplitude, float waves, double phase) {
  // Cells hold four corners as x, y pairs in the order top-left, top-right, bottom-right,
  // bottom-left. A ripple moves only the y values. Boundary c sits at phase + waves * c / columns
  // turns, so neighbouring cells share the boundary between them.
  const int columns = grid.deformx;
  for (int row = 0; row < grid.deformy; ++row) {
    for (int c = 0; c < columns; ++c) {
      const float g = amplitude * SinTurns(phase + waves * c / columns);
      const float h = amplitude * SinTurns(phase + waves * (c + 1) / columns);
      const DeformCell want{0, g, 0, h, 0, h, 0, g};
      for (int k = 0; k < 8; ++k) {
        // An error of a tenth of a degree at amplitude 10 shifts an offset by at most about 10 *
        // 0.00175 = 0.0175, which lies inside 0.03.
        EXPECT_NEAR(grid.deform[row][c][k], want[k], 0.03f)
            << "row " << row << " column " << c << " value " << k;
      }
    }
  }
}

using VexelSpriteTest = SheetScene;

TEST_F(VexelSpriteTest, ARippleMovesTheColumnBoundariesAsItsPhaseAdvances) {
  struct Case {
    int columns;
    float waves;
  };
  // Four columns at one whole wave, and one column at a quarter wave, where g = 10 sin(phase) and
  // h = 10 sin(phase + 0.25).
  for (const Case& c : {Case{4, 1}, Case{1, 0.25f}}) {
    const VexelSpritePtr sprite = VexelSprite::New()->ToSplit(c.columns, 2);
    const FxPtr ripple = sprite->Fx_Ripple(10, c.waves, 2, -1, 0);
    // A ripple is a CUSTOM effect, and its a field holds FXRIPPLE.
    EXPECT_EQ(ripple->mode, "CUSTOM");
    EXPECT_FLOAT_EQ(ripple->a, VexelSprite::FXRIPPLE);
    road_.Frames(2);
    EXPECT_NEAR(ripple->f, PhaseAfter(2, 2), 1e-5);
    ExpectRipple(sprite->splitter, 10, c.waves, PhaseAfter(2, 2));
    // Six more frames make eight in all, so the expected phase is PhaseAfter(8, 2), not
    // PhaseAfter(6, 2).
    road_.Frames(6);
    EXPECT_NEAR(ripple->f, PhaseAfter(8, 2), 1e-5);
    ExpectRipple(sprite->splitter, 10, c.waves, PhaseAfter(8, 2));
    sprite->Remove();
  }
}

TEST_F(VexelSpriteTest, ARippleOfSpeedHalfCompletesOneCycleEveryTwoSeconds) {
  const VexelSpritePtr sprite = VexelSprite::New();
  const FxPtr ripple = sprite->Fx_Ripple(5, 1, 0.5f, -1, 0);
  // Fifty frames of 20 ms make one second, and at speed 0.5 that is half a turn.
  road_.Frames(50, 20);
  EXPECT_NEAR(ripple->f, 0.5, 1e-4);
  road_.Frames(50, 20);
  // After a whole cycle the phase may sit just below 1 or just above 0. std::remainder maps both
  // to about 0.
  EXPECT_NEAR(std::remainder(ripple->f, 1.0), 0, 1e-4);
}

TEST_F(VexelSpriteTest, ADisturbanceCirclesEveryGridPoint) {
  const VexelSpritePtr sprite = VexelSprite::New()->ToSplit(3, 2);
  const FxPtr disturb = sprite->Fx_Disturb(4, 0.1f, 1, -1, 0);
  EXPECT_FLOAT_EQ(disturb->a, VexelSprite::FXDISTURB);
  road_.Frames(5);
  const double phase = PhaseAfter(5, 1);
  // Grid point (x, y) is moved round a circle of radius 4, at phase + 0.1 * (x + y) turns, with
  // cosine for x and sine for y. After 5 frames at speed 1 the phase is 0.08.
  auto point = [&](int x, int y, int axis) {
    const double turns = phase + 0.1 * (x + y);
    return 4 * (axis == 0 ? CosTurns(turns) : SinTurns(turns));
  };
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The corners are in the cell's storage order, so entry k * 2 + axis is corner k's x or y. A
      // point shared by four cells must get the same offset in each of them.
      const int corners[4][2] = {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}};
      for (int k = 0; k < 4; ++k) {
        for (int axis = 0; axis < 2; ++axis) {
          EXPECT_NEAR(sprite->splitter.deform[r][c][k * 2 + axis],
                      point(corners[k][0], corners[k][1], axis), 0.02f)
              << r << "," << c << " corner " << k;
        }
      }
    }
  }
}

TEST_F(VexelSpriteTest, TheGridKeepsItsLastShapeAndIgnoresOtherCustomEffects) {
  const VexelSpritePtr sprite = VexelSprite::New()->ToSplit(2, 1);
  // With 40 as the fourth argument, the ripple is gone from the effect list after four frames (64
  // ms), yet the grid keeps the shape it last had.
  sprite->Fx_Ripple(8, 1, 1, 40, 0);
  road_.Frames(4);
  ASSERT_EQ(sprite->_EffectList.Size(), 0);
  const auto shaped = sprite->splitter.deform;
  EXPECT_NE(shaped[0][0][1], 0);
  road_.Frames(5);
  EXPECT_EQ(sprite->splitter.deform, shaped);

  // A CUSTOM effect whose a is neither ripple nor disturb leaves its phase f at 0 and does not
  // touch the grid.
  tTHING_FX scroll;
  scroll.a = 1;
  scroll.d = 5;
  sprite->Fx_UpdateCustom(scroll);
  EXPECT_EQ(scroll.f, 0);
  EXPECT_EQ(sprite->splitter.deform, shaped);

  // Splitting again rebuilds the grid as 2 rows of 3 zero cells and drops the old offsets.
  sprite->ToSplit(3, 2);
  EXPECT_EQ(sprite->splitter.deform,
            (std::vector<std::vector<DeformCell>>(2, std::vector<DeformCell>(3, DeformCell{}))));
}

TEST_F(VexelSpriteTest, ACopyHasAnUnmovedGridOfTheSameSize) {
  const VexelSpritePtr sprite = VexelSprite::New()->ToSplit(5, 3);
  sprite->AttachToLayer(2);
  sprite->Fx_Ripple(8, 1, 1, -1, 0);
  road_.Frames(3);
  const auto copy = std::dynamic_pointer_cast<VexelSprite>(sprite->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->splitter.deformx, 5);
  EXPECT_EQ(copy->splitter.deformy, 3);
  // The copy gets the split size, but a zeroed grid and no effects.
  EXPECT_EQ(copy->splitter.deform,
            (std::vector<std::vector<DeformCell>>(3, std::vector<DeformCell>(5, DeformCell{}))));
  EXPECT_EQ(copy->_EffectList.Size(), 0);
  EXPECT_EQ(tLAYER::Get(2)->GetFirst(), copy);
}

class VexelSpritePixelsTest : public SheetScene,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  // The first row from y0 down whose pixel in the column is bright.
  static int BarTop(const platform::Pixmap& frame, int x, int y0) {
    // Scans at most 80 rows below y0 and returns -1 when no pixel is bright, so a bar that is
    // missing fails the EXPECT_NEAR below.
    for (int y = y0; y < y0 + 80; ++y) {
      if ((Rgb(frame, x, y) & 0xff) > 128) return y;
    }
    return -1;
  }
};

TEST_P(VexelSpritePixelsTest, TheDrawnPictureFollowsTheRipple) {
  OPEN_OR_SKIP(GetParam());
  // A white bar across rows 12 to 15 of a 64 x 32 picture.
  const ImageSheetPtr sheet = LoadImageSheet(
      "BAR", Painted(64, 32, [](int, int y) { return y >= 12 && y < 16 ? 0xffffffffu : 0u; }), 0,
      1);
  sheet->SetHandle(0, 0);
  const VexelSpritePtr sprite = VexelSprite::New()->ToSplit(4, 1);
  sprite->SetImageSheet(sheet);
  sprite->AttachToLayer(1);
  sprite->Position(400, 300);
  sprite->Fx_Ripple(10, 1, 2, -1, 0);
  int done = 0;
  std::vector<int> tops_at_2;
  for (const int steps : {2, 8}) {
    // Frames advances by the difference, so the second pass ends at eight frames in all.
    road_.Frames(steps - done);
    done = steps;
    const platform::PixmapPtr frame = DrawScene();
    const double phase = PhaseAfter(steps, 2);
    for (int c = 0; c < 4; ++c) {
      // The middle of a cell sits halfway between its boundaries' offsets.
      const float offset = 5 * (SinTurns(phase + c / 4.0) + SinTurns(phase + (c + 1) / 4.0));
      // Each of the 4 cells is 64 / 4 = 16 pixels wide, and x is the middle of cell c.
      const int x = 400 + 8 + 16 * c;
      const int top = BarTop(*frame, x, 270);
      EXPECT_NEAR(top, 312 + offset, 1.0) << "step " << steps << " cell " << c;
      if (steps == 2) tops_at_2.push_back(top);
      if (steps == 8) {
        EXPECT_NE(top, tops_at_2[c]) << "cell " << c << " did not move";
      }
    }
  }
}

TEST_P(VexelSpritePixelsTest, AnAnimatedSpriteDrawsItsCurrentSheetFrame) {
  OPEN_OR_SKIP(GetParam());
  const ImageSheetPtr sheet = LoadImageSheet(
      "TWO", Painted(32, 16, [](int x, int) { return x < 16 ? 0xffff0000u : 0xff00ff00u; }), 0, 0);
  sheet->SetHandle(0, 0);
  const VexelSpritePtr sprite = VexelSprite::New();
  sprite->SetImageSheet(sheet);
  sheet->SetImage("RED", 0, 0, 16, 16);
  sheet->SetImage("GREEN", 16, 0, 16, 16);
  sprite->SetFrames(std::vector<std::string>{"RED", "GREEN"});
  // Frame 1 is the second name in the list, GREEN. The sprite's 16 pixels then run from x 600 to
  // 615, so 601 and 614 are green and 617 is black.
  sprite->_Frame = 1;
  sprite->AttachToLayer(1);
  sprite->Position(600, 100);
  const platform::PixmapPtr frame = DrawScene();
  EXPECT_EQ(Rgb(*frame, 601, 101), 0x00ff00u);
  EXPECT_EQ(Rgb(*frame, 614, 114), 0x00ff00u);
  EXPECT_EQ(Rgb(*frame, 617, 108), 0u);
}

TEST_P(VexelSpritePixelsTest, AFramePastThePictureEdgeIsNotStretchedOverTheGrid) {
  OPEN_OR_SKIP(GetParam());
  const ImageSheetPtr sheet = LoadImageSheet("WIDE", testing::Coordinates(300, 200), 0, 0);
  sheet->SetHandle(0, 0);
  const VexelSpritePtr sprite = VexelSprite::New()->ToSplit(2, 1);
  sprite->SetImageSheet(sheet);
  // The frame runs from picture x 280 to 343, but the picture is only 300 wide, so only 20 of its
  // columns exist.
  sprite->SetFrames(std::vector<ImageDataPtr>{sheet->SetImage("E", 280, 0, 64, 10)});
  sprite->AttachToLayer(1);
  sprite->Position(100, 100);
  const platform::PixmapPtr frame = DrawScene();
  for (const int i : {0, 9, 10, 19}) {
    // The red channel follows picture column 280 + i modulo 256. Drawn column i therefore comes
    // from the same picture column, unscaled, on both sides of the two-cell grid's middle.
    EXPECT_EQ(Rgb(*frame, 100 + i, 105), (280u + i) % 256 << 16 | 5u << 8 | 200u) << "column " << i;
  }
  // Columns past the picture's edge stay black rather than taking stretched pixels.
  for (const int i : {20, 40, 63}) EXPECT_EQ(Rgb(*frame, 100 + i, 105), 0u) << "column " << i;
}

INSTANTIATE_TEST_SUITE_P(BackEnds, VexelSpritePixelsTest, ::testing::Values("DIRECTX", "OPENGL"));

}  // namespace
}  // namespace vexel
