// A fresh audio manager on the headless platform for each test: the
// recording audio device, the engine clock at the platform's time, and a
// known tone as a loaded sound. Frame advances the clock and runs the
// audio part of the frame road. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"
#include "engine/resources/loader.h"
#include "engine/platform/sound/audio_device.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/sound/sound.h"
#include "tests/support/tone.h"

namespace vexel::testing {

class AudioFixture : public ::testing::Test {
 protected:
  using Kind = platform::AudioOperation::Kind;

  void SetUp() override {
    system_ = platform::headless::InstallHeadless();
    device_ = platform::headless::InstallRecordingAudio();
    ResetLoader();
    TGlobalTimer::Start();
    TAudio::Start();
    tone_ = platform::LoadSound(MakeSine(22050, 440, 16000, 1.0), 0);
    device_->ClearRecords();
  }
  void TearDown() override {
    ResetLoader();
    platform::InstallAudioDevice(nullptr);
  }

  // Moves the platform clock on, reads the engine clock and runs the
  // queued audio commands, as one frame of the road does.
  void Frame(int ms) {
    system_->Advance(ms);
    TGlobalTimer::UpdateTiming();
    TAudio::UpdateAll();
  }

  // Engine time at ms after the test began.
  static int At(int ms) { return 1000000 + ms; }

  // What the device was told about one channel, of one kind.
  std::vector<platform::headless::AudioRecord> On(const platform::AudioChannelPtr& channel,
                                                   Kind kind) const {
    std::vector<platform::headless::AudioRecord> found;
    for (const auto& record : device_->RecordsOf(kind)) {
      if (record.operation.channel == channel->Id()) found.push_back(record);
    }
    return found;
  }

  std::shared_ptr<platform::headless::HeadlessSystem> system_;
  std::shared_ptr<platform::headless::RecordingAudioDevice> device_;
  platform::SoundPtr tone_;
};

}  // namespace vexel::testing
