/*
 * Checks TextToInt over a table of inputs. Leading blanks and one sign are accepted, '$' starts
 * hexadecimal and '%' binary digits, and reading stops at the first character not valid in that
 * base. Results saturate at the int limits.
 */
#include "engine/platform/text_to_int.h"

#include <gtest/gtest.h>

namespace vexel {
namespace {

TEST(TextToIntTest, ReadsSignsPrefixesAndStopsAtTheFirstNonDigit) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"1234", 1234},
      {"  \t-17", -17},
      {"+8", 8},
      {"12abc", 12},
      {"=7", 0},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"$ff", 255},
      {"$1G", 1},
      {"-$10", -16},
      {"%1011", 11},
      {"%102", 2},
      {"0x10", 0},
      {"1 000", 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  // The input is printed in quotes on failure, so empty and blank cases stay readable. "0x10"
  // stops at the 'x' because only '$' marks hexadecimal.
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vexel
