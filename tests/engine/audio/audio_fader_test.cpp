/*
 * Checks queued audio commands and fades on sounds and music. Each test creates objects through
 * the fixture, queues commands with a delay, advances the clock with Frame and reads what On
 * reports for each channel. Commands and fades wait for the first frame strictly after their start
 * time. A fade takes its rate from the volume when it starts, and pausing moves or drops what is
 * queued.
 */
#include "engine/audio/audio_fader.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "tests/engine/audio/audio_fixture.h"

namespace vexel {
namespace {

using testing::AudioFixture;

class AudioFaderTest : public AudioFixture {};

TEST_F(AudioFaderTest, AFadeStartsAfterItsDelayAndLandsOnItsTargetAfterItsEnd) {
  auto audio = CreateSound(tone_, 1.0f);
  audio->VolumeFade(0.5f, 400, 100);
  // This drops the records from creation, so the checks below see only what the fade did.
  device_->ClearRecords();

  Frame(100);
  EXPECT_EQ(audio->Volume, 1.0f);
  EXPECT_TRUE(On(audio->Channel, Kind::kVolume).empty()) << "nothing before the start";
  // 0.5 over 400 ms is 1.25 per second, or 0.125 per 100 ms frame. The frame at 100 ms is the
  // start itself, so the steps fall at 200 to 500 ms.
  for (float expected : {0.875f, 0.75f, 0.625f, 0.5f}) {
    Frame(100);
    EXPECT_NEAR(audio->Volume, expected, 1e-5);
    EXPECT_NEAR(audio->Channel->Volume(), expected, 1e-5);
  }
  EXPECT_EQ(audio->FadeList.Size(), 1);
  // The frame after the end removes the fader and leaves the volume on its target.
  Frame(100);
  EXPECT_EQ(audio->Volume, 0.5f);
  EXPECT_EQ(audio->FadeList.Size(), 0) << "the fader is gone";
  EXPECT_EQ(TAudioFader::Live(), 0);
}

TEST_F(AudioFaderTest, FadesMoveAtTheRateTakenWhenTheyStart) {
  struct Case {
    const char* what;
    float start;
    float target;
    int duration;
    std::vector<float> per_frame;  // the volume after each 100 ms frame
  };
  // The target is clamped to 1 before the rate is taken: 0.5 to 1 over 200 ms is 2.5 per second,
  // so 0.75 after one frame. Each list's last entry checks the fader has gone.
  const Case cases[] = {
      {"of no length: the target at once", 0.8f, 0.3f, 0, {0.3f}},
      {"of a negative length: the target at once", 0.8f, 0.3f, -50, {0.3f}},
      // The rate is -1.0 per second here, the same as the mark of a rate
      // not yet taken: it must stay linear.
      {"from 1 to 0 over a second", 1.0f, 0.0f, 1000,
       {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f}},
      {"to a target above 1, clamped", 0.5f, 2.0f, 200, {0.75f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto audio = CreateSound(tone_, c.start);
    audio->VolumeFade(c.target, c.duration, 0);
    for (float expected : c.per_frame) {
      Frame(100);
      EXPECT_NEAR(audio->Volume, expected, 1e-5);
    }
    EXPECT_TRUE(audio->FadeList.Empty());
    audio->Remove();
  }
}

TEST_F(AudioFaderTest, TheRateFollowsTheVolumeAtTheStartNotWhenQueued) {
  auto audio = CreateSound(tone_, 1.0f);
  audio->FadeOut(200, 100);
  audio->Volume = 0.4f;
  // Nothing moves at 100 ms, which is the start itself. At 200 ms, the rate taken from 0.4 over
  // 200 ms (2 per second) gives 0.2.
  Frame(100);
  Frame(100);
  EXPECT_NEAR(audio->Volume, 0.2f, 1e-5);
}

TEST_F(AudioFaderTest, OverlappingFadesBothMoveTheVolume) {
  auto audio = CreateSound(tone_, 0.5f);
  audio->VolumeFade(1.0f, 500, 0);
  audio->VolumeFade(0.0f, 500, 0);
  // The first fader steps the volume from 0.5 to 0.6. The second then takes its rate from 0.6 over
  // 500 ms, which is 1.2 per second, and steps down by 0.12.
  Frame(100);
  // +1.0/s and -1.0/s: the second rate is taken after the first step.
  EXPECT_NEAR(audio->Volume, 0.5f + 0.1f - 0.12f, 1e-5);
}

TEST_F(AudioFaderTest, AFadeToSoundResumesAPausedObjectAndAFadeToSilenceDoesNot) {
  auto audio = CreateSound(tone_, 0.5f);
  audio->PlayNow();
  audio->Pause();
  // Fading out a paused object leaves it paused, while the fade in below resumes it once.
  audio->FadeOut(100, 0);
  Frame(50);
  EXPECT_EQ(audio->Paused, 1);
  EXPECT_TRUE(On(audio->Channel, Kind::kResume).empty());

  audio->FadeIn(100, 0);
  Frame(50);
  EXPECT_EQ(audio->Paused, 0);
  EXPECT_EQ(On(audio->Channel, Kind::kResume).size(), 1u);
}

TEST_F(AudioFaderTest, QueuedCommandsActOnTheFirstFrameStrictlyAfterTheirStart) {
  auto audio = CreateSound(tone_, 0.5f);
  audio->Play(100);
  Frame(100);
  EXPECT_TRUE(On(audio->Channel, Kind::kPlay).empty()) << "at the start time itself";
  Frame(1);
  ASSERT_EQ(On(audio->Channel, Kind::kPlay).size(), 1u);
  // The delay counts from time 0, so the play lands at 101 ms, the first frame past 100.
  EXPECT_EQ(On(audio->Channel, Kind::kPlay)[0].time, At(101));

  audio->Play(0);
  EXPECT_EQ(On(audio->Channel, Kind::kPlay).size(), 1u) << "queued, not played";
  Frame(16);
  EXPECT_EQ(On(audio->Channel, Kind::kPlay).size(), 2u) << "a delay of 0 acts on the next frame";
  EXPECT_TRUE(audio->FadeList.Empty());
}

TEST_F(AudioFaderTest, PauseAllAndResumeAllMoveQueuedCommandsByThePause) {
  auto audio = CreateSound(tone_, 0.5f);
  audio->Play(250);
  Frame(100);
  TAudio::PauseAll();
  // The pause at 100 ms leaves 150 ms of the delay. The freeze lasts until 5100 ms and moves the
  // start to 5250, so the play acts at 5300, the first frame past it.
  for (int t = 150; t <= 5100; t += 50) Frame(50);
  EXPECT_TRUE(On(audio->Channel, Kind::kPlay).empty()) << "frozen";
  TAudio::ResumeAll();
  for (int t = 5150; t <= 5250; t += 50) Frame(50);
  EXPECT_TRUE(On(audio->Channel, Kind::kPlay).empty());
  Frame(50);
  ASSERT_EQ(On(audio->Channel, Kind::kPlay).size(), 1u);
  EXPECT_EQ(On(audio->Channel, Kind::kPlay)[0].time, At(5300));
  EXPECT_TRUE(device_->RecordsOf(Kind::kPause).empty()) << "the channels play on";
}

TEST_F(AudioFaderTest, ACommandFrozenTwiceKeepsItsFirstFreezeTime) {
  auto audio = CreateSound(tone_, 0.5f);
  audio->VolumeFade(0.0f, 1000, 500);
  const auto fader = audio->FadeList.First();
  Frame(100);
  // The object is frozen at 100 ms, and the second PauseMe at 300 ms keeps that time.
  audio->PauseMe();
  Frame(200);
  audio->PauseMe();
  EXPECT_EQ(fader->PauseTimer, At(100));
  Frame(300);
  // The object is thawed at 600 ms after 500 ms frozen, so the start at 500 and the end at 1500
  // both move on by 500.
  audio->ResumeMe();
  EXPECT_EQ(fader->PauseTimer, 0);
  EXPECT_EQ(fader->StartTime, At(500 + 500));
  EXPECT_EQ(fader->EndTime, At(1500 + 500));
  audio->ResumeMe();
  EXPECT_EQ(fader->StartTime, At(1000)) << "thawing a running command moves nothing";
}

TEST_F(AudioFaderTest, PausingDropsQueuedCommandsAndPlayResumesInsteadOfRestarting) {
  auto audio = CreateSound(tone_, 0.5f);
  // An object that has never been played nor paused counts as playing.
  EXPECT_EQ(audio->Playing(), 1) << "never played, never paused";
  audio->PlayNow();
  audio->Play(500);
  audio->VolumeFade(0.1f, 100, 0);
  audio->Pause();
  EXPECT_EQ(audio->Playing(), 0);
  EXPECT_TRUE(audio->FadeList.Empty());
  EXPECT_EQ(On(audio->Channel, Kind::kPause).size(), 1u);

  // After a pause, Play resumes the channel rather than playing it anew, so the plays stay at the
  // single PlayNow.
  audio->Play(0);
  Frame(16);
  EXPECT_EQ(On(audio->Channel, Kind::kPlay).size(), 1u) << "only the PlayNow";
  EXPECT_EQ(On(audio->Channel, Kind::kResume).size(), 1u);
  EXPECT_EQ(audio->Playing(), 1);

  audio->Pause();
  audio->PlayNow();
  EXPECT_EQ(On(audio->Channel, Kind::kResume).size(), 2u);
  // A queued Resume records a third resume on the next frame, even though PlayNow has already
  // resumed the object.
  audio->Resume(0);
  Frame(16);
  EXPECT_EQ(On(audio->Channel, Kind::kResume).size(), 3u);
}

TEST_F(AudioFaderTest, FreePlayUsesTheSharedChannelAtItsOwnVolume) {
  auto audio = CreateSound(tone_, 0.5f);
  const auto& free = TAudio::FreeChannel();
  EXPECT_FLOAT_EQ(free->Volume(), 0.6f);
  audio->FreePlay(50);
  Frame(50);
  EXPECT_TRUE(On(free, Kind::kPlay).empty());
  // At 51 ms, just past the 50 ms delay, the tone's sample plays on the shared channel and not on
  // the object's own.
  Frame(1);
  ASSERT_EQ(On(free, Kind::kPlay).size(), 1u);
  EXPECT_EQ(On(free, Kind::kPlay)[0].operation.sample, tone_->Sample());
  audio->FreePlayNow();
  EXPECT_EQ(On(free, Kind::kPlay).size(), 2u);
  EXPECT_TRUE(On(audio->Channel, Kind::kPlay).empty());

  TAudio::ForceVolume(0);
  EXPECT_FLOAT_EQ(free->Volume(), 0.6f) << "no class or master on the free channel";
  // A free volume of 3 is clamped to 1.
  TAudio::SetFreeVolume(3);
  EXPECT_EQ(free->Volume(), 1.0f);
}

TEST_F(AudioFaderTest, ResetAndStopDropTheQueue) {
  auto first = CreateSound(tone_, 0.8f);
  auto second = CreateMusic(tone_, 0.4f);
  for (const auto& audio : {first, second}) {
    audio->FadeOut(1000, 0);
    audio->Play(100);
  }
  Frame(100);
  // ResetAll at 100 ms undoes the fade's first step, so the volumes return to 0.8 and 0.4. It also
  // drops the plays that were still queued at their start time.
  TAudio::ResetAll();
  EXPECT_EQ(first->Volume, 0.8f);
  EXPECT_EQ(second->Volume, 0.4f);
  EXPECT_TRUE(first->FadeList.Empty() && second->FadeList.Empty());
  EXPECT_FLOAT_EQ(first->Channel->Volume(), 0.8f);

  first->Play(0);
  second->FadeIn(100, 0);
  // StopAll drops the queued play and fade and sends one stop to each object's channel.
  TAudio::StopAll();
  EXPECT_TRUE(first->FadeList.Empty() && second->FadeList.Empty());
  EXPECT_EQ(On(first->Channel, Kind::kStop).size(), 1u);
  EXPECT_EQ(On(second->Channel, Kind::kStop).size(), 1u);
}

}  // namespace
}  // namespace vexel
