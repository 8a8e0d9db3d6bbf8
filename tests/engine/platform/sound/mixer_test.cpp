/*
 * Tests the Mixer directly: the fixture applies AudioOperations by hand and pulls interleaved
 * 16-bit stereo frames from Mix, with no device in between. The tests check output level and pitch
 * against the source sine. They also cover resampling by sample rate times playback rate, where a
 * sound that does not loop ends, gapless loops, and pause, resume and stop. Further tests check
 * that the sum of channels is kept under full scale and gets its gain back, that stereo samples
 * keep their sides, that operations on channels the mixer does not hold are ignored, and that one
 * thread can mix while another applies operations.
 */
#include "engine/platform/sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/tone.h"

namespace vexel::platform {
namespace {

using Kind = AudioOperation::Kind;
using testing::Amplitude;
using testing::Frequency;
using testing::MakeSine;
using testing::Peak;
using testing::Side;

// Output rate of every mixer here, and the sample rate of most tones, so at rate 1 one sample
// frame maps to one output frame and output frame i can be compared with samples[i].
constexpr int kRate = 44100;

class MixerTest : public ::testing::Test {
 protected:
  // Sends one operation to the fixture's mixer. Volume and rate default to 1.
  void Send(Kind kind, int channel, std::shared_ptr<const SoundSample> sample = nullptr,
            bool loop = false, float volume = 1, float rate = 1) {
    AudioOperation operation;
    operation.kind = kind;
    operation.channel = channel;
    operation.sample = std::move(sample);
    operation.loop = loop;
    operation.volume = volume;
    operation.rate = rate;
    mixer_.Apply(operation);
  }
  // A channel must be allocated before a play on it is heard, so this sends both. Unlike Send, it
  // loops by default.
  void PlayOn(int channel, std::shared_ptr<const SoundSample> sample, bool loop = true,
              float volume = 1, float rate = 1) {
    Send(Kind::kAllocate, channel);
    Send(Kind::kPlay, channel, std::move(sample), loop, volume, rate);
  }
  // Gives two values a frame, one per side, so frames * 2 int16s.
  std::vector<std::int16_t> Mix(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    mixer_.Mix(out.data(), frames);
    return out;
  }

  Mixer mixer_{kRate};
};

// Tolerance is 1% of 20000, i.e. 200. Frequency is not checked at volume 0, where the output is
// silent. Freeing channel 1 each pass lets the next PlayOn start it afresh.
TEST_F(MixerTest, ProducesTheSineAtTheChannelsVolumeOnBothSides) {
  const auto tone = MakeSine(kRate, 441, 20000, 1.0);
  for (float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
    SCOPED_TRACE(volume);
    PlayOn(1, tone, true, volume);
    const auto out = Mix(kRate / 2);
    EXPECT_NEAR(Amplitude(Side(out, 0)), 20000 * volume, 20000 * 0.01);
    EXPECT_EQ(Side(out, 0), Side(out, 1));
    if (volume > 0) {
      EXPECT_NEAR(Frequency(Side(out, 0), kRate), 441, 1);
    }
    Send(Kind::kFree, 1);
  }
}

// The pitch heard is the tone times the playback rate. For example, a 48000 Hz sample of 1000 Hz
// at rate 0.7 steps 48000 * 0.7 / 44100 sample frames per output frame and is heard at 700 Hz,
// within 0.5%, i.e. 3.5 Hz.
TEST_F(MixerTest, ResamplesFromTheSampleRateTimesThePlaybackRate) {
  struct Case {
    int sample_rate;
    double tone;
    float rate;
    double heard;
  };
  for (const Case& c : {Case{44100, 880, 1.0f, 880}, Case{44100, 880, 0.5f, 440},
                        Case{22050, 440, 1.0f, 440}, Case{48000, 1000, 0.7f, 700},
                        Case{11025, 300, 2.0f, 600}}) {
    SCOPED_TRACE(::testing::Message() << c.sample_rate << " Hz sample, " << c.tone << " Hz tone, rate "
                                      << c.rate);
    PlayOn(1, MakeSine(c.sample_rate, c.tone, 16000, 1.0), true, 1, c.rate);
    const auto left = Side(Mix(kRate / 2), 0);
    EXPECT_NEAR(Frequency(left, kRate), c.heard, c.heard * 0.005);
    // Linear interpolation keeps the level of tones well below the rates.
    EXPECT_NEAR(Amplitude(left), 16000, 16000 * 0.02);
    Send(Kind::kFree, 1);
  }
}

// 0.1 s at 44100 is 4410 frames. At rate 0.5 it lasts 8820 output frames, and the last nonzero
// value must fall within 5 frames of that.
TEST_F(MixerTest, ASoundThatDoesNotLoopEndsAfterItsLengthOverItsRate) {
  const auto tone = MakeSine(kRate, 1000, 16000, 0.1);
  for (float rate : {1.0f, 0.5f}) {
    SCOPED_TRACE(rate);
    PlayOn(1, tone, false, 1, rate);
    const auto left = Side(Mix(kRate / 2), 0);
    const auto heard = std::find_if(left.rbegin(), left.rend(), [](double v) { return v != 0; });
    const double last = static_cast<double>(left.rend() - heard);
    EXPECT_NEAR(last, 4410 / rate, 5);
    Send(Kind::kFree, 1);
  }
}

// 1000 Hz over 0.1 s makes 100 cycles. Twenty windows of 2205 frames (0.05 s) cover ten passes of
// the loop, and a gap at a join would pull a window's amplitude below 1% of 16000.
TEST_F(MixerTest, MusicLoopsWithoutAGap) {
  // 100 whole cycles, so the end joins the start.
  PlayOn(1, MakeSine(kRate, 1000, 16000, 0.1), true);
  const auto left = Side(Mix(kRate), 0);
  EXPECT_NEAR(Frequency(left, kRate), 1000, 1);
  for (int window = 0; window < 20; ++window) {
    const std::vector<double> part(left.begin() + window * 2205, left.begin() + (window + 1) * 2205);
    EXPECT_NEAR(Amplitude(part), 16000, 160) << "window " << window;
  }
}

// A second mixer plays 3000 frames straight through. Here the 700 paused frames must be silent and
// must not move the place, so 1000 plus 2000 frames equal the reference exactly. The 1 s tone is
// longer than 3000 frames, so looping makes no difference.
TEST_F(MixerTest, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
  const auto tone = MakeSine(kRate, 441, 16000, 1.0);
  Mixer reference(kRate);
  AudioOperation operation;
  operation.kind = Kind::kAllocate;
  operation.channel = 1;
  reference.Apply(operation);
  operation.kind = Kind::kPlay;
  operation.sample = tone;
  reference.Apply(operation);
  std::vector<std::int16_t> expected(3000 * 2);
  reference.Mix(expected.data(), 3000);

  PlayOn(1, tone, false);
  auto heard = Mix(1000);
  Send(Kind::kPause, 1);
  EXPECT_EQ(Peak(Side(Mix(700), 0)), 0);
  Send(Kind::kResume, 1);
  const auto rest = Mix(2000);
  heard.insert(heard.end(), rest.begin(), rest.end());
  EXPECT_EQ(heard, expected);
}

// After Stop, Resume brings nothing back. A Play given while paused starts at the first frame and
// unpaused, so it repeats the first 500 frames exactly.
TEST_F(MixerTest, StopSilencesForGoodAndReplayStartsAfresh) {
  const auto tone = MakeSine(kRate, 441, 16000, 1.0);
  PlayOn(1, tone, false);
  const auto start = Mix(500);
  Send(Kind::kStop, 1);
  Send(Kind::kResume, 1);
  EXPECT_EQ(Peak(Side(Mix(500), 0)), 0);
  Send(Kind::kPause, 1);
  Send(Kind::kPlay, 1, tone);
  EXPECT_EQ(Mix(500), start) << "playing again starts from the first frame, unpaused";
}

// The two channels play the same tone from the same start in phase, so two halves of 10000 add up
// to 10000.
TEST_F(MixerTest, ChannelsAddUp) {
  const auto tone = MakeSine(kRate, 441, 10000, 1.0);
  PlayOn(1, tone, true, 0.5f);
  PlayOn(2, tone, true, 0.5f);
  EXPECT_NEAR(Amplitude(Side(Mix(kRate / 2), 0)), 10000, 100);
}

// Sums of sounds that peak where the game's files may (-1 dBFS): the output
// stays within range and keeps its wave, and what fits passes as it is.
TEST_F(MixerTest, TheSumRidesUnderFullScaleAndWhatFitsPassesUntouched) {
  struct Case {
    const char* name;
    int sounds;
    double amplitude;
  };
  // 29200 is about -1 dBFS of 32767. Two or five such tones add up past 32767 and have to be
  // brought down.
  for (const Case& c : {Case{"silence", 0, 0}, Case{"one sound", 1, 29200},
                        Case{"two sounds", 2, 30000}, Case{"five sounds", 5, 30000}}) {
    SCOPED_TRACE(c.name);
    // A mixer of its own for each case, so no case starts with another case's channels or gain.
    Mixer mixer(kRate);
    std::vector<std::shared_ptr<const SoundSample>> tones;
    for (int n = 0; n < c.sounds; ++n) {
      // Different pitches, so the peaks of the sum come and go.
      tones.push_back(MakeSine(kRate, 441.0 * (1 + n * 0.25), c.amplitude, 1.0));
      AudioOperation operation;
      operation.channel = n + 1;
      operation.kind = Kind::kAllocate;
      mixer.Apply(operation);
      operation.kind = Kind::kPlay;
      operation.sample = tones.back();
      operation.loop = true;
      mixer.Apply(operation);
    }
    std::vector<std::int16_t> out(kRate / 2 * 2);
    mixer.Mix(out.data(), kRate / 2);
    const auto left = Side(out, 0);
    // With zero or one sound, nothing needs bringing down, so each frame must equal the source
    // within 1.
    if (c.sounds <= 1) {
      for (std::size_t i = 0; i < left.size(); ++i) {
        const double expected = c.sounds == 0 ? 0 : tones[0]->samples[i];
        ASSERT_NEAR(left[i], expected, 1) << "frame " << i;
      }
      continue;
    }
    EXPECT_LE(Peak(left), 32767);
    // Frames held at 32700 or beyond in magnitude must be under 1% of them.
    const auto held = std::count_if(left.begin(), left.end(), [](double v) { return std::abs(v) >= 32700; });
    // Cut at the limits, these sums would sit there for a third of the time.
    EXPECT_LT(held, static_cast<long>(left.size() / 100)) << "the sum squares off at the limits";
    EXPECT_GT(Amplitude(left), 8000) << "the sum ducks, it does not vanish";
    // Counts frames where the sources add to more than 1000 in magnitude but the output has the
    // other sign, as int16 overflow would give.
    int turned = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      double sum = 0;
      for (const auto& tone : tones) sum += tone->samples[i];
      if (std::abs(sum) > 1000 && (sum > 0) != (left[i] > 0)) ++turned;
    }
    EXPECT_EQ(turned, 0) << "the sum wraps round";
  }
}

// Two 30000 tones of 0.5 s play to their end within the first half second and push the sum past
// full scale. Channel 1, still allocated, then plays a 2 s tone. After one more second, the next
// half second must match samples[kRate + i] within 1, meaning the gain has come back to unity.
TEST_F(MixerTest, AfterALoudPassTheGainComesBackAndASingleSoundPassesUntouched) {
  const auto loud = MakeSine(kRate, 441, 30000, 0.5);
  PlayOn(1, loud, false);
  PlayOn(2, loud, false);
  Mix(kRate / 2);
  const auto tone = MakeSine(kRate, 441, 20000, 2.0);
  Send(Kind::kPlay, 1, tone, false);
  Mix(kRate);
  const auto left = Side(Mix(kRate / 2), 0);
  for (std::size_t i = 0; i < left.size(); ++i) {
    ASSERT_NEAR(left[i], tone->samples[kRate + i], 1) << "frame " << i;
  }
}

// Interleaved left and right: the tone on the left, zeros on the right, which must stay silent.
TEST_F(MixerTest, AStereoSampleKeepsItsSides) {
  auto stereo = std::make_shared<SoundSample>();
  stereo->channels = 2;
  stereo->rate = kRate;
  const auto tone = MakeSine(kRate, 441, 16000, 0.5);
  for (std::int16_t value : tone->samples) {
    stereo->samples.push_back(value);
    stereo->samples.push_back(0);
  }
  PlayOn(1, stereo, true);
  const auto out = Mix(kRate / 4);
  EXPECT_NEAR(Amplitude(Side(out, 0)), 16000, 160);
  EXPECT_EQ(Peak(Side(out, 1)), 0);
}

// Channel 7 was never allocated, channel 8 was freed before its play, and channel 9 holds a sample
// with no frames. All three must mix to silence.
TEST_F(MixerTest, OperationsOnChannelsItDoesNotHoldAreIgnored) {
  const auto tone = MakeSine(kRate, 441, 16000, 1.0);
  Send(Kind::kPlay, 7, tone, true);
  EXPECT_EQ(Peak(Side(Mix(1000), 0)), 0) << "never allocated";
  PlayOn(8, tone, true);
  Send(Kind::kFree, 8);
  Send(Kind::kPlay, 8, tone, true);
  EXPECT_EQ(Peak(Side(Mix(1000), 0)), 0) << "freed";
  PlayOn(9, std::make_shared<SoundSample>(), true);
  EXPECT_EQ(Peak(Side(Mix(1000), 0)), 0) << "an empty sample";
}

// The audio thread mixes 512-frame blocks until told to stop. The main thread waits for the first
// block, then allocates, plays, pauses and frees across 16 channels 20000 times. The output is not
// checked: the run must finish, and more blocks than before must show the two threads overlapped.
TEST_F(MixerTest, TheMainThreadMayChangeChannelsWhileTheAudioThreadMixes) {
  const auto tone = MakeSine(kRate, 441, 1000, 0.05);
  std::atomic<bool> done{false};
  std::atomic<int> blocks{0};
  std::thread audio([&] {
    std::vector<std::int16_t> out(512 * 2);
    while (!done.load()) {
      mixer_.Mix(out.data(), 512);
      blocks.fetch_add(1);
    }
  });
  while (blocks.load() == 0) std::this_thread::yield();
  const int before = blocks.load();
  for (int i = 0; i < 20000; ++i) {
    const int channel = 1 + i % 16;
    Send(Kind::kAllocate, channel);
    Send(Kind::kPlay, channel, tone, i % 2 == 0, 0.5f, 0.5f + (i % 5) * 0.25f);
    if (i % 3 == 0) Send(Kind::kPause, channel, nullptr, false, 0.5f);
    if (i % 7 == 0) Send(Kind::kFree, 1 + (i * 5) % 16);
  }
  done = true;
  audio.join();
  EXPECT_GT(blocks.load(), before) << "the two sides did overlap";
}

}  // namespace
}  // namespace vexel::platform
