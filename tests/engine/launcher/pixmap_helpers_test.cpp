/*
 * Tests the launcher's pixmap helpers on one-row pixmaps. ShiftPixmap wraps columns round,
 * PastePixmapBlend copies or alpha-blends with clipping at the target's edges, TintPixmap swaps
 * the colour while keeping alpha, and BlurPixmap widens a row and averages it. Row builds a pixmap
 * from a list of ARGB values and RowOf reads one row back, so whole rows compare as vectors.
 */
#include "engine/launcher/pixmap_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vexel {
namespace {

using platform::CreatePixmap;
using platform::PixmapPtr;

PixmapPtr Row(const std::vector<std::uint32_t>& pixels) {
  PixmapPtr p = CreatePixmap(static_cast<int>(pixels.size()), 1);
  for (std::size_t x = 0; x < pixels.size(); ++x) p->WritePixel(static_cast<int>(x), 0, pixels[x]);
  return p;
}

std::vector<std::uint32_t> RowOf(const PixmapPtr& p, int y = 0) {
  std::vector<std::uint32_t> pixels;
  for (int x = 0; x < p->Width(); ++x) pixels.push_back(p->ReadPixel(x, y));
  return pixels;
}

// The four values are opaque and differ only in the low byte, so any column that lands in the
// wrong place shows up.
constexpr std::uint32_t A = 0xff000001, B = 0xff000002, C = 0xff000003, D = 0xff000004;

TEST(ShiftPixmapTest, ColumnsWrapRoundTheEdges) {
  struct Case {
    int n;
    std::vector<std::uint32_t> expected;
  };
  // A shift of n moves columns right by n modulo the width: 6 on width 4 acts as 2, and −5 acts as
  // −1.
  const std::vector<Case> cases = {
      {1, {D, A, B, C}}, {-1, {B, C, D, A}}, {0, {A, B, C, D}},
      {4, {A, B, C, D}}, {6, {C, D, A, B}},  {-5, {B, C, D, A}},
  };
  const PixmapPtr source = Row({A, B, C, D});
  for (const Case& c : cases) {
    EXPECT_EQ(RowOf(ShiftPixmap(source, c.n)), c.expected) << c.n;
  }
  // ShiftPixmap returns a new pixmap and leaves its input as it was.
  EXPECT_EQ(RowOf(source), (std::vector<std::uint32_t>{A, B, C, D})) << "source untouched";
}

TEST(PastePixmapBlendTest, BlendingMixesByTheSourceAlphaAndKeepsTheLargerAlpha) {
  struct Case {
    std::uint32_t source, target, expected;
  };
  // A channel becomes (src × a >> 8) + (dst × (255 − a) >> 8), and alpha becomes the larger of the
  // two. In the third case blue is 255 × 127 >> 8 = 126. Alpha 0 is passed over entirely; scaling
  // would have turned 0x10 into 0x0f.
  const std::vector<Case> cases = {
      {0x00ffffff, 0xff102030, 0xff102030},  // invisible source: target stays
      {0xffffffff, 0xff000000, 0xfffefefe},  // 255 * 255 >> 8 = 254
      {0x80ff0000, 0x400000ff, 0x807f007e},  // red (255*128)>>8, blue (255*127)>>8
      {0x10000000, 0x00000000, 0x10000000},
  };
  for (const Case& c : cases) {
    const PixmapPtr target = Row({c.target});
    // The call returns the target it drew into.
    EXPECT_EQ(PastePixmapBlend(Row({c.source}), 0, 0, target, true), target);
    EXPECT_EQ(target->ReadPixel(0, 0), c.expected) << std::hex << c.source << " over " << c.target;
  }
}

TEST(PastePixmapBlendTest, WithoutBlendPixelsAreCopiedAndCutAtTheTargetsEdges) {
  const PixmapPtr target = CreatePixmap(3, 2);
  target->Clear(0xff777777);
  const PixmapPtr source = CreatePixmap(2, 2);
  source->WritePixel(0, 0, 0x00123456);
  source->WritePixel(1, 0, B);
  source->WritePixel(0, 1, C);
  source->WritePixel(1, 1, D);
  // Placed at (−1, 1), only source column 1 of row 0 lands inside, as B at (0, 1). Source row 1
  // falls below the target's two rows.
  PastePixmapBlend(source, -1, 1, target, false);
  EXPECT_EQ(RowOf(target, 0), (std::vector<std::uint32_t>{0xff777777, 0xff777777, 0xff777777}));
  EXPECT_EQ(RowOf(target, 1), (std::vector<std::uint32_t>{B, 0xff777777, 0xff777777}));
  // Placed at (2, −1), source row 1 lands on target row 0, so C goes to (2, 0) and D is cut off at
  // the right edge.
  PastePixmapBlend(source, 2, -1, target, false);
  EXPECT_EQ(target->ReadPixel(2, 0), C) << "alpha 0 copies too without blend";
}

TEST(TintPixmapTest, ColourIsReplacedAndAlphaKept) {
  const PixmapPtr source = Row({0x80123456, 0x00ffffff, 0xff000000});
  // The colour argument replaces the red, green and blue bytes. Each pixel keeps its own alpha,
  // including 0.
  EXPECT_EQ(RowOf(TintPixmap(source, 0xffffff)),
            (std::vector<std::uint32_t>{0x80ffffff, 0x00ffffff, 0xffffffff}));
  EXPECT_EQ(RowOf(TintPixmap(source, 0x801010)),
            (std::vector<std::uint32_t>{0x80801010, 0x00801010, 0xff801010}));
}

TEST(BlurPixmapTest, ASinglePixelSpreadsOverTwoNPlusOneColumns) {
  // Width grows by 2n, from 1 to 5. Each output column averages alpha over five source places, and
  // 255 / 5 = 51 = 0x33. Red is the only visible colour, so the colour stays red.
  const PixmapPtr blurred = BlurPixmap(Row({0xffff0000}), 2);
  ASSERT_EQ(blurred->Width(), 5);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(blurred->ReadPixel(x, 0), 0x33ff0000u) << x;
}

TEST(BlurPixmapTest, ColourAveragesOnlyVisiblePixelsAndAlphaOverTheWholeSpan) {
  // A red and a blue pixel with an invisible white one between them.
  const PixmapPtr blurred = BlurPixmap(Row({0xffff0000, 0x00ffffff, 0x990000ff}), 1);
  ASSERT_EQ(blurred->Width(), 5);
  EXPECT_EQ(RowOf(blurred), (std::vector<std::uint32_t>{
                                0x55ff0000,  // red alone: 255 / 3
                                0x55ff0000,
                                0x887f007f,  // red and blue: (255 + 153) / 3, colours halved
                                0x330000ff,  // 153 / 3
                                0x330000ff,
                            }));
}

}  // namespace
}  // namespace vexel
