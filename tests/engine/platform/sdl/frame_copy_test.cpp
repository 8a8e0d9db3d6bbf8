// The copy and the scaling into the window surface give the same pixels
// wherever a row starts in memory: the wide stores begin at an aligned
// address, the pixels before and after go one by one, and nothing beside
// the target rows is written.
#include "engine/platform/sdl/frame_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vexel::platform::sdl {
namespace {

constexpr std::uint8_t kGuard = 0xA5;

std::vector<std::uint8_t> Noise(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  std::uint32_t state = 0x9E3779B9u;
  for (auto& byte : pixels) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return pixels;
}

// A surface whose rows start `shift` bytes past a 64-byte boundary, with
// guard bytes round every row.
struct Target {
  Target(int width, int height, int shift)
      : width(width), height(height), pitch(width * 4 + 64 + 4 * 7),
        bytes(static_cast<std::size_t>(pitch) * (height + 2) + 128, kGuard) {
    auto base = reinterpret_cast<std::uintptr_t>(bytes.data()) + pitch;
    base = (base + 63) / 64 * 64 + static_cast<std::uintptr_t>(shift);
    origin = bytes.data() + (base - reinterpret_cast<std::uintptr_t>(bytes.data()));
  }
  SurfaceRows Rows() { return SurfaceRows{origin, pitch, width, height}; }
  // The target's pixels, packed.
  std::vector<std::uint8_t> Pixels() const {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = origin + static_cast<std::ptrdiff_t>(y) * pitch;
      out.insert(out.end(), row, row + width * 4);
    }
    return out;
  }
  // Bytes outside the target rows that are no longer guards.
  int Trampled() const {
    int count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) - (origin - bytes.data());
      const bool inside = at >= 0 && at / pitch < height && at % pitch < width * 4;
      if (!inside && bytes[i] != kGuard) ++count;
    }
    return count;
  }
  int width, height, pitch;
  std::vector<std::uint8_t> bytes;
  std::uint8_t* origin = nullptr;
};

TEST(FrameCopyTest, CopiesEveryRowWhereverItStartsWithRedAndBlueAsAsked) {
  struct Case {
    int source_width, target_width, height;
  };
  // Narrower than one wide store, a few stores and a tail, and a target
  // narrower than the frame (a window that came out small).
  const Case cases[] = {{1, 1, 2}, {3, 3, 3}, {37, 37, 5}, {64, 41, 4}};
  for (const Case& c : cases) {
    const auto frame = Noise(c.source_width, c.height);
    for (const bool swap : {false, true}) {
      for (int shift = 0; shift < 64; shift += 4) {
        SCOPED_TRACE(::testing::Message() << "width " << c.target_width << " swap " << swap
                                          << " shift " << shift);
        Target target(c.target_width, c.height, shift);
        CopyFrameRows(FrameRows{frame.data(), c.source_width * 4, c.source_width, c.height},
                      target.Rows(), swap);
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < c.height; ++y) {
          for (int x = 0; x < c.target_width; ++x) {
            const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * c.source_width + x) * 4];
            expected.insert(expected.end(), {swap ? p[2] : p[0], p[1], swap ? p[0] : p[2], p[3]});
          }
        }
        EXPECT_EQ(target.Pixels(), expected);
        EXPECT_EQ(target.Trampled(), 0);
      }
    }
  }
}

TEST(FrameCopyTest, ScalesToTheSamePixelsWhereverATargetRowStarts) {
  constexpr int kSourceWidth = 40, kSourceHeight = 30;
  const auto frame = Noise(kSourceWidth, kSourceHeight);
  const FrameRows source{frame.data(), kSourceWidth * 4, kSourceWidth, kSourceHeight};
  // Up and down, with widths whose rows end inside and on a wide store.
  const int widths[] = {9, 45, 56, 100};
  for (const int width : widths) {
    const int height = width * 3 / 4 + 1;
    for (const bool swap : {false, true}) {
      Target aligned(width, height, 0);
      FrameScaler().Scale(source, aligned.Rows(), swap);
      for (int shift = 4; shift < 64; shift += 4) {
        SCOPED_TRACE(::testing::Message() << "width " << width << " swap " << swap << " shift "
                                          << shift);
        Target shifted(width, height, shift);
        FrameScaler().Scale(source, shifted.Rows(), swap);
        EXPECT_EQ(shifted.Pixels(), aligned.Pixels());
        EXPECT_EQ(shifted.Trampled(), 0);
      }
    }
  }
}

TEST(FrameCopyTest, ScalingSwapsRedAndBlueAndNothingElse) {
  constexpr int kSourceWidth = 33, kSourceHeight = 17;
  const auto frame = Noise(kSourceWidth, kSourceHeight);
  const FrameRows source{frame.data(), kSourceWidth * 4, kSourceWidth, kSourceHeight};
  Target plain(70, 50, 8), swapped(70, 50, 8);
  FrameScaler().Scale(source, plain.Rows(), false);
  FrameScaler().Scale(source, swapped.Rows(), true);
  auto expected = plain.Pixels();
  for (std::size_t i = 0; i < expected.size(); i += 4) std::swap(expected[i], expected[i + 2]);
  EXPECT_EQ(swapped.Pixels(), expected);
}

}  // namespace
}  // namespace vexel::platform::sdl
