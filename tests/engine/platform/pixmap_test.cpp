/*
 * Tests Pixmap storage and editing. Pixels are kept as R, G, B, A bytes but read and written as
 * ARGB words. It also covers reads and writes outside the bounds, copies versus windows that share
 * the parent's pixels, clipped pasting, a window pasted into its own parent, and bilinear
 * resizing.
 */
#include "engine/platform/pixmap.h"

#include <gtest/gtest.h>

namespace vexel::platform {
namespace {

// Fills a pixmap so that every pixel tells where it is.
PixmapPtr Numbered(int width, int height) {
  auto pixmap = CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    // Alpha is 0x80, x goes in the green byte and y in the blue byte, so each pixel names its own
    // place.
    for (int x = 0; x < width; ++x) pixmap->WritePixel(x, y, 0x80000000u | (x << 8) | y);
  }
  return pixmap;
}

TEST(PixmapTest, PixelsAreStoredAsRgbaBytesAndReadAsArgb) {
  auto pixmap = CreatePixmap(3, 2);
  EXPECT_EQ(pixmap->ReadPixel(2, 1), 0u) << "new pixmaps are cleared";
  EXPECT_TRUE(pixmap->HasAlpha());
  pixmap->WritePixel(1, 1, 0x11223344u);
  const std::uint8_t* p = pixmap->Row(1) + 4;
  // ARGB 0x11223344 lands in memory as R 0x22, G 0x33, B 0x44, A 0x11.
  EXPECT_EQ(p[0], 0x22);
  EXPECT_EQ(p[1], 0x33);
  EXPECT_EQ(p[2], 0x44);
  EXPECT_EQ(p[3], 0x11);
  EXPECT_EQ(pixmap->ReadPixel(1, 1), 0x11223344u);
  // Three pixels of four bytes each give a 12-byte pitch.
  EXPECT_EQ(pixmap->Pitch(), 12);
}

TEST(PixmapTest, OutsideReadsGiveZeroAndWritesAreIgnored) {
  auto pixmap = Numbered(4, 4);
  auto before = pixmap->Copy();
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100000, 100000}}) {
    EXPECT_EQ(pixmap->ReadPixel(x, y), 0u);
    pixmap->WritePixel(x, y, 0xffffffffu);
  }
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixmap->ReadPixel(x, y), before->ReadPixel(x, y));
  }
  // A negative size gives an empty pixmap rather than null.
  EXPECT_EQ(CreatePixmap(-3, 5)->Width(), 0);
}

TEST(PixmapTest, CopyIsIndependentAndWindowShares) {
  auto pixmap = Numbered(6, 5);
  pixmap->SetHasAlpha(false);
  auto copy = pixmap->Copy();
  EXPECT_FALSE(copy->HasAlpha());
  // Window(2,1,3,3) shows the parent's pixels at x 2..4 and y 1..3.
  auto window = pixmap->Window(2, 1, 3, 3);
  ASSERT_EQ(window->Width(), 3);
  ASSERT_EQ(window->Height(), 3);
  EXPECT_EQ(window->ReadPixel(0, 0), pixmap->ReadPixel(2, 1));

  window->WritePixel(1, 2, 0xdeadbeefu);
  // Window pixel 1,2 is parent pixel 3,3.
  EXPECT_EQ(pixmap->ReadPixel(3, 3), 0xdeadbeefu) << "a window writes through";
  EXPECT_NE(copy->ReadPixel(3, 3), 0xdeadbeefu) << "a copy does not";
  window->Clear(0xff0000ffu);
  EXPECT_EQ(pixmap->ReadPixel(4, 3), 0xff0000ffu);
  // The clear covered parent x 2..4 and y 1..3, leaving x 5 and 1,1 as before.
  EXPECT_EQ(pixmap->ReadPixel(5, 3), copy->ReadPixel(5, 3)) << "clear stays inside the window";
  EXPECT_EQ(pixmap->ReadPixel(1, 1), copy->ReadPixel(1, 1));

  auto clipped = pixmap->Window(4, 3, 10, 10);
  // A window running past the edge is cut to fit: from 4,3 in a 6x5 pixmap only 2x2 remains, and
  // one starting outside has width 0.
  EXPECT_EQ(clipped->Width(), 2);
  EXPECT_EQ(clipped->Height(), 2);
  EXPECT_EQ(pixmap->Window(9, 9, 2, 2)->Width(), 0);
}

TEST(PixmapTest, PasteCopiesAndClipsAtEveryEdge) {
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{1, 1}, Case{-2, 0}, Case{0, -3}, Case{3, 2}, Case{-2, -2}, Case{9, 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    auto target = CreatePixmap(5, 4);
    target->Clear(0xff101010u);
    auto source = Numbered(4, 4);
    target->Paste(*source, c.x, c.y);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        // A target pixel takes the source pixel offset by the paste position when that lands
        // inside the 4x4 source, and keeps the fill otherwise. Case 9,0 misses the target
        // entirely.
        const int sx = x - c.x, sy = y - c.y;
        const bool inside = sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
        EXPECT_EQ(target->ReadPixel(x, y), inside ? source->ReadPixel(sx, sy) : 0xff101010u)
            << x << "," << y;
      }
    }
  }
}

// Pasting a window into the pixmap it shows must move the picture as it
// was before the paste, whichever way the rectangles overlap.
TEST(PixmapTest, AWindowPastedIntoItsOwnParentMovesWhole) {
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{1, 2}, Case{0, 1}, Case{-1, -2}, Case{2, 0}, Case{-2, 1}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    auto pixmap = Numbered(8, 8);
    const auto before = pixmap->Copy();
    // Source and target overlap in the same pixels, so the result must match a paste from the copy
    // taken before.
    pixmap->Paste(*pixmap->Window(2, 2, 4, 4), 2 + c.x, 2 + c.y);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int sx = x - c.x, sy = y - c.y;
        const bool moved = sx >= 2 && sy >= 2 && sx < 6 && sy < 6;
        ASSERT_EQ(pixmap->ReadPixel(x, y), before->ReadPixel(moved ? sx : x, moved ? sy : y))
            << x << "," << y;
      }
    }
  }
}

TEST(PixmapTest, ResizeIsBilinearOverPixelCentres) {
  auto source = CreatePixmap(2, 1);
  source->WritePixel(0, 0, 0xff000000u);
  source->WritePixel(1, 0, 0xffffffffu);
  auto wide = source->Resize(4, 1);
  // Centres of the 4 new pixels fall at source x -0.25, 0.25, 0.75, 1.25.
  EXPECT_EQ(wide->ReadPixel(0, 0), 0xff000000u);
  // At x 0.25 the pixel is a quarter white, 255 * 0.25 rounded = 0x40; at 0.75 it is 191 = 0xbf.
  // The centres beyond the ends clamp to the edge pixels.
  EXPECT_EQ(wide->ReadPixel(1, 0), 0xff404040u);
  EXPECT_EQ(wide->ReadPixel(2, 0), 0xffbfbfbfu);
  EXPECT_EQ(wide->ReadPixel(3, 0), 0xffffffffu);

  auto square = CreatePixmap(2, 2);
  square->WritePixel(1, 1, 0xc8c8c8c8u);
  // Three zero pixels and one of 0xc8 in every channel average 200 / 4 = 50 = 0x32.
  EXPECT_EQ(square->Resize(1, 1)->ReadPixel(0, 0), 0x32323232u) << "the mean of four";
  auto same = Numbered(5, 3)->Resize(5, 3);
  // Resizing to the same size keeps every pixel exactly.
  EXPECT_EQ(same->ReadPixel(4, 2), Numbered(5, 3)->ReadPixel(4, 2));
  // Resizing an empty pixmap gives cleared pixels.
  EXPECT_EQ(CreatePixmap(0, 0)->Resize(3, 3)->ReadPixel(1, 1), 0u);
}

}  // namespace
}  // namespace vexel::platform
