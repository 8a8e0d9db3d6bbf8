/*
 * Checks DecodeOgg against streams that MakeOgg encodes from WAV tones written by MakeWav, and
 * against input that is not Ogg Vorbis. Each good stream is compared with the WAV it came from,
 * decoded by DecodeWav. Channel count, rate and frame count must match exactly. Because the codec
 * is lossy, samples are compared only through their root-mean-square level. Bad input of any kind
 * must give a null pointer rather than a partial sample.
 */
#include "engine/platform/sound/ogg_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sound/wav_decoder.h"
#include "tests/support/real_media.h"
#include "tests/support/temp_folder.h"

namespace vexel::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Root-mean-square of the samples, with 0 for an empty vector instead of a division by zero. For
// example, {3, -4} gives sqrt(25 / 2), about 3.54.
double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

class OggDecoderTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
};

TEST_F(OggDecoderTest, DecodesWhatOggencEncodedToItsFullLength) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::string wav = testing::MakeWav(folder_, "t.wav", 22050, 0.3, 16, channels);
    const Bytes ogg = testing::ReadFileBytes(testing::MakeOgg(folder_, "t.ogg", wav));
    const Bytes raw = testing::ReadFileBytes(wav);
    const auto source = DecodeWav(raw.data(), raw.size());
    const auto sample = DecodeOgg(ogg.data(), ogg.size());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->channels, channels);
    EXPECT_EQ(sample->rate, 22050);
    // The decoded length must equal the source's frame count exactly, not just come close to it.
    EXPECT_EQ(sample->Frames(), source->Frames());
    // Lossy, but the tone keeps its loudness.
    EXPECT_NEAR(Rms(sample->samples) / Rms(source->samples), 1.0, 0.1);
  }
}

TEST_F(OggDecoderTest, WhatIsNotAnOggVorbisStreamGivesNoSound) {
  const std::string wav = testing::MakeWav(folder_, "t.wav", 22050, 0.3);
  const Bytes ogg = testing::ReadFileBytes(testing::MakeOgg(folder_, "t.ogg", wav));
  const Bytes raw = testing::ReadFileBytes(wav);
  EXPECT_EQ(DecodeOgg(raw.data(), raw.size()), nullptr);
  // The first 100 bytes of a real stream end inside its headers, so even a genuine start is
  // refused.
  EXPECT_EQ(DecodeOgg(ogg.data(), 100), nullptr) << "cut inside the headers";
  EXPECT_EQ(DecodeOgg(ogg.data(), 0), nullptr);
  const Bytes noise = testing::NoiseBytes(5000, 8);
  EXPECT_EQ(DecodeOgg(noise.data(), noise.size()), nullptr);
}

}  // namespace
}  // namespace vexel::platform
