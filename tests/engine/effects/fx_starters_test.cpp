/*
 * Checks the effect record each Fx_ starter fills, read straight after the call with the engine
 * clock set to 10000 and no frames stepped. The table gives the upper-case mode, the start and
 * stop times, the six parameter fields and the relative flag. Start is the clock plus the delay,
 * stop is start plus the duration, and -1 as a duration gives 0x7fffffff. Further tests check the
 * auxiliary objects some starters attach, where each effect goes in the effect list, the error for
 * an unknown animation mode, and the random heading Shake picks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/effects/color_fx.h"
#include "engine/effects/easing_fx.h"
#include "engine/scene/entity.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/error.h"
#include "engine/platform/random.h"
#include "engine/scene/text_object.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

// Engine time at which every starter in the table is called, so Orbit's 200 ms delay and 1000 ms
// duration give start 10200 and stop 11200.
constexpr int kNow = 10000;

// Expected contents of an effect record; a to f are its raw parameter fields, compared as floats.
struct Expected {
  const char* mode;
  int start;
  int stop;
  float a, b, c, d, e, f;
  // relative defaults to 0, so only cases that pass a relative mode list it.
  int relative = 0;
};

struct StarterCase {
  const char* name;
  std::function<FxPtr(tENTITY&, const EntityPtr& target)> start;
  Expected want;
};

class StarterTest : public ::testing::TestWithParam<StarterCase> {
 protected:
  testing::FrameDriver driver;
};

TEST_P(StarterTest, FillsItsRecordAtTheEngineTime) {
  const StarterCase& c = GetParam();
  platform::SeedRandom(7);
  auto thing = tENTITY::New();
  // The object starts turned 30 degrees. Starters that copy the current angle show it, as Move in
  // mode 2 (c = 30) and Rotate (b = 30).
  thing->_Angle = 30;
  auto target = tENTITY::New();
  // The clock is set right before the call; the starters stamp start and stop from it.
  TGlobalTimer::CurrentTime = kNow;
  const FxPtr record = c.start(*thing, target);
  ASSERT_NE(record, nullptr);
  const Expected& w = c.want;
  EXPECT_EQ(record->mode, w.mode);
  EXPECT_EQ(record->start, w.start);
  EXPECT_EQ(record->stop, w.stop);
  EXPECT_EQ(record->pause, 0);
  EXPECT_FLOAT_EQ(record->a, w.a);
  EXPECT_FLOAT_EQ(record->b, w.b);
  EXPECT_FLOAT_EQ(record->c, w.c);
  EXPECT_FLOAT_EQ(record->d, w.d);
  EXPECT_FLOAT_EQ(record->e, w.e);
  EXPECT_FLOAT_EQ(record->f, w.f);
  EXPECT_EQ(record->relative, w.relative);
  // Every starter also puts its record on the object's effect list.
  EXPECT_TRUE(thing->_EffectList.Contains(record.get()));
}

// Value expected in AlphaFade's a and c right after the call. Its rate is taken at the first step,
// as the AlphaFade test in the effect-kind tests shows.
const float kUnset = -255;

// Worked fields: Rumble 5 over 1500 ms has a = 3, 5 / 1.5 with the fraction dropped. Blink's 300
// and 250 ms are stored as 0.3 and 0.25 seconds. SmoothBlink from 1 to 0.25 stores b = 0.25 - 1 =
// -0.75. A ChangeBlend or AutoResume delay moves start and stop together, to 10100 or 10300.
INSTANTIATE_TEST_SUITE_P(
    SceneObjects, StarterTest,
    ::testing::Values(
        StarterCase{"Orbit", [](tENTITY& t, auto&) { return t.Fx_Orbit(50, 90, 3, -370, 1000, 200); },
                    {"ORBIT", 10200, 11200, 90, 10, -50, 3, 0, 0}},
        StarterCase{"AnimationLowerCase",
                    [](tENTITY& t, auto&) { return t.Fx_Animation("pingpong", -8, 500, 0); },
                    {"ANIMATION", 10000, 10500, 3, 8, 0, 0, 0, 0}},
        StarterCase{"AnimationReverse", [](tENTITY& t, auto&) { return t.Fx_Animation("Reverse", 10, -1, 0); },
                    {"ANIMATION", 10000, 0x7fffffff, 2, -10, 0, 0, 0, 0}},
        StarterCase{"MoveAlongTheTurn", [](tENTITY& t, auto&) { return t.Fx_Move(5, -6, 2, 100, 0); },
                    {"MOVE", 10000, 10100, 5, -6, 30, 0, 0, 0, 2}},
        StarterCase{"FollowSpeedIsATimeConstant",
                    [](tENTITY& t, auto& target) { return t.Fx_FollowObject(target, 3, 4, 5, 100, 0); },
                    {"FOLLOWOBJECT", 10000, 10100, 0.5f, 3, 4, 0, 0, 0}},
        StarterCase{"Face", [](tENTITY& t, auto& target) { return t.Fx_FaceObject(target, 3, 100, 0); },
                    {"FACEOBJECT", 10000, 10100, 0.3f, 0, 0, 0, 0, 0}},
        StarterCase{"RumbleRateTruncated", [](tENTITY& t, auto&) { return t.Fx_Rumble(5, 1500, 0); },
                    {"RUMBLE", 10000, 11500, 3, 0, 5, 0, 0, 0}},
        StarterCase{"RumbleWithoutDurationIsOver", [](tENTITY& t, auto&) { return t.Fx_Rumble(5, 0, 0); },
                    {"RUMBLE", 10000, 10000, 0, 0, 0, 0, 0, 0}},
        StarterCase{"BlinkInSeconds", [](tENTITY& t, auto&) { return t.Fx_Blink(300, 250, -1, 0); },
                    {"BLINK", 10000, 0x7fffffff, 0.3f, 0.25f, 0, 0, 0, 0}},
        StarterCase{"Scale", [](tENTITY& t, auto&) { return t.Fx_Scale(1, 1, 2, 3, 500, 1000, 0); },
                    {"SCALE", 10000, 11000, 1, 1, 1, 2, 0.5f, 0}},
        StarterCase{"SmoothBlink", [](tENTITY& t, auto&) { return t.Fx_SmoothBlink(1, 0.25f, 250, 1000, 0); },
                    {"SMOOTHBLINK", 10000, 11000, 1, -0.75f, 0, 0, 0.25f, 0}},
        StarterCase{"AlphaFade", [](tENTITY& t, auto&) { return t.Fx_AlphaFade(0.5f, 1000, 50); },
                    {"ALPHAFADE", 10050, 11050, kUnset, 0.5f, kUnset, 0, 1, 0}},
        StarterCase{"Rotate", [](tENTITY& t, auto&) { return t.Fx_Rotate(45, 100, 0); },
                    {"ROTATE", 10000, 10100, 45, 30, 0, 0, 0, 0}},
        StarterCase{"Wave", [](tENTITY& t, auto&) { return t.Fx_Wave(1, 2, 3, 4, 1, 100, 0); },
                    {"WAVE", 10000, 10100, 1, 2, 3, 4, 0, 0, 1}},
        StarterCase{"WrapZone", [](tENTITY& t, auto&) { return t.Fx_WrapZone(-50, -50, 1124, 868, -1, 0); },
                    {"WRAPZONE", 10000, 0x7fffffff, -50, -50, 1124, 868, 0, 0}},
        StarterCase{"ChangeBlendStopsAtItsStart", [](tENTITY& t, auto&) { return t.Fx_ChangeBlend(4, 100); },
                    {"CHANGEBLEND", 10100, 10100, 4, 0, 0, 0, 0, 0}},
        StarterCase{"MoveToRowsPerSecond", [](tENTITY& t, auto&) { return t.Fx_MoveTo(10, 20, 1, 2, 2000, 0); },
                    {"MOVETO", 10000, 12000, 1800, 0, 0, 0, 0, 0}},
        StarterCase{"MoveToWithoutDurationIsDone",
                    [](tENTITY& t, auto&) { return t.Fx_MoveTo(10, 20, 1, 2, 0, 0); },
                    {"MOVETO", 10000, 10000, 0, 0, 0, 0, 0, 3601}},
        StarterCase{"RotateToRelative", [](tENTITY& t, auto&) { return t.Fx_RotateTo(90, 1, 3, 400, 0); },
                    {"ROTATETO", 10000, 10400, 9000, 0, 0, 0, 0, 0, 1}},
        StarterCase{"ColorFade", [](tENTITY& t, auto&) { return t.Fx_ColorFade({255, 100, 0}, 500, 0); },
                    {"COLORFADE", 10000, 10500, 0, 0, 0, 0, 0.5f, 0}},
        StarterCase{"ColorFade2", [](tENTITY& t, auto&) { return t.Fx_ColorFade2({255, 100, 0}, 500, 0); },
                    {"COLORFADE2", 10000, 10500, 0, 0, 0, 0, 0.5f, 0}},
        StarterCase{"AutoResume", [](tENTITY& t, auto&) { return t.Fx_AutoResume(300, "move"); },
                    {"AUTORESUME", 10300, 10300, 3, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<StarterCase>& info) { return std::string(info.param.name); });

class StarterDetailTest : public ::testing::Test {
 protected:
  testing::FrameDriver driver;
  EntityPtr thing = tENTITY::New();
};

// SnapObject keeps its target as the first auxiliary object. RainbowFade attaches a COLOR_FX
// holding both colours at index 0, with rgb1 empty. ScaleTo attaches an EASING_FX holding targets
// (2, 3), easings 4 and 5 and defined 0. AutoResume keeps the kind to resume as a TextObject.
TEST_F(StarterDetailTest, AuxiliaryObjectsCarryTargetsColoursAndEasings) {
  auto target = tENTITY::New();
  EXPECT_EQ(thing->Fx_SnapObject(target, 1, 2, 4, -1, 0)->o.at(0), target);

  const auto fade = std::dynamic_pointer_cast<COLOR_FX>(thing->Fx_RainbowFade({{1, 2, 3}, {4, 5, 6}}, 1000, -1, 0)->o.at(0));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->rbw.size(), 2u);
  EXPECT_EQ(fade->rbwindex, 0);
  EXPECT_TRUE(fade->rgb1.empty());

  const auto ease = std::dynamic_pointer_cast<EASING_FX>(thing->Fx_ScaleTo(2, 3, 4, 5, 100, 0)->o.at(0));
  ASSERT_NE(ease, nullptr);
  EXPECT_EQ(ease->defined, 0);
  EXPECT_FLOAT_EQ(ease->x2, 2);
  EXPECT_FLOAT_EQ(ease->y2, 3);
  EXPECT_EQ(ease->ex, 4);
  EXPECT_EQ(ease->ey, 5);

  const auto kind = std::dynamic_pointer_cast<TextObject>(thing->Fx_AutoResume(0, "move")->o.at(0));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Text(), "move");
}

// AutoRemove and AutoResume go to the front of the list, the latest first. The others are appended
// in call order, so the list reads resume, remove, move, show.
TEST_F(StarterDetailTest, AutoRemoveAndAutoResumeGoFirstTheOthersLast) {
  const FxPtr move = thing->Fx_Move(1, 0, 0, -1, 0);
  const FxPtr remove = thing->Fx_AutoRemove(100);
  const FxPtr show = thing->Fx_AutoShow(0);
  const FxPtr resume = thing->Fx_AutoResume(0, "MOVE");
  EXPECT_EQ(thing->_EffectList.Snapshot(), (std::vector<FxPtr>{resume, remove, move, show}));
}

// "BOUNCE" raises Error with "unknown animation mode", and the effect list stays empty.
TEST_F(StarterDetailTest, AnUnknownAnimationModeRaisesAndAddsNothing) {
  try {
    thing->Fx_Animation("BOUNCE", 10, -1, 0);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "unknown animation mode");
  }
  EXPECT_TRUE(thing->_EffectList.Empty());
}

// Shake's b is a heading from 1 to 360 taken from the random generator; the same seed gives the
// same heading.
TEST_F(StarterDetailTest, ShakeStartsTowardARandomHeading) {
  platform::SeedRandom(99);
  const float first = thing->Fx_Shake(4, 100, 100, 0)->b;
  platform::SeedRandom(99);
  EXPECT_FLOAT_EQ(thing->Fx_Shake(4, 100, 100, 0)->b, first);
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 360);
}

}  // namespace
}  // namespace vexel
