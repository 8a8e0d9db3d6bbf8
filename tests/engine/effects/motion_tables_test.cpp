/*
 * Checks the precomputed motion tables and the effect helpers that read them: superformula orbit
 * presets, the 3601-row easing table, eased positions, colour fades, grid deformation, texture
 * offsets and wrapped trig reads. Before each test the fixture fills the trig tables. Expected
 * values are worked by hand from the formulas and compared within small tolerances. Orbit and trig
 * indices are tenths of a degree, so 900 is 90 degrees. Easing rows are t times 3600, so 900 is t
 * = 0.25.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/effects/color_fx.h"
#include "engine/effects/deform_fx.h"
#include "engine/effects/easing_fx.h"
#include "engine/effects/easing_table.h"
#include "engine/effects/orbit_fx.h"
#include "engine/effects/texture_fx.h"
#include "engine/scene/trig_tables.h"

namespace vexel {
namespace {

class MotionTablesTest : public ::testing::Test {
 protected:
  // Runs before every test so every read below sees filled tables.
  void SetUp() override { FillTrigTables(); }
};

TEST_F(MotionTablesTest, OrbitPresetsFollowTheSuperformula) {
  // Constructed, but the tables are read through OrbitSinTable and OrbitCosTable.
  ORBIT_FX orbit;
  const OrbitTable& sine = OrbitSinTable();
  const OrbitTable& cosine = OrbitCosTable();
  // Preset 0 is the unit circle.
  EXPECT_FLOAT_EQ(sine[0][900], 1);
  EXPECT_FLOAT_EQ(cosine[0][0], 1);
  // Index 1234 (123.4 degrees) checks that the radius is 1 away from the axes as well.
  EXPECT_NEAR(std::hypot(sine[0][1234], cosine[0][1234]), 1, 1e-6);
  // Preset 1 (m 2, exponents 2, a 0.5, b 1.5): r = 0.5 at 0 degrees, 1.5 at 180.
  EXPECT_NEAR(cosine[1][0], 0.5f, 1e-6);
  EXPECT_NEAR(sine[1][0], 0, 1e-6);
  // Index 1800 is 180 degrees, where radius 1.5 lies on the negative x axis.
  EXPECT_NEAR(cosine[1][1800], -1.5f, 1e-5);
  EXPECT_NEAR(sine[1][1800], 0, 1e-5);
  // Preset 5 (m 3, exponents 1): at 60 degrees A = |cos 45|, B = |sin 45|.
  const double r = 1 / (2 * std::sqrt(0.5));
  EXPECT_NEAR(cosine[5][600], r * 0.5, 1e-5);
  EXPECT_NEAR(sine[5][600], r * std::sqrt(0.75), 1e-5);
}

struct OrbitSpot {
  int preset;
  int index;
  double cosine;
  double sine;
};

// Values worked out from the superformula by hand; presets whose three
// exponents differ show the exponents are used where they belong.
TEST_F(MotionTablesTest, OrbitSpotValuesFollowEachPresetsParameters) {
  ORBIT_FX orbit;
  const OrbitSpot spots[] = {
      {3, 600, 0.0701539, 0.1215101},   // m 3, all exponents 0.3: a pinched star
      {4, 300, 0.9312149, 0.5376372},   // m 3, 60 / 55 / 30
      {4, 1000, -0.1766845, 1.0020273},
      {6, 300, 0.5262397, 0.3038246},   // m 5, 0.2 / 1.7 / 1.7
  };
  // Each spot is checked in both tables, and the message names the preset and index that failed.
  for (const OrbitSpot& spot : spots) {
    EXPECT_NEAR(OrbitCosTable()[spot.preset][spot.index], spot.cosine, 2e-6)
        << "preset " << spot.preset << " index " << spot.index;
    EXPECT_NEAR(OrbitSinTable()[spot.preset][spot.index], spot.sine, 2e-6)
        << "preset " << spot.preset << " index " << spot.index;
  }
}

struct EasingSpot {
  int row;
  int column;
  double value;
};

// The in-out curves and the oscillating ones, at t = 0.25 and t = 0.75,
// worked out from their formulas by hand.
TEST_F(MotionTablesTest, EasingSpotValuesFollowTheFormulas) {
  // Row 900 is t = 0.25 and row 2700 is t = 0.75; for example, 0.5 (2 * 0.25)^5 = 0.5 / 32 =
  // 0.015625.
  const EasingSpot spots[] = {
      {900, 6, 0.015625},              // 0.5 (2t)^5
      {2700, 9, 1 - std::pow(0.5, 20)},  // 0.5 (2 + (2t - 2)^19)
      {900, 10, std::pow(0.25, 6) * -std::sqrt(0.5)},  // t^6 cos(-1215)
      {900, 12, -0.015625},            // 0.5 (2t)^5 cos(540)
      {2700, 12, 1.015625},            // 0.5 (2 + (2t - 2)^5 cos(1620))
      {900, 15, 0.1825},               // 0.5 ((2t)^3 + swing at 0.5)
      {2700, 15, 0.8175},              // 0.5 (2 + (2t - 2)^3 - swing at -0.5)
  };
  for (const EasingSpot& spot : spots) {
    EXPECT_NEAR(EasingTable()[spot.row][spot.column], spot.value, 1e-6)
        << "row " << spot.row << " column " << spot.column;
  }
}

TEST_F(MotionTablesTest, EveryEasingCurveRunsFromZeroToOne) {
  const auto& table = EasingTable();
  // 3601 rows: t runs from 0 to 1 in steps of 1/3600, with both ends included.
  ASSERT_EQ(table.size(), 3601u);
  for (int column = 0; column < kEasingCurves; ++column) {
    EXPECT_NEAR(table[0][column], 0, 1e-6) << column;
    EXPECT_NEAR(table[3600][column], 1, 1e-6) << column;
  }
  // Column 0 is linear, so t = 0.5 gives 0.5, and column 1 gives 0.5^4 = 0.0625.
  EXPECT_FLOAT_EQ(table[1800][0], 0.5f);
  EXPECT_FLOAT_EQ(table[1800][1], 0.0625f);
  EXPECT_FLOAT_EQ(table[1800][2], 0.9375f);
  EXPECT_FLOAT_EQ(table[1800][3], 0.5f);
  // Column 3 at t = 0.25 gives 0.5 (2t)^2 = 0.125, and 1 - 0.125 at t = 0.75.
  EXPECT_FLOAT_EQ(table[900][3], 0.125f);
  EXPECT_FLOAT_EQ(table[2700][3], 0.875f);
  // The elastic ease-in swings below 0 before it rises: t^9 - swing, the
  // swing at its deepest (0.24) half-way.
  EXPECT_NEAR(table[1800][13], std::pow(0.5, 9) - 0.24, 1e-6);
  EXPECT_NEAR(table[1800][14], 1 - std::pow(0.5, 9) + 0.24, 1e-6);
  // The bounce touches the ground at its first landing.
  EXPECT_NEAR(table[1800][16], 1 - std::fabs(std::cos(M_PI * 0.5 * (0.5 + 3 * std::pow(0.5, 1.5)))) * 0.2,
              1e-5);
}

// Each ease-out column in + 1 must equal 1 - in(1 - t); a row step of 45 samples 81 rows of each
// pair.
TEST_F(MotionTablesTest, EachEaseOutMirrorsTheEaseInBeforeIt) {
  const auto& table = EasingTable();
  for (int in : {1, 4, 7, 10, 13}) {
    for (int row = 0; row <= 3600; row += 45) {
      EXPECT_NEAR(table[row][in + 1], 1 - table[3600 - row][in], 2e-5) << "column " << in + 1 << " row " << row;
    }
  }
}

TEST_F(MotionTablesTest, GetPosEasesFromStartToExactlyTheTarget) {
  EASING_FX ease;
  ease.x1 = 0.1f;
  ease.x2 = 0.7f;
  ease.y1 = 10;
  ease.y2 = 20;
  ease.ex = 0;
  ease.ey = 1;
  // Works out the spans from the start and end points: 0.6 in x and 10 in y.
  ease.SetPosVariation();
  float x = 0;
  float y = 0;
  ease.GetPos(x, y, 0);
  EXPECT_FLOAT_EQ(x, 0.1f);
  EXPECT_FLOAT_EQ(y, 10);
  // Halfway, x uses the linear column, 0.1 + 0.6 * 0.5 = 0.4, and y uses column 1, 10 + 10 *
  // 0.0625 = 10.625.
  ease.GetPos(x, y, 1800);
  EXPECT_NEAR(x, 0.4f, 1e-6);
  EXPECT_FLOAT_EQ(y, 10.625f);
  ease.GetPos(x, y, 3600);
  EXPECT_NEAR(x, 0.7f, 1e-6);
  // Past the last row the target is returned exactly, not a sum with rounding in it.
  ease.GetPos(x, y, 3601);
  EXPECT_EQ(x, 0.7f);
  EXPECT_EQ(y, 20.0f);
}

TEST_F(MotionTablesTest, GetRGBTruncatesTheWholeSum) {
  COLOR_FX fade;
  fade.rgb1 = {0, 0, 0};
  fade.rgb2 = {255, 100, 0};
  fade.SetRGBVariation();
  // The span is 255, 100, 0; half gives 127.5 and 50, and 127.5 truncates to 127.
  EXPECT_EQ(fade.GetRGB(0.5f), (RGBColor{127, 50, 0}));
  fade.rgb1 = {10, 10, 10};
  fade.rgb2 = {5, 5, 5};
  fade.SetRGBVariation();
  EXPECT_EQ(fade.rgbvar, (std::vector<int>{-5, -5, -5}));
  // The result is 10 - 2.5 = 7.5, truncated to 7; truncating -2.5 first would give 8.
  EXPECT_EQ(fade.GetRGB(0.5f), (RGBColor{7, 7, 7}));
}

TEST_F(MotionTablesTest, RippleMovesTheColumnBoundariesAlongASine) {
  DEFORM_FX grid;
  grid.SetDeform(4, 2);
  grid.ToRipple(2, 1, 0);
  // Column boundaries 0 to 4 get y offsets along a sine: 0, 2, 0, -2, 0.
  const float boundary[5] = {0, 2, 0, -2, 0};
  for (int row = 0; row < 2; ++row) {
    for (int c = 0; c < 4; ++c) {
      const DeformCell& cell = grid.deform[row][c];
      const float g = boundary[c];
      const float h = boundary[c + 1];
      // Only the y entries move; the left corners take boundary c and the right corners take
      // boundary c + 1, in the same way in both rows.
      const DeformCell want{0, g, 0, h, 0, h, 0, g};
      for (int k = 0; k < 8; ++k) EXPECT_NEAR(cell[k], want[k], 1e-5) << row << "," << c << "," << k;
    }
  }
}

TEST_F(MotionTablesTest, DisturbCirclesEveryPointAndCellsShareCorners) {
  DEFORM_FX grid;
  // A new grid is one cell by one cell.
  EXPECT_EQ(grid.deformx, 1);
  EXPECT_EQ(grid.deformy, 1);
  grid.SetDeform(2, 1);
  grid.ToDisturb(1, 0.25f, 0);
  // Points (0,0), (1,0), (1,1), (0,1) sit at 0, 90, 180 and 90 degrees.
  const DeformCell want{1, 0, 0, 1, -1, 0, 0, 1};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(grid.deform[0][0][k], want[k], 1e-5) << k;
  // The left corners of cell 1 equal the right corners of cell 0, so neighbouring cells stay
  // joined.
  EXPECT_FLOAT_EQ(grid.deform[0][1][0], grid.deform[0][0][2]);
  EXPECT_FLOAT_EQ(grid.deform[0][1][1], grid.deform[0][0][3]);
  EXPECT_FLOAT_EQ(grid.deform[0][1][6], grid.deform[0][0][4]);
  EXPECT_FLOAT_EQ(grid.deform[0][1][7], grid.deform[0][0][5]);
}

TEST_F(MotionTablesTest, TextureOffsetsScrollAndWave) {
  TEXTURE_FX texture;
  texture.ToScroll(10, -4, 0.5f);
  // Scroll gives u = 10 * 0.5 and v = -4 * 0.5.
  EXPECT_FLOAT_EQ(texture.u, 5);
  EXPECT_FLOAT_EQ(texture.v, -2);
  texture.ToWave(2, 0.5f);
  // Wave sets u to -2 and leaves v as the scroll set it.
  EXPECT_FLOAT_EQ(texture.u, -2);
  EXPECT_FLOAT_EQ(texture.v, -2);
}

TEST_F(MotionTablesTest, TableReadsWrapAnglesBeyondOneTurn) {
  EXPECT_FLOAT_EQ(TableSin(90), 1);
  EXPECT_FLOAT_EQ(TableSin(-90), -1);
  EXPECT_FLOAT_EQ(TableSin(450), 1);
  EXPECT_FLOAT_EQ(TableCos(360), 1);
  EXPECT_FLOAT_EQ(TableCos(-720), 1);
  EXPECT_FLOAT_EQ(TableCos(NAN), 1);
  // 3600 is kept rather than wrapped to 0, 3601 wraps to 1, and -1 wraps to 3599; a NaN angle
  // reads as cos 0 = 1.
  EXPECT_EQ(TrigIndex(3600), 3600);
  EXPECT_EQ(TrigIndex(3601), 1);
  EXPECT_EQ(TrigIndex(-1), 3599);
}

}  // namespace
}  // namespace vexel
