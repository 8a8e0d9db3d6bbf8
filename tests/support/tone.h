// Known tones for sound tests, and the measures that read them back from
// mixed output: made and measured on the test's own thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/platform/sound/sound_sample.h"

namespace vexel::testing {

// A sine of the frequency at the amplitude (in 16-bit units), seconds long,
// the same on every channel.
inline std::shared_ptr<platform::SoundSample> MakeSine(int rate, double frequency, double amplitude,
                                                       double seconds, int channels = 1) {
  auto sample = std::make_shared<platform::SoundSample>();
  sample->channels = channels;
  sample->rate = rate;
  const int frames = static_cast<int>(rate * seconds);
  sample->samples.reserve(static_cast<std::size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f) {
    const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * f / rate);
    for (int c = 0; c < channels; ++c) {
      sample->samples.push_back(static_cast<std::int16_t>(std::lrint(value)));
    }
  }
  return sample;
}

// One side (0 left, 1 right) of interleaved stereo output.
inline std::vector<double> Side(const std::vector<std::int16_t>& stereo, int side) {
  std::vector<double> values;
  values.reserve(stereo.size() / 2);
  for (std::size_t i = side; i < stereo.size(); i += 2) values.push_back(stereo[i]);
  return values;
}

// The frequency in Hz, from the rising zero crossings of the signal.
inline double Frequency(const std::vector<double>& signal, int rate) {
  int first = -1;
  int last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    if (signal[i - 1] < 0 && signal[i] >= 0) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * static_cast<double>(rate) / (last - first);
}

// The amplitude of a sine, from its root mean square.
inline double Amplitude(const std::vector<double>& signal) {
  if (signal.empty()) return 0;
  double sum = 0;
  for (double value : signal) sum += value * value;
  return std::sqrt(2 * sum / static_cast<double>(signal.size()));
}

inline double Peak(const std::vector<double>& signal) {
  double peak = 0;
  for (double value : signal) peak = std::max(peak, std::abs(value));
  return peak;
}

}  // namespace vexel::testing
