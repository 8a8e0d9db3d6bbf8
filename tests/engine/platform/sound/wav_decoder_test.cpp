/*
 * Checks DecodeWav on files that MakeWav writes at 8000 Hz for a chosen bit width and channel
 * count, read back as raw bytes. Sixteen-bit output is compared sample for sample with the file's
 * data chunk, which DataBody finds by walking the RIFF chunk list. Other integer widths must match
 * the 16-bit rendering of the same tone within a tolerance set per width. Damaged or foreign
 * headers, a floating-point file and empty input must give null. A data chunk that is cut short
 * keeps only its whole frames.
 */
#include "engine/platform/sound/wav_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/real_media.h"
#include "tests/support/temp_folder.h"

namespace vexel::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<SoundSample> Decode(const Bytes& bytes) {
  return DecodeWav(bytes.data(), bytes.size());
}

// Offset of the "data" chunk's body in a file sox wrote.
std::size_t DataBody(const Bytes& bytes) {
  // Chunks begin after the 12-byte RIFF header, and each one is a 4-byte id, a 4-byte
  // little-endian length and then the body. For example, a "fmt " chunk of length 16 at offset 12
  // moves the scan to 12 + 8 + 16 = 36. If no data chunk header fits inside the bytes, the result
  // is 0.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t length =
        bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | bytes[at + 7] << 24;
    if (std::string(bytes.begin() + at, bytes.begin() + at + 4) == "data") return at + 8;
    // An odd length is followed by one pad byte, which (length & 1) skips so the next id is read
    // from the right place.
    at += 8 + length + (length & 1);
  }
  return 0;
}

class WavDecoderTest : public ::testing::Test {
 protected:
  // 0.05 s at 8000 Hz is 400 frames. The width and channel count go into the file name so that
  // files of different shapes in one test do not overwrite each other.
  Bytes MakeWav(int bits, int channels, double seconds = 0.05) {
    return testing::ReadFileBytes(testing::MakeWav(
        folder_, "t" + std::to_string(bits) + "_" + std::to_string(channels) + ".wav", 8000,
        seconds, bits, channels));
  }
  testing::TempFolder folder_;
};

TEST_F(WavDecoderTest, SixteenBitPcmComesOutSampleForSample) {
  const Bytes wav = MakeWav(16, 2);
  const auto sample = Decode(wav);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->channels, 2);
  EXPECT_EQ(sample->rate, 8000);
  EXPECT_EQ(sample->Frames(), 400u);
  const std::size_t body = DataBody(wav);
  for (std::size_t i = 0; i < sample->samples.size(); ++i) {
    ASSERT_EQ(sample->samples[i],
              static_cast<std::int16_t>(wav[body + 2 * i] | wav[body + 2 * i + 1] << 8))
        << i;
  }
}

TEST_F(WavDecoderTest, OtherWidthsBecomeTheSameSixteenBitSound) {
  const auto reference = Decode(MakeWav(16, 1));
  ASSERT_NE(reference, nullptr);
  struct Case {
    int bits;
    int tolerance;
  };
  // An 8-bit source holds only a top byte, so it may differ from the 16-bit one by up to 256. The
  // 24- and 32-bit sources must land within 1.
  for (const Case c : {Case{8, 256}, Case{24, 1}, Case{32, 1}}) {
    const auto sample = Decode(MakeWav(c.bits, 1));
    ASSERT_NE(sample, nullptr) << c.bits;
    ASSERT_EQ(sample->samples.size(), reference->samples.size()) << c.bits;
    for (std::size_t i = 0; i < sample->samples.size(); ++i) {
      ASSERT_LE(std::abs(sample->samples[i] - reference->samples[i]), c.tolerance)
          << c.bits << " at " << i;
    }
  }
}

TEST_F(WavDecoderTest, DamagedOrForeignFilesGiveNoSound) {
  const Bytes wav = MakeWav(16, 1);
  const std::size_t body = DataBody(wav);
  Bytes not_riff = wav;
  not_riff[0] = 'X';
  Bytes no_format = wav;
  no_format[12] = 'x';  // the "fmt " chunk gets another name
  // sox writes a 32-bit floating-point WAV, a kind the decoder must refuse. The command has to
  // succeed, or the refusal below would prove nothing.
  ASSERT_EQ(testing::RunCommand("sox -n -r 8000 -e floating-point -b 32 '" + (folder_ / "f.wav") +
                                "' synth 0.01 sine 440 2>/dev/null"),
            0);
  const Bytes floating = testing::ReadFileBytes(folder_ / "f.wav");

  EXPECT_EQ(Decode(not_riff), nullptr);
  EXPECT_EQ(Decode(no_format), nullptr);
  EXPECT_EQ(Decode(floating), nullptr);
  // Twenty bytes end inside the fmt chunk.
  EXPECT_EQ(Decode(Bytes(wav.begin(), wav.begin() + 20)), nullptr) << "cut inside the format";
  EXPECT_EQ(Decode(Bytes{}), nullptr);

  // A data chunk that claims more than is there keeps the whole frames present.
  const auto cut =
      Decode(Bytes(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(body) + 101));
  ASSERT_NE(cut, nullptr);
  // 101 bytes at two bytes per mono frame make 50 whole frames plus one byte, and that byte is
  // dropped.
  EXPECT_EQ(cut->Frames(), 50u);
}

}  // namespace
}  // namespace vexel::platform
