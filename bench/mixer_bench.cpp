// The mixer's cost: one second of output mixed from 16 channels that play
// at once, each resampled (the game plays sounds at rates from 0.5 to 1.0
// and from 22050 Hz files to 44100 Hz output). The goal is under 2% of a
// core, so one second of audio must mix in under 20 ms. Run at two volumes:
// loud, where the channels' sum passes full scale and the riding gain works
// on most frames, and quiet, where the sum fits and passes untouched.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/platform/sound/mixer.h"

namespace {

using vexel::platform::AudioOperation;
using vexel::platform::Mixer;
using vexel::platform::SoundSample;

constexpr int kOutputRate = 44100;
constexpr int kChannels = 16;
// What SDL asks for per callback.
constexpr int kBlockFrames = 1024;

std::shared_ptr<SoundSample> Tone(int rate, int channels, double frequency) {
  auto sample = std::make_shared<SoundSample>();
  sample->rate = rate;
  sample->channels = channels;
  for (int f = 0; f < rate * 2; ++f) {
    const auto value =
        static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * frequency * f / rate));
    for (int c = 0; c < channels; ++c) sample->samples.push_back(value);
  }
  return sample;
}

void BM_MixSixteenChannelsForOneSecond(benchmark::State& state) {
  Mixer mixer(kOutputRate);
  // Half mono effects at 22050 Hz, half stereo music at 44100 Hz.
  const auto effect = Tone(22050, 1, 440);
  const auto music = Tone(44100, 2, 220);
  for (int channel = 1; channel <= kChannels; ++channel) {
    AudioOperation operation;
    operation.channel = channel;
    operation.kind = AudioOperation::Kind::kAllocate;
    mixer.Apply(operation);
    operation.kind = AudioOperation::Kind::kPlay;
    operation.sample = channel % 2 == 0 ? effect : music;
    operation.loop = true;
    operation.volume = static_cast<float>(state.range(0)) / 100.0f;
    operation.rate = 0.5f + 0.5f * static_cast<float>(channel) / kChannels;
    mixer.Apply(operation);
  }
  std::vector<std::int16_t> out(kBlockFrames * Mixer::kOutputChannels);
  for (auto _ : state) {
    for (int frames = 0; frames < kOutputRate; frames += kBlockFrames) {
      mixer.Mix(out.data(), kBlockFrames);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Seconds of audio mixed per second of work; the share of a core is its
  // inverse.
  state.counters["audio_seconds"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
// The argument is each channel's volume in hundredths.
BENCHMARK(BM_MixSixteenChannelsForOneSecond)->Arg(50)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
