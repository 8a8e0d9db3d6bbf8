/*
 * Steps scene-object effects frame by frame through a FrameDriver and checks the values each kind
 * of effect leaves. In a table of traces, each case starts one effect on an entity, advances
 * fixed-length frames, and compares the values read after each frame within 2e-4. Separate tests
 * cover a snap target removed mid-effect, the moment an alpha fade takes its rate, and the falling
 * bound of a rumble. A last table checks that zero periods or durations, and angles beyond a turn,
 * still settle on finite values after three 16 ms frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/platform/input.h"
#include "engine/platform/random.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

using Values = std::vector<float>;

// What a trace case works on: the object under test, a second object used as a target, and the
// effect record that start returned.
struct Scene {
  EntityPtr thing;
  EntityPtr target;
  FxPtr record;
};

struct TraceCase {
  const char* name;
  // Prepares the object (and a target at (100, 0) on layer 1) and starts
  // the effect at the engine time.
  std::function<FxPtr(Scene&)> start;
  // Length in milliseconds of every frame the driver advances for this case.
  int frame_ms;
  std::function<Values(const Scene&)> read;
  // One row of read values per frame.
  std::vector<Values> trace;
};

class EffectTraceTest : public ::testing::TestWithParam<TraceCase> {
 protected:
  testing::FrameDriver driver;
};

TEST_P(EffectTraceTest, StepsFrameByFrameAsTheKindSays) {
  const TraceCase& c = GetParam();
  // A fixed seed makes the random parts of effects such as Shake and Rumble repeat from run to
  // run.
  platform::SeedRandom(1234);
  // Both objects go on layer 1. The target is placed at (100, 0), where FaceObject, FollowObject
  // and SnapObject look for it.
  Scene scene{tENTITY::New()->AttachToLayer(1), tENTITY::New()->AttachToLayer(1), nullptr};
  scene.target->Position(100, 0);
  // Polled input is turned on and the mouse moved to (300, 200) before the effect starts, so
  // SnapMouse reads that position.
  platform::EnablePolledInput();
  driver.System().MoveMouseTo(300, 200);
  scene.record = c.start(scene);
  for (size_t frame = 0; frame < c.trace.size(); ++frame) {
    driver.Frame(c.frame_ms);
    const Values got = c.read(scene);
    // The size is asserted first, so a reader that returns the wrong number of values stops the
    // case before any indexing.
    ASSERT_EQ(got.size(), c.trace[frame].size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k], c.trace[frame][k], 2e-4) << "frame " << frame + 1 << " value " << k;
    }
  }
}

// Each reader returns the fields its effect changes. Booleans and colour bytes are turned into
// floats so every trace can be compared the same way.
Values X(const Scene& s) { return {s.thing->_X}; }
Values Y(const Scene& s) { return {s.thing->_Y}; }
Values Frame(const Scene& s) { return {s.thing->_Frame}; }
Values Offset(const Scene& s) { return {s.thing->_OffsetX, s.thing->_OffsetY}; }
Values Scale(const Scene& s) { return {s.thing->_ScaleX, s.thing->_ScaleY}; }
Values Alpha(const Scene& s) { return {s.thing->_Alpha}; }
Values Colour(const Scene& s) {
  return {static_cast<float>(s.thing->_RGB[0]), static_cast<float>(s.thing->_RGB[1]),
          static_cast<float>(s.thing->_RGB[2])};
}
Values Angles(const Scene& s) { return {s.thing->_Angle, s.thing->Rot}; }
Values Shown(const Scene& s) {
  // Shown gives visibility and removal as 0 or 1.
  return {static_cast<float>(s.thing->_Visible), static_cast<float>(s.thing->Removed())};
}

// Gives the object four frames before starting Animation, so the trace moves through a known frame
// range.
FxPtr FourFrames(Scene& s, const char* mode, float speed) {
  s.thing->_FrameCount = 4;
  return s.thing->Fx_Animation(mode, speed, -1, 0);
}

// Worked rows: Move at 100 units per second over 100 ms frames adds (10, -5) to X and Y each
// frame. FollowObject closes a fifth of the gap to x 100 per frame: 20, then 20 + 16 = 36.
// FaceObjectSlowly halves the angle still to turn, 0, 45, 67.5. WrapZone moves x 1080, past -50 +
// 1124 = 1074, to 1080 - 1124 = -44, and y -60, above -50, to -60 + 868 = 808. ColorFade to (255,
// 100, 0) over 500 ms moves a quarter per 125 ms frame, giving 63 and 25 first. ColorFade2's first
// row, (155, 127, 255), lies halfway between (255, 255, 255) and (55, 0, 255).
INSTANTIATE_TEST_SUITE_P(
    EffectKinds, EffectTraceTest,
    ::testing::Values(
        TraceCase{"Normal", [](Scene& s) { return FourFrames(s, "NORMAL", 10); }, 250, Frame, {{2.5f}, {0}, {2.5f}}},
        TraceCase{"Reverse", [](Scene& s) { return FourFrames(s, "REVERSE", 10); }, 250, Frame, {{3}, {0.5f}, {3}}},
        TraceCase{"PingPong", [](Scene& s) { return FourFrames(s, "PINGPONG", 8); }, 500, Frame, {{3}, {0}, {3}}},
        TraceCase{"Move", [](Scene& s) { return s.thing->Fx_Move(100, -50, 0, -1, 0); }, 100,
                  [](const Scene& s) { return Values{s.thing->_X, s.thing->_Y}; },
                  {{10, -5}, {20, -10}}},
        TraceCase{"MoveAlongTheHeading",
                  [](Scene& s) {
                    s.thing->Rotation(90);
                    // With the object turned 90 degrees, mode 1 sends the x speed of 100 along the
                    // heading, so Y grows by 10 each 100 ms frame.
                    return s.thing->Fx_Move(100, 0, 1, -1, 0);
                  },
                  100, Y, {{10}, {20}}},
        TraceCase{"MoveAlongTheTurnSinceTheStart",
                  [](Scene& s) {
                    s.thing->Rotation(90);
                    // Mode 2 turns the motion by the rotation in force at the start. The trace
                    // shows X growing by 10 per 100 ms frame.
                    return s.thing->Fx_Move(100, 0, 2, -1, 0);
                  },
                  100, X, {{10}, {20}}},
        TraceCase{"SnapMouse", [](Scene& s) { return s.thing->Fx_SnapMouse(5, -5, -1, 0); }, 16,
                  [](const Scene& s) { return Values{s.thing->_X, s.thing->_Y}; }, {{305, 195}}},
        TraceCase{"SnapObjectTurnedByTheTarget",
                  [](Scene& s) {
                    s.target->Rotation(90);
                    // With flags 2 | 4 and the target turned 90, the offset (10, 0) lands at (100,
                    // 10). The object's angle reads 90 after the first frame and 180 after the
                    // second.
                    return s.thing->Fx_SnapObject(s.target, 10, 0, 2 | 4, -1, 0);
                  },
                  16, [](const Scene& s) { return Values{s.thing->_X, s.thing->_Y, s.thing->_Angle}; },
                  {{100, 10, 90}, {100, 10, 180}}},
        TraceCase{"FaceObjectAtOnce", [](Scene& s) { return s.thing->Fx_FaceObject(s.target, 0, -1, 0); }, 16,
                  Angles, {{90, 90}}},
        TraceCase{"FaceObjectSlowly", [](Scene& s) { return s.thing->Fx_FaceObject(s.target, 10, -1, 0); }, 500,
                  Angles, {{45, 45}, {67.5f, 67.5f}}},
        TraceCase{"FollowObject", [](Scene& s) { return s.thing->Fx_FollowObject(s.target, 0, 0, 5, -1, 0); }, 100,
                  X, {{20}, {36}}},
        TraceCase{"Rotate", [](Scene& s) { return s.thing->Fx_Rotate(-90, -1, 0); }, 500, Angles,
                  {{315, 315}, {270, 270}}},
        TraceCase{"WrapZone",
                  [](Scene& s) {
                    s.thing->Position(1080, -60);
                    // The two middle arguments act as width and height: the right edge is -50 +
                    // 1124 = 1074 and the bottom edge -50 + 868 = 818.
                    return s.thing->Fx_WrapZone(-50, -50, 1124, 868, -1, 0);
                  },
                  16, [](const Scene& s) { return Values{s.thing->_X, s.thing->_Y}; }, {{-44, 808}, {-44, 808}}},
        TraceCase{"Shake",
                  [](Scene& s) { return s.thing->Fx_Shake(20, 50, -1, 0); }, 100,
                  [](const Scene& s) { return Values{std::hypot(s.thing->_OffsetX, s.thing->_OffsetY)}; }, {{5}}},
        TraceCase{"Rumble", [](Scene& s) { return s.thing->Fx_Rumble(4, 1000, 0); }, 250,
                  [](const Scene& s) { return Values{s.record->c}; }, {{3}, {2}, {1}, {0}}},
        TraceCase{"Wave", [](Scene& s) { return s.thing->Fx_Wave(10, 1, 4, 0.5f, 0, -1, 0); }, 250, Offset,
                  {{0, 2.8284f}, {-10, 0}, {0, -2.8284f}, {10, -4}}},
        TraceCase{"Orbit", [](Scene& s) { return s.thing->Fx_Orbit(50, 90, 0, 0, -1, 0); }, 1000, Offset,
                  {{0, -50}, {50, 0}, {0, 50}}},
        TraceCase{"Scale", [](Scene& s) { return s.thing->Fx_Scale(1, 1, 2, 3, 1000, -1, 0); }, 500, Scale,
                  {{1.5f, 2}, {2, 3}, {1.5f, 2}, {1, 1}}},
        TraceCase{"SmoothBlink", [](Scene& s) { return s.thing->Fx_SmoothBlink(1, 0, 500, -1, 0); }, 250, Alpha,
                  {{0.5f}, {0}, {0.5f}, {1}}},
        TraceCase{"Blink", [](Scene& s) { return s.thing->Fx_Blink(250, 125, -1, 0); }, 125, Shown,
                  {{1, 0}, {1, 0}, {0, 0}, {1, 0}}},
        TraceCase{"AlphaFade", [](Scene& s) { return s.thing->Fx_AlphaFade(0, 1000, 0); }, 250, Alpha,
                  {{0.75f}, {0.5f}, {0.25f}, {0}, {0}}},
        TraceCase{"ColorFade",
                  [](Scene& s) {
                    s.thing->RGB({0, 0, 0});
                    return s.thing->Fx_ColorFade({255, 100, 0}, 500, 0);
                  },
                  125, Colour, {{63, 25, 0}, {127, 50, 0}, {191, 75, 0}, {255, 100, 0}, {255, 100, 0}}},
        TraceCase{"ColorFade2",
                  [](Scene& s) { return s.thing->Fx_ColorFade2({55, 0, 255}, 500, 0); }, 250, Colour,
                  {{155, 127, 255}, {55, 0, 255}}},
        TraceCase{"RainbowFade",
                  [](Scene& s) {
                    s.thing->RGB({0, 0, 0});
                    return s.thing->Fx_RainbowFade({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, 1000, -1, 0);
                  },
                  500, Colour,
                  {{127, 0, 0}, {255, 0, 0}, {127, 127, 0}, {0, 255, 0}, {0, 127, 127}, {0, 0, 255},
                   {127, 0, 127}, {255, 0, 0}}},
        TraceCase{"ChangeBlend", [](Scene& s) { return s.thing->Fx_ChangeBlend(5, 100); }, 100,
                  [](const Scene& s) { return Values{static_cast<float>(s.thing->_Blend)}; }, {{5}}},
        TraceCase{"AutoShow",
                  [](Scene& s) {
                    s.thing->Hide();
                    return s.thing->Fx_AutoShow(200);
                  },
                  100, Shown, {{0, 0}, {1, 0}}},
        TraceCase{"AutoHide", [](Scene& s) { return s.thing->Fx_AutoHide(200); }, 100, Shown, {{1, 0}, {0, 0}}},
        TraceCase{"AutoRemove", [](Scene& s) { return s.thing->Fx_AutoRemove(200); }, 100, Shown,
                  {{1, 0}, {0, 1}}},
        TraceCase{"AutoResume",
                  [](Scene& s) {
                    // The move is paused first. AutoResume restarts it after 200 ms, so X stays 0
                    // for the first 100 ms frame and then gains 10 per frame.
                    s.thing->Fx_Move(100, 0, 0, -1, 0)->ToPause();
                    return s.thing->Fx_AutoResume(200, "move");
                  },
                  100, X, {{0}, {10}, {20}}},
        TraceCase{"MoveToLinear", [](Scene& s) { return s.thing->Fx_MoveTo(100, 50, 0, 1, 1000, 0); }, 100,
                  [](const Scene& s) { return Values{s.thing->_X}; },
                  {{10}, {20}, {30}, {40}, {50}, {60}, {70}, {80}, {90}, {100}, {100}}},
        TraceCase{"MoveToQuarticY", [](Scene& s) { return s.thing->Fx_MoveTo(100, 160, 0, 1, 1000, 0); }, 500,
                  Y, {{10}, {160}, {160}}},
        TraceCase{"ScaleTo", [](Scene& s) { return s.thing->Fx_ScaleTo(3, 2, 0, 0, 1000, 0); }, 500, Scale,
                  {{2, 1.5f}, {3, 2}, {3, 2}}},
        TraceCase{"OffsetToCompounds",
                  [](Scene& s) {
                    s.thing->_OffsetX = 10;
                    s.thing->_OffsetY = 7;
                    // The offset starts at (10, 7). The trace expects x 15, 30, 60 and y 0 from
                    // the first frame on.
                    return s.thing->Fx_OffsetTo(2, 0, 1000, 0);
                  },
                  500, Offset, {{15, 0}, {30, 0}, {60, 0}}},
        TraceCase{"RotateToOvershootsByADegree",
                  [](Scene& s) {
                    s.thing->Rotation(350);
                    return s.thing->Fx_RotateTo(10, 0, 0, 1000, 0);
                  },
                  500, [](const Scene& s) { return Values{s.thing->_Angle}; }, {{0.5f}, {11}, {11}}},
        TraceCase{"RotateToRelative",
                  [](Scene& s) {
                    s.thing->Rotation(300);
                    return s.thing->Fx_RotateTo(120, 1, 0, 1000, 0);
                  },
                  500, [](const Scene& s) { return Values{s.thing->_Angle}; }, {{0}, {60}}},
        TraceCase{"TurnTo",
                  [](Scene& s) {
                    s.thing->ImageRotation(20);
                    return s.thing->Fx_TurnTo(300, 0, 0, 1000, 0);
                  },
                  500, Angles, {{0, 339.5f}, {0, 299}}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

// Fixture with a FrameDriver and two objects on layer 1, for tests that are not plain traces.
class EffectKindTest : public ::testing::Test {
 protected:
  testing::FrameDriver driver;
  EntityPtr thing = tENTITY::New()->AttachToLayer(1);
  EntityPtr target = tENTITY::New()->AttachToLayer(1);
};

// The target moves to (50, 60) and is removed before the second frame. That frame still snaps the
// object there, and the effect is then gone from the list.
TEST_F(EffectKindTest, ATargetRemovedSnapsOnceMoreAndIsGoneTheNextFrame) {
  target->Position(40, 30);
  thing->Fx_SnapObject(target, 0, 0, 0, -1, 0);
  driver.Frame();
  target->Position(50, 60);
  target->Remove();
  driver.Frame();
  EXPECT_FLOAT_EQ(thing->_X, 50);
  EXPECT_FLOAT_EQ(thing->_Y, 60);
  EXPECT_TRUE(thing->_EffectList.Empty());
}

TEST_F(EffectKindTest, AlphaFadeTakesItsRateAtTheFirstStepAndEndsExactly) {
  // The fade is started with a 500 ms delay. The alpha set on the next line is the one its rate is
  // based on: (0.8 - 0.3) over 1 second.
  thing->Fx_AlphaFade(0.3f, 1000, 500);
  thing->Alpha(0.8f);  // changed after the start call, before the first step
  driver.Frames(32, 16);  // the first step, at +512, loses 0.5 per second
  EXPECT_NEAR(thing->_Alpha, 0.8f - 0.5f * 0.016f, 1e-5);
  // 32 + 62 = 94 frames of 16 ms come to 1504 ms, past the stop at 500 + 1000. Alpha lands exactly
  // on 0.3 and the effect is removed.
  driver.Frames(62, 16);  // +1504, past the stop at +1500
  EXPECT_EQ(thing->_Alpha, 0.3f);
  EXPECT_TRUE(thing->_EffectList.Empty());
}

// Rumble 6 over 600 ms: after each 100 ms frame, both offsets stay within the whole part of an
// amplitude that starts at 6 and drops by 1 per frame. On the seventh frame both offsets are back
// to 0.
TEST_F(EffectKindTest, RumbleStaysWithinItsFallingAmplitude) {
  platform::SeedRandom(5);
  thing->Fx_Rumble(6, 600, 0);
  float amplitude = 6;
  for (int i = 0; i < 6; ++i) {
    driver.Frame(100);
    EXPECT_LE(std::fabs(thing->_OffsetX), std::trunc(amplitude));
    EXPECT_LE(std::fabs(thing->_OffsetY), std::trunc(amplitude));
    amplitude -= 1;
  }
  driver.Frame(100);
  EXPECT_EQ(thing->_OffsetX, 0);
  EXPECT_EQ(thing->_OffsetY, 0);
}

// A case here starts one effect with degenerate arguments and names the values it should settle
// on.
struct DegenerateCase {
  const char* name;
  std::function<void(tENTITY&)> start;
  std::function<Values(const tENTITY&)> read;
  Values want;
};

class DegenerateEffectTest : public ::testing::TestWithParam<DegenerateCase> {
 protected:
  testing::FrameDriver driver;
};

// Parameters without a period or duration, or angles beyond a turn, still
// give the values the effect is heading for, never NaN or a wild read.
TEST_P(DegenerateEffectTest, SettlesOnAFiniteValue) {
  // Each case runs on a fresh object on layer 1, stepped three 16 ms frames before reading.
  const DegenerateCase& c = GetParam();
  auto thing = tENTITY::New()->AttachToLayer(1);
  c.start(*thing);
  driver.Frames(3, 16);
  const Values got = c.read(*thing);
  ASSERT_EQ(got.size(), c.want.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.want[k], 1e-4) << k;
}

INSTANTIATE_TEST_SUITE_P(
    EffectKinds, DegenerateEffectTest,
    ::testing::Values(
        DegenerateCase{"ScaleWithoutHalfPeriodHoldsTheFirstScale",
                       [](tENTITY& t) { t.Fx_Scale(2, 2, 4, 4, 0, -1, 0); },
                       [](const tENTITY& t) { return Values{t._ScaleX, t._ScaleY}; }, {2, 2}},
        DegenerateCase{"SmoothBlinkWithoutHalfPeriod", [](tENTITY& t) { t.Fx_SmoothBlink(0.5f, 1, 0, -1, 0); },
                       [](const tENTITY& t) { return Values{t._Alpha}; }, {0.5f}},
        DegenerateCase{"BlinkWithoutShownTimeHides", [](tENTITY& t) { t.Fx_Blink(0, 1000, -1, 0); },
                       [](const tENTITY& t) { return Values{static_cast<float>(t._Visible)}; }, {0}},
        DegenerateCase{"AlphaFadeWithoutDuration", [](tENTITY& t) { t.Fx_AlphaFade(0.25f, 0, 16); },
                       [](const tENTITY& t) { return Values{t._Alpha}; }, {0.25f}},
        DegenerateCase{"ColorFadeWithoutDuration", [](tENTITY& t) { t.Fx_ColorFade({1, 2, 3}, 0, 32); },
                       [](const tENTITY& t) {
                         return Values{static_cast<float>(t._RGB[0]), static_cast<float>(t._RGB[1]),
                                       static_cast<float>(t._RGB[2])};
                       },
                       {1, 2, 3}},
        DegenerateCase{"MoveToWithoutDuration", [](tENTITY& t) { t.Fx_MoveTo(70, 80, 5, 5, 0, 16); },
                       [](const tENTITY& t) { return Values{t._X, t._Y}; }, {70, 80}},
        DegenerateCase{"ForeverMoveToStaysOnTarget", [](tENTITY& t) { t.Fx_MoveTo(70, 80, 5, 5, -1, 0); },
                       [](const tENTITY& t) { return Values{t._X, t._Y}; }, {70, 80}},
        DegenerateCase{"WaveRunningBackwards", [](tENTITY& t) { t.Fx_Wave(10, -1, 0, 0, 0, -1, 0); },
                       [](const tENTITY& t) { return Values{t._OffsetX}; },
                       // e = -0.048 turns: cos of -17.28 degrees, read at 342.8
                       {static_cast<float>(10 * std::cos(342.8 * M_PI / 180))}},
        DegenerateCase{"OrbitOfAnUnknownPresetIsACircle", [](tENTITY& t) { t.Fx_Orbit(10, 1875, 12, 0, -1, 0); },
                       [](const tENTITY& t) { return Values{t._OffsetX, t._OffsetY}; },
                       // 3 x 16 ms at 1875 degrees per second: 90 degrees
                       {0, -10}}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexel
