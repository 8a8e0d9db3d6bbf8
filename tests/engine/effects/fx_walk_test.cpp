/*
 * Tests the per-frame effect walk of scene objects: records step between their start and stop
 * times, wait while paused, are found, cleared and removed by kind, and the walk copes with steps
 * that empty lists or remove objects. A FrameDriver moves the global timer on and runs one frame
 * per call. Each test therefore sets record times relative to Now() and then checks step counts,
 * fields and list sizes after frames of chosen lengths. Scripted counts its CUSTOM steps and runs
 * an optional action, which lets a test change the scene from inside a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/platform/error.h"
#include "engine/scene/thing.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

// A scene object that runs a test's action whenever one of its CUSTOM
// records steps.
class Scripted : public tTHING {
 public:
  // Runs on each step after the count goes up; tests use it to clear lists or remove objects in
  // the middle of the walk.
  std::function<void(tTHING_FX&)> action;
  // Counts every CUSTOM step, whether or not an action is set.
  int steps = 0;
  void Fx_UpdateCustom(tTHING_FX& record) override {
    ++steps;
    if (action) action(record);
  }
};

// Builds a CUSTOM record with absolute start and stop times, adds it to the thing, and returns it
// so the test can read its times and pause field later.
FxPtr AddCustom(tTHING& thing, int start, int stop) {
  auto record = std::make_shared<tTHING_FX>();
  record->mode = "CUSTOM";
  record->start = start;
  record->stop = stop;
  thing.Fx_Add(record, 0);
  return record;
}

class FxWalkTest : public ::testing::Test {
 protected:
  testing::FrameDriver driver;
  // Current global time in ms; record times are set against it after a first frame has run.
  int Now() const { return TGlobalTimer::CurrentTime; }
};

TEST_F(FxWalkTest, RecordsStepFromTheirStartUntilTheFrameAfterTheirStop) {
  auto thing = NewThing<Scripted>();
  driver.Frame();
  // Starts 20 ms ahead, stops 32 ms later: frames at +16, +32, +48, +64.
  AddCustom(*thing, Now() + 20, Now() + 52);
  // Holds the step count after each of the five 16 ms frames.
  std::vector<int> steps;
  for (int i = 0; i < 5; ++i) {
    driver.Frame(16);
    steps.push_back(thing->steps);
  }
  // +16 waits; +32 and +48 run; +52 is the stop, so +64 runs once more and removes it.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 3}));
  // The frame after the stop steps the record a last time and drops it from the list.
  EXPECT_TRUE(thing->_EffectList.Empty());
}

TEST_F(FxWalkTest, ARecordWhoseStopIsNowStepsOnceMore) {
  auto thing = tENTITY::New();
  driver.Frame();
  thing->Fx_ChangeBlend(4, 0);  // stop = start = now
  // A zero-length frame still walks the record: blend becomes 4, but the record stays listed.
  driver.Frame(0);
  EXPECT_EQ(thing->_Blend, 4);
  EXPECT_EQ(thing->_EffectList.Size(), 1);
  // Resetting the blend shows whether the next frame steps the record again.
  thing->_Blend = 1;
  driver.Frame(16);
  EXPECT_EQ(thing->_Blend, 4);
  EXPECT_TRUE(thing->_EffectList.Empty());
  // With the record gone, the reset value now survives a frame.
  thing->_Blend = 1;
  driver.Frame(16);
  EXPECT_EQ(thing->_Blend, 1);
}

TEST_F(FxWalkTest, PausedRecordsWaitAndResumeShiftsTheirTimes) {
  auto thing = NewThing<Scripted>();
  driver.Frame();
  const FxPtr record = AddCustom(*thing, Now(), Now() + 100);
  const FxPtr forever = AddCustom(*thing, Now(), tTHING_FX::kForever);
  const int start = record->start;
  thing->Fx_Pause("all");  // any case
  const int paused_at = Now();
  // Three 20 ms frames, so 60 ms paused; neither record steps meanwhile.
  driver.Frames(3, 20);
  thing->Fx_Pause("CUSTOM");  // a second pause keeps the first time
  EXPECT_EQ(record->pause, paused_at);
  EXPECT_EQ(thing->steps, 0);
  thing->Fx_Resume("Custom");
  // Resume shifts start and stop by the 60 ms since the first pause time: start + 60, and stop +
  // 60 = start + 160.
  EXPECT_EQ(record->start, start + 60);
  EXPECT_EQ(record->stop, start + 160);
  // A kForever stop is left unshifted.
  EXPECT_EQ(forever->stop, tTHING_FX::kForever);
  EXPECT_EQ(record->pause, 0);
  thing->Fx_Resume("ALL");  // running records are left alone
  EXPECT_EQ(record->start, start + 60);
  driver.Frame(20);
  // Each of the two resumed records steps once in the next frame, giving 2.
  EXPECT_EQ(thing->steps, 2);
}

TEST_F(FxWalkTest, GetClearAndRemoveFindRecordsByKind) {
  auto thing = tENTITY::New();
  const FxPtr first = thing->Fx_AutoShow(100);
  thing->Fx_AutoHide(100);
  const FxPtr second = thing->Fx_AutoShow(200);
  // Fx_Get matches the kind in any case and returns the first matching record in the list.
  EXPECT_EQ(thing->Fx_Get("autoshow"), first);
  // Neither an empty kind nor ALL matches a record here, although Fx_Clear accepts ALL.
  EXPECT_EQ(thing->Fx_Get(""), nullptr);
  EXPECT_EQ(thing->Fx_Get("ALL"), nullptr);
  // Removing that exact record makes the later autoshow record the first found.
  thing->Fx_Remove(*first);
  EXPECT_EQ(thing->Fx_Get("AUTOSHOW"), second);
  thing->Fx_Clear("autoshow");
  EXPECT_EQ(thing->Fx_Get("AUTOSHOW"), nullptr);
  // Only the autohide record is left after clearing autoshow.
  EXPECT_EQ(thing->_EffectList.Size(), 1);
  thing->Fx_Clear("all");
  EXPECT_TRUE(thing->_EffectList.Empty());
}

TEST_F(FxWalkTest, AnUnknownKindRaisesAtItsFirstDueStep) {
  auto thing = tENTITY::New();
  driver.Frame();
  auto record = std::make_shared<tTHING_FX>();
  record->mode = "custom";  // kind names are matched exactly
  record->start = Now() + 10;
  record->stop = tTHING_FX::kForever;
  thing->Fx_Add(record, 0);
  // At +5 ms the record is not yet due, so nothing raises.
  EXPECT_NO_THROW(driver.Frame(5));
  try {
    // At +10 ms the record is due and its lower-case kind is not recognised.
    driver.Frame(5);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "unknown effect");
  }
}

TEST_F(FxWalkTest, AutoRemoveEndsTheObjectsWalkAndTheFrameGoesOn) {
  auto doomed = tENTITY::New();
  auto next = tENTITY::New();
  doomed->AttachToLayer(1);
  driver.Frame();
  doomed->Fx_ChangeBlend(5, 0);
  doomed->Fx_AutoRemove(0);
  next->Fx_ChangeBlend(6, 0);
  doomed->_X = 7;
  driver.Frame();
  EXPECT_EQ(doomed->_Blend, 3);  // removed before its other effect stepped
  // _X was set to 7, yet the draw position stays 0, so it was not refreshed for the removed object
  // in this frame.
  EXPECT_EQ(doomed->_Xend, 0);
  EXPECT_EQ(doomed->Removed(), 1);
  EXPECT_EQ(doomed->_Visible, 0);
  EXPECT_FALSE(ThingList().Contains(doomed.get()));
  EXPECT_TRUE(doomed->_EffectList.Empty());
  // The frame goes on to the next object, whose blend record still steps.
  EXPECT_EQ(next->_Blend, 6);
}

TEST_F(FxWalkTest, AStepMayEmptyItsListOrRemoveOtherObjects) {
  auto clearing = NewThing<Scripted>();
  auto stepped = NewThing<Scripted>();
  auto remover = NewThing<Scripted>();
  auto last = NewThing<Scripted>();
  driver.Frame();
  // Clearing from inside a step ends this object's walk, so its second record never steps.
  clearing->action = [&](tTHING_FX&) { clearing->Fx_Clear("ALL"); };
  AddCustom(*clearing, Now(), tTHING_FX::kForever);
  AddCustom(*clearing, Now(), tTHING_FX::kForever);
  // The remover takes out an object already stepped, one still to come,
  // and itself.
  remover->action = [&](tTHING_FX&) {
    stepped->Remove();
    last->Remove();
    remover->Remove();
  };
  AddCustom(*remover, Now(), tTHING_FX::kForever);
  AddCustom(*remover, Now(), tTHING_FX::kForever);
  AddCustom(*stepped, Now(), tTHING_FX::kForever);
  AddCustom(*last, Now(), tTHING_FX::kForever);
  driver.Frame();
  EXPECT_EQ(clearing->steps, 1);
  EXPECT_TRUE(clearing->_EffectList.Empty());
  EXPECT_EQ(stepped->steps, 1);
  EXPECT_EQ(remover->steps, 2);  // leaving the scene list does not end its walk
  // last was removed before its turn in the frame, so it never steps.
  EXPECT_EQ(last->steps, 0);
  EXPECT_FALSE(ThingList().Contains(remover.get()));
  // In the next frame no removed object steps again.
  driver.Frame();
  EXPECT_EQ(stepped->steps, 1);
  EXPECT_EQ(remover->steps, 2);
  EXPECT_EQ(last->steps, 0);
}

TEST_F(FxWalkTest, TheDrawPositionFollowsPositionAndOffset) {
  auto thing = tENTITY::New();
  thing->_X = 10;
  thing->_Y = 20;
  thing->_OffsetX = 1.5f;
  thing->_OffsetY = -2;
  // One frame gives _Xend = 10 + 1.5 = 11.5 and _Yend = 20 + (-2) = 18.
  driver.Frame();
  EXPECT_FLOAT_EQ(thing->_Xend, 11.5f);
  EXPECT_FLOAT_EQ(thing->_Yend, 18);
}

TEST_F(FxWalkTest, AutoResumeResumesItsKindAndShowHideActOnce) {
  auto thing = tENTITY::New();
  driver.Frame();
  const FxPtr blend = thing->Fx_ChangeBlend(2, 0);
  blend->ToPause();
  thing->Fx_AutoHide(0);
  thing->Fx_AutoResume(20, "changeblend");
  driver.Frame();
  // After the first frame the autohide has acted, and the paused blend has not stepped, so the
  // blend stays 3.
  EXPECT_EQ(thing->_Visible, 0);
  EXPECT_EQ(thing->_Blend, 3);
  EXPECT_NE(blend->pause, 0);
  driver.Frame();
  // By the second frame the autoresume is due and clears the pause of every changeblend record.
  EXPECT_EQ(blend->pause, 0);
  EXPECT_EQ(thing->_Blend, 2);  // resumed before its own turn in the walk
}

TEST_F(FxWalkTest, ACycleOfPlayFreesWhatItMade) {
  // Baseline live counts, so leaks show as differences from them.
  const int things = LiveCount<tTHING>::Live();
  const int entities = LiveCount<tENTITY>::Live();
  const int records = LiveCount<tTHING_FX>::Live();
  {
    auto leader = tENTITY::New()->AttachToLayer(3);
    for (int i = 0; i < 5; ++i) {
      auto follower = tENTITY::New()->AttachToLayer(3);
      follower->Fx_SnapObject(leader, 1, 1, 0, -1, 0);
      follower->Fx_ColorFade({1, 2, 3}, 100, 0);
      follower->Fx_MoveTo(5, 5, 1, 1, 100, 0);
      follower->Fx_AutoRemove(50);
    }
    leader->Fx_Rotate(90, -1, 0);
    leader->Fx_AutoRemove(70);
  }
  driver.Frame();
  // Six entities, the leader and five followers, are alive after one frame.
  EXPECT_EQ(LiveCount<tENTITY>::Live(), entities + 6);
  // Five 16 ms frames add 80 ms, past the longest autoremove delay of 70.
  driver.Frames(5, 16);
  EXPECT_EQ(LiveCount<tTHING>::Live(), things);
  EXPECT_EQ(LiveCount<tENTITY>::Live(), entities);
  EXPECT_EQ(LiveCount<tTHING_FX>::Live(), records);
  EXPECT_TRUE(tLAYER::Get(3)->_EntityList.Empty());
}

}  // namespace
}  // namespace vexel
