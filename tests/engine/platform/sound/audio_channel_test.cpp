/*
 * Tests that an audio channel sends each operation to the device installed when the channel was
 * made, which a headless recording device logs with its time, sample, volume and rate. A headless
 * system supplies the clock the tests advance. Other tests check that volume is clamped and bad
 * rates are dropped, that what plays is mixed at the channel's volume and rate, and that only a
 * sample with frames, a rate and channels loads. The SDL tests open output on the dummy driver, or
 * fall back to a silent device when no driver opens.
 */
#include "engine/platform/sound/audio_channel.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/headless/headless_system.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sound/sound.h"
#include "tests/support/tone.h"

namespace vexel::platform {
namespace {

using Kind = AudioOperation::Kind;
using headless::AudioRecord;
using headless::RecordingAudioDevice;

// Each test starts on a fresh headless system and recording device, and TearDown installs nullptr
// so no later test gets this recording device.
class AudioChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = headless::InstallHeadless();
    device_ = headless::InstallRecordingAudio();
  }
  void TearDown() override { InstallAudioDevice(nullptr); }

  std::shared_ptr<headless::HeadlessSystem> system_;
  std::shared_ptr<RecordingAudioDevice> device_;
};

// The expected times assume the headless clock reads 1000000 once installed and each Advance adds
// its argument: 40 gives the volume record 1000040, and 10 more gives play 1000050. Volume and
// rate set before Play travel in the play record.
TEST_F(AudioChannelTest, RecordsEveryOperationWithTimeSampleVolumeAndRate) {
  const auto sound = LoadSound(testing::MakeSine(22050, 440, 8000, 0.2), 1);
  auto channel = AudioChannel::Allocate();
  const int id = channel->Id();
  system_->Advance(40);
  channel->SetVolume(0.25f);
  channel->SetRate(0.5f);
  system_->Advance(10);
  channel->Play(*sound);
  channel->Pause();
  channel->Resume();
  channel->Stop();
  // Dropping the last reference is what records kFree, the eighth record.
  channel.reset();

  const auto& records = device_->Records();
  ASSERT_EQ(records.size(), 8u);
  const Kind kinds[] = {Kind::kAllocate, Kind::kVolume, Kind::kRate, Kind::kPlay,
                        Kind::kPause,    Kind::kResume, Kind::kStop, Kind::kFree};
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].operation.kind, kinds[i]) << i;
    EXPECT_EQ(records[i].operation.channel, id) << i;
  }
  EXPECT_EQ(records[0].time, 1000000);
  EXPECT_EQ(records[1].time, 1000040);
  const AudioRecord& play = records[3];
  EXPECT_EQ(play.time, 1000050);
  EXPECT_EQ(play.operation.sample, sound->Sample());
  EXPECT_TRUE(play.operation.loop) << "flags 1 is music, which loops";
  EXPECT_EQ(play.operation.volume, 0.25f);
  EXPECT_EQ(play.operation.rate, 0.5f);
}

// Volume is clamped to 0..1, NaN to 0 and infinity to 1, and the device records the clamped value.
// A rate of zero, below zero, NaN or infinity keeps the old rate and sends nothing, so only the
// 0.7 rate is recorded.
TEST_F(AudioChannelTest, VolumeIsClampedAndBadRatesAreIgnored) {
  auto channel = AudioChannel::Allocate();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float given;
    float kept;
  };
  for (const Case& c : {Case{0.3f, 0.3f}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{nan, 0}, Case{inf, 1}}) {
    channel->SetVolume(c.given);
    EXPECT_EQ(channel->Volume(), c.kept) << c.given;
    EXPECT_EQ(device_->Records().back().operation.volume, c.kept) << c.given;
  }
  channel->SetRate(0.7f);
  for (float rate : {0.0f, -1.0f, nan, inf}) {
    channel->SetRate(rate);
    EXPECT_EQ(channel->Rate(), 0.7f) << rate;
  }
  EXPECT_EQ(device_->RecordsOf(Kind::kRate).size(), 1u);
}

// The stop and the free made after a second device is installed still go to the first device.
TEST_F(AudioChannelTest, AChannelKeepsTheDeviceItWasMadeOn) {
  auto channel = AudioChannel::Allocate();
  const auto later = headless::InstallRecordingAudio();
  channel->Stop();
  channel.reset();
  EXPECT_TRUE(later->Records().empty());
  EXPECT_EQ(device_->Records().back().operation.kind, Kind::kFree);
}

// A 20000 amplitude, 880 Hz sine at volume 0.5 and rate 0.5 should come out near 10000 at 440 Hz
// over half a second of output.
TEST_F(AudioChannelTest, WhatAChannelPlaysIsMixedAtItsVolumeAndRate) {
  const auto sound = LoadSound(testing::MakeSine(22050, 880, 20000, 1.0), 0);
  auto channel = AudioChannel::Allocate();
  channel->SetVolume(0.5f);
  channel->SetRate(0.5f);
  channel->Play(*sound);
  const auto left = testing::Side(device_->Render(RecordingAudioDevice::kOutputRate / 2), 0);
  EXPECT_NEAR(testing::Amplitude(left), 10000, 200);
  EXPECT_NEAR(testing::Frequency(left, RecordingAudioDevice::kOutputRate), 440, 2);
}

// A null sample, or one with no frames, a rate of 0 or 0 channels, loads as nullptr. Flags 0 gives
// a sound that does not loop.
TEST(SoundTest, OnlyASampleWithSomethingToPlayMakesASound) {
  EXPECT_EQ(LoadSound(nullptr, 0), nullptr);
  auto empty = std::make_shared<SoundSample>();
  empty->channels = 1;
  empty->rate = 22050;
  EXPECT_EQ(LoadSound(empty, 0), nullptr) << "no frames";
  auto no_rate = testing::MakeSine(22050, 440, 100, 0.1);
  no_rate->rate = 0;
  EXPECT_EQ(LoadSound(no_rate, 0), nullptr);
  auto no_channels = testing::MakeSine(22050, 440, 100, 0.1);
  no_channels->channels = 0;
  EXPECT_EQ(LoadSound(no_channels, 0), nullptr);
  const auto sound = LoadSound(testing::MakeSine(22050, 440, 100, 0.1), 0);
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->Looping());
}

// Sets SDL's audio driver for one test and puts the old choice back.
class SdlAudioTest : public ::testing::Test {
 protected:
  // The old value is copied into a string because the pointer getenv returns may not last past the
  // setenv the tests call.
  void SetUp() override {
    const char* old = getenv("SDL_AUDIODRIVER");
    had_ = old != nullptr;
    if (had_) old_ = old;
  }
  void TearDown() override {
    InstallAudioDevice(nullptr);
    if (had_) {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  bool had_ = false;
  std::string old_;
};

// On the dummy driver, output opens with a positive rate. The rest only has to run through play,
// rate, pause, resume and free without failing.
TEST_F(SdlAudioTest, OpensOutputAndPlaysThroughIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(sdl::InstallSdlAudio());
  auto* device = dynamic_cast<sdl::SdlAudioDevice*>(CurrentAudioDevice().get());
  ASSERT_NE(device, nullptr);
  EXPECT_GT(device->OutputRate(), 0);
  const auto sound = LoadSound(testing::MakeSine(22050, 440, 8000, 0.2), 1);
  auto channel = AudioChannel::Allocate();
  channel->Play(*sound);
  channel->SetRate(0.5f);
  channel->Pause();
  channel->Resume();
  channel.reset();
}

// With a driver name that does not exist, install returns false and a silent device takes over,
// which still allocates a channel and plays.
TEST_F(SdlAudioTest, RunsSilentWhenNoOutputOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(sdl::InstallSdlAudio());
  EXPECT_NE(dynamic_cast<SilentAudioDevice*>(CurrentAudioDevice().get()), nullptr);
  const auto sound = LoadSound(testing::MakeSine(22050, 440, 8000, 0.2), 0);
  auto channel = AudioChannel::Allocate();
  channel->Play(*sound);
}

}  // namespace
}  // namespace vexel::platform
