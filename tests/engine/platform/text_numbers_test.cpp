/*
 * Checks the Latin-1 and case helpers in text.h and the truncation and degree-based trigonometry
 * helpers in numbers.h.
 */
#include <gtest/gtest.h>

#include "engine/platform/numbers.h"
#include "engine/platform/text.h"

namespace vexel {
namespace {

TEST(TextTest, Utf8ToLatin1KeepsCodesUpTo255AndDropsTheRest) {
  EXPECT_EQ(Utf8ToLatin1("abc"), "abc");
  EXPECT_EQ(Utf8ToLatin1("\xC3\xBC\xC3\xBF"), "\xFC\xFF");
  // Codes above 255 vanish with no replacement character, as do a sequence cut short and a lone
  // continuation byte.
  EXPECT_EQ(Utf8ToLatin1("a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c"), "abc");
  EXPECT_EQ(Utf8ToLatin1("x\xC3"), "x");     // cut short
  EXPECT_EQ(Utf8ToLatin1("\x80y"), "y");     // stray continuation
  EXPECT_EQ(Latin1ToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST(TextTest, CaseChangesTouchOnlyAsciiLetters) {
  // Bytes above 127 pass through unchanged, even where Latin-1 would read them as letters.
  EXPECT_EQ(Upper("tavik! \xE9"), "TAVIK! \xE9");
  EXPECT_EQ(Lower("START LEVEL \xC9"), "start level \xC9");
}

TEST(NumbersTest, TruncationGoesTowardZeroAndSaturates) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  // Values beyond the int range clamp to its ends instead of wrapping, and NaN gives 0.
  EXPECT_EQ(Trunc(1e20), 2147483647);
  EXPECT_EQ(Trunc(-1e20), -2147483647 - 1);
  EXPECT_EQ(Trunc(0.0 / 0.0), 0);
}

TEST(NumbersTest, TrigonometryInDegrees) {
  EXPECT_NEAR(SinDeg(90), 1.0, 1e-12);
  EXPECT_NEAR(CosDeg(180), -1.0, 1e-12);
  EXPECT_NEAR(ATan2Deg(1, 0), 90.0, 1e-12);
  // ATan2Deg takes y first, so (1, 0) points straight up at 90 degrees and (-1, -1) lies at -135.
  EXPECT_NEAR(ATan2Deg(-1, -1), -135.0, 1e-12);
}

}  // namespace
}  // namespace vexel
