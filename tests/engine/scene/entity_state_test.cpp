/*
 * Tests how an entity stores colour, scale, frame, angle and position, read straight off its
 * fields after a FrameDriver has set up the engine. Colours run as a table of setter calls and
 * expected _RGB values; the rest check wrapping, derived positions and what SetThing copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/entity.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

struct ColourCase {
  const char* name;
  std::function<void(tENTITY&)> set;
  RGBColor want;
};

class EntityColourTest : public ::testing::TestWithParam<ColourCase> {
 protected:
  testing::FrameDriver driver;
};

TEST_P(EntityColourTest, StoresTheColourAsGiven) {
  auto entity = tENTITY::New();
  GetParam().set(*entity);
  EXPECT_EQ(entity->_RGB, GetParam().want);
}

// Values above 255 are cut to 255 but negatives stay. A single argument, or -987654016 for both
// green and blue, splits a packed value such as 0xff8000 into 255, 128, 0. A missing blue is
// stored as -987654016, and Shadow leaves black.
INSTANTIATE_TEST_SUITE_P(
    Entity, EntityColourTest,
    ::testing::Values(ColourCase{"Packed", [](tENTITY& e) { e.Color(0xff8000); }, {255, 128, 0}},
                      ColourCase{"PackedByIntMarker", [](tENTITY& e) { e.Color(0x123456, -987654016, -987654016); },
                                 {0x12, 0x34, 0x56}},
                      ColourCase{"CappedNotFloored", [](tENTITY& e) { e.Color(300, 20, -5); }, {255, 20, -5}},
                      ColourCase{"OnlyBlueMissing", [](tENTITY& e) { e.Color(1, 2); }, {1, 2, -987654016}},
                      ColourCase{"RGBCapped", [](tENTITY& e) { e.RGB({256, 0, 999}); }, {255, 0, 255}},
                      ColourCase{"Shadow", [](tENTITY& e) { e.Shadow(0.5f); }, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

class EntityStateTest : public ::testing::Test {
 protected:
  testing::FrameDriver driver;
  EntityPtr entity = tENTITY::New();
};

TEST_F(EntityStateTest, ScaleWithoutYTakesX) {
  // kNotGiven or no second argument copies x into y.
  entity->Scale(2, kNotGiven);
  EXPECT_FLOAT_EQ(entity->_ScaleY, 2);
  entity->Scale(3);
  EXPECT_FLOAT_EQ(entity->_ScaleY, 3);
  entity->Scale(2, 0.5f);
  EXPECT_FLOAT_EQ(entity->_ScaleX, 2);
  EXPECT_FLOAT_EQ(entity->_ScaleY, 0.5f);
}

TEST_F(EntityStateTest, FramesWrapByTheFrameCount) {
  entity->_FrameCount = 5;
  entity->Frame(-7);
  EXPECT_FLOAT_EQ(entity->_Frame, 2);
  entity->Frame(5);
  // With a frame count of 5, a frame of 5 wraps to 0.
  EXPECT_FLOAT_EQ(entity->_Frame, 0);
}

TEST_F(EntityStateTest, AnglesWrapIntoOneTurn) {
  entity->Rotation(-90);
  // -90 becomes 270, and turning 100 from there wraps 370 to 10; ImageRotation wraps 725 to 5 in
  // Rot.
  EXPECT_FLOAT_EQ(entity->_Angle, 270);
  entity->Turn(100);
  EXPECT_NEAR(entity->_Angle, 10, 1e-4);
  entity->ImageRotation(725);
  EXPECT_NEAR(entity->Rot, 5, 1e-4);
}

TEST_F(EntityStateTest, PositionAndMoveKeepTheDrawPositionInStep) {
  entity->_OffsetX = 4;
  entity->_OffsetY = -4;
  // With a last argument of 1 the point given is the end position and _X is moved back by the
  // offset, 100 - 4 = 96. Without it the point is _X itself and _Xend is 10 + 4 = 14.
  entity->Position(100, 100, 1);
  EXPECT_FLOAT_EQ(entity->_X, 96);
  EXPECT_FLOAT_EQ(entity->_Xend, 100);
  EXPECT_FLOAT_EQ(entity->_Yend, 100);
  entity->Position(10, 10);
  EXPECT_FLOAT_EQ(entity->_Xend, 14);
  // Heading 90 turns a move along x into a move along y, through the tables.
  entity->Rotation(90);
  // With 1 the move follows the heading: 10 along x becomes +10 on y, from 10 to 20, with _Yend 20
  // - 4 = 16. Without it the move stays on the x axis.
  entity->MoveTo(10, 0, 1);
  EXPECT_NEAR(entity->_X, 10, 1e-4);
  EXPECT_NEAR(entity->_Y, 20, 1e-4);
  EXPECT_NEAR(entity->_Yend, 16, 1e-4);
  entity->MoveTo(5, 0);
  EXPECT_NEAR(entity->_X, 15, 1e-4);
}

TEST_F(EntityStateTest, RotationsOutsideOneTurnReadTheTablesWrapped) {
  float x = 10;
  float y = 0;
  tTHING::GetRelative(x, y, -270);  // as 90
  EXPECT_NEAR(x, 0, 1e-4);
  EXPECT_NEAR(y, 10, 1e-4);
  x = 10;
  y = 0;
  tTHING::GetRelative(x, y, 540);  // as 180
  EXPECT_NEAR(x, -10, 1e-4);
  EXPECT_NEAR(y, 0, 1e-4);
}

TEST_F(EntityStateTest, SetThingCopiesTheLookButNotTheEffects) {
  auto source = tENTITY::New();
  source->Position(3, 4);
  source->Color(10, 20, 30);
  source->_Blend = 4;
  source->Rot = 12;
  source->Fx_AutoHide(10);
  entity->SetThing(*source);
  EXPECT_EQ(entity->_RGB, (RGBColor{10, 20, 30}));
  EXPECT_EQ(entity->_Blend, 4);
  EXPECT_FLOAT_EQ(entity->Rot, 12);
  EXPECT_FLOAT_EQ(entity->_Yend, 4);
  EXPECT_TRUE(entity->_EffectList.Empty());
  EXPECT_FLOAT_EQ(entity->GetDistance(*tENTITY::New()), 5);
  // The source stands five from (0, 0), and the copy, having its position, is five from a fresh
  // entity.
  EXPECT_DOUBLE_EQ(source->GetDistanceTo(0, 0), 5.0);
}

}  // namespace
}  // namespace vexel
