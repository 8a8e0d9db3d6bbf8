#include "engine/platform/png.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vexel::platform {
namespace {

namespace fs = std::filesystem;

// PNG files are made by ImageMagick from a PAM picture that the test writes,
// so every decoded pixel can be checked against the pixel that went in.
class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavik-png-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A 5x3 picture: every pixel differs, alpha steps through 0..255.
  static std::uint32_t SourcePixel(int x, int y, bool grey) {
    const std::uint32_t alpha = (x + y * 5) * 255 / 14;
    const std::uint32_t r = 17 * x + 60 * y + 3, g = 250 - 40 * x - 7 * y, b = 11 * x * y + 30;
    if (grey) return (alpha << 24) | (r << 16) | (r << 8) | r;
    return (alpha << 24) | (r << 16) | (g << 8) | b;
  }

  fs::path WriteSource(bool grey, bool opaque) {
    const fs::path path = dir_ / "source.pam";
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH 5\nHEIGHT 3\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        std::uint32_t p = SourcePixel(x, y, grey);
        if (opaque) p |= 0xff000000u;
        const char bytes[4] = {char(p >> 16), char(p >> 8), char(p), char(p >> 24)};
        out.write(bytes, 4);
      }
    }
    return path;
  }

  static std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

struct FormatCase {
  const char* name;
  const char* options;  // ImageMagick options that pick the layout
  const char* format;   // ImageMagick's output format prefix
  bool grey;
  bool opaque;
  bool expect_alpha;
};

TEST_F(PngTest, EveryLayoutDecodesToTheSameRgba) {
  const FormatCase cases[] = {
      {"rgba8", "", "PNG32", false, false, true},
      {"rgb8", "", "PNG24", false, true, false},
      {"rgba16", "-depth 16", "PNG64", false, false, true},
      {"rgb16", "-depth 16", "PNG48", false, true, false},
      {"grey8", "-colorspace Gray -type Grayscale -depth 8", "PNG", true, true, false},
      {"grey-alpha16", "-colorspace Gray -type GrayscaleAlpha -depth 16", "PNG", true, false, true},
      {"interlaced", "-interlace PNG", "PNG32", false, false, true},
      {"palette", "-type Palette", "PNG8", false, true, false},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / (std::string(c.name) + ".png");
    const std::string command = "convert '" + WriteSource(c.grey, c.opaque).string() + "' " +
                                c.options + " " + c.format + ":'" + file.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const PixmapPtr pixmap = LoadPixmap(file.string());
    ASSERT_NE(pixmap, nullptr);
    ASSERT_EQ(pixmap->Width(), 5);
    ASSERT_EQ(pixmap->Height(), 3);
    EXPECT_EQ(pixmap->HasAlpha(), c.expect_alpha);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        std::uint32_t expected = SourcePixel(x, y, c.grey);
        if (c.opaque) expected |= 0xff000000u;
        EXPECT_EQ(pixmap->ReadPixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(PngTest, PaletteTransparencyBecomesAlpha) {
  // A palette with a fully transparent entry is stored as a tRNS chunk.
  const fs::path file = dir_ / "trns.png";
  const std::string command = "convert -size 4x2 xc:'#ff0000' -fill none -draw 'color 1,0 point' "
                              "-type PaletteAlpha PNG8:'" + file.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const PixmapPtr pixmap = LoadPixmap(file.string());
  ASSERT_NE(pixmap, nullptr);
  EXPECT_TRUE(pixmap->HasAlpha());
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xffff0000u);
  EXPECT_EQ(pixmap->ReadPixel(1, 0) >> 24, 0u);
  EXPECT_EQ(pixmap->ReadPixel(3, 1), 0xffff0000u);
}

TEST_F(PngTest, SavedPixmapsReadBackExactly) {
  for (const bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "rgba" : "rgb");
    auto pixmap = CreatePixmap(7, 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 7; ++x) {
        const std::uint32_t a = alpha ? std::uint32_t(x * 36) << 24 : 0xff000000u;
        pixmap->WritePixel(x, y, a | (x * 30u << 16) | (y * 60u << 8) | (x ^ y));
      }
    }
    pixmap->SetHasAlpha(alpha);
    const fs::path file = dir_ / "saved.png";
    ASSERT_TRUE(SavePixmapPng(*pixmap, file.string()));
    const PixmapPtr loaded = LoadPixmap(file.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->HasAlpha(), alpha);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 7; ++x) EXPECT_EQ(loaded->ReadPixel(x, y), pixmap->ReadPixel(x, y));
    }
    // ImageMagick agrees about what was written.
    const std::string probe = "convert '" + file.string() + "' -format '%[pixel:p{6,3}]' info:";
    FILE* pipe = popen(probe.c_str(), "r");
    char text[128] = {};
    ASSERT_NE(fgets(text, sizeof text, pipe), nullptr);
    pclose(pipe);
    EXPECT_NE(std::string(text).find(alpha ? "(180,180,5" : "(180,180,5)"), std::string::npos)
        << text;
  }
}

TEST_F(PngTest, SaveToAnUnwritablePlaceFails) {
  const auto pixmap = CreatePixmap(2, 2);
  EXPECT_FALSE(SavePixmapPng(*pixmap, (dir_ / "missing" / "x.png").string()));
  EXPECT_FALSE(SavePixmapPng(*CreatePixmap(0, 0), (dir_ / "empty.png").string()));
  EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

// Rewrites a chunk's CRC after the test changed its contents, so that
// libpng gets past the checksum and meets the content itself.
void FixCrc(std::vector<std::uint8_t>& bytes, std::size_t chunk_start) {
  const std::size_t length = (std::size_t{bytes[chunk_start]} << 24) |
                             (std::size_t{bytes[chunk_start + 1]} << 16) |
                             (std::size_t{bytes[chunk_start + 2]} << 8) | bytes[chunk_start + 3];
  const uLong crc = crc32(0, bytes.data() + chunk_start + 4, static_cast<uInt>(length + 4));
  const std::size_t at = chunk_start + 8 + length;
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
}

// Lets this process take only 256 MiB more address space than it has now.
void CapMemory() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (statm != nullptr) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  rlimit cap{};
  cap.rlim_cur = cap.rlim_max = static_cast<rlim_t>(pages) * 4096 + (rlim_t{256} << 20);
  setrlimit(RLIMIT_AS, &cap);
}

// The most memory this process has held so far, in bytes.
std::size_t PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// A damaged header that claims 16384 x 16384 pixels (1 GiB of RGBA) over a
// few bytes of data. The decode ends in null without filling memory for the
// rows that never come, and where the memory cannot be had at all it still
// ends in null rather than in an allocation failure that kills the game.
// Each run is a fresh process, so its memory figures are its own.
TEST_F(PngTest, AHugeClaimOverLittleDataCostsLittleAndNeverKills) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves terabytes of address space and keeps freed "
                  "memory in quarantine, so neither the cap nor the peak measures the decoder";
#endif
  const fs::path png = dir_ / "small.png";
  const std::string command = "convert -size 64x64 gradient:red-blue PNG32:'" + png.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::uint8_t> bytes = ReadBytes(png);
  for (const std::size_t at : {std::size_t{16}, std::size_t{20}}) {
    bytes[at] = 0x00, bytes[at + 1] = 0x00, bytes[at + 2] = 0x40, bytes[at + 3] = 0x00;
  }
  FixCrc(bytes, 8);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::size_t before = PeakMemory();
        const bool refused = LoadPixmapPng(bytes.data(), bytes.size()) == nullptr;
        std::_Exit(refused && PeakMemory() < before + (std::size_t{128} << 20) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        CapMemory();
        std::_Exit(LoadPixmapPng(bytes.data(), bytes.size()) == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PngTest, BadBytesGiveNullAndNeverCrash) {
  const fs::path png = dir_ / "good.png";
  const std::string command = "convert -size 64x64 gradient:red-blue PNG32:'" + png.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::uint8_t> good = ReadBytes(png);
  ASSERT_NE(LoadPixmapPng(good.data(), good.size()), nullptr);

  for (const std::size_t length : {std::size_t{0}, std::size_t{7}, std::size_t{8},
                                   std::size_t{20}, std::size_t{33}, good.size() / 2,
                                   good.size() - 13, good.size() - 1}) {
    EXPECT_EQ(LoadPixmapPng(good.data(), length), nullptr) << "truncated to " << length;
  }
  EXPECT_EQ(LoadPixmapPng(nullptr, 100), nullptr);

  std::vector<std::uint8_t> signature = good;
  signature[1] = 'Q';
  EXPECT_EQ(LoadPixmapPng(signature.data(), signature.size()), nullptr);

  // The first chunk is IHDR at byte 8: width at 16, bit depth at 24.
  std::vector<std::uint8_t> bad_crc = good;
  bad_crc[17] ^= 0x40;
  EXPECT_EQ(LoadPixmapPng(bad_crc.data(), bad_crc.size()), nullptr) << "IHDR checksum";

  std::vector<std::uint8_t> huge = good;
  huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // 65536 wide
  FixCrc(huge, 8);
  EXPECT_EQ(LoadPixmapPng(huge.data(), huge.size()), nullptr) << "over the size limit";

  std::vector<std::uint8_t> depth = good;
  depth[24] = 5;
  FixCrc(depth, 8);
  EXPECT_EQ(LoadPixmapPng(depth.data(), depth.size()), nullptr) << "impossible bit depth";

  std::vector<std::uint8_t> garbage = good;
  for (std::size_t i = 60; i < garbage.size() - 12; ++i) garbage[i] = static_cast<std::uint8_t>(i * 37);
  EXPECT_EQ(LoadPixmapPng(garbage.data(), garbage.size()), nullptr) << "scrambled data";

  EXPECT_EQ(LoadPixmap((dir_ / "absent.png").string()), nullptr);
  EXPECT_EQ(LoadPixmap(dir_.string()), nullptr) << "a folder";
}

}  // namespace
}  // namespace vexel::platform
