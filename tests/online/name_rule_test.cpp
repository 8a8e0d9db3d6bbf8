/*
 * Checks ValidateName against a table. Names of 1 to 20 characters from lower-case letters,
 * digits, '.' and '-' pass. Empty names, 21 characters, upper case, spaces, '&', '_', a non-ASCII
 * byte or an embedded NUL fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/name_rule.h"

namespace tavik::online {
namespace {

TEST(NameRuleTest, AcceptsOnlyShortLowerCaseNamesOfTheServiceAlphabet) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"a", true},
      {"abcdefghijklmnopqrst", true},  // 20
      {"0123456789.-xyz", true},
      {".-.-", true},
      {"", false},
      {"abcdefghijklmnopqrstu", false},  // 21
      {"Tavik", false},
      {"ta vik", false},
      {"tavik&id=1", false},
      {"tavik_1", false},
      {std::string("t\xE9vik"), false},
      {std::string("ta\0ik", 5), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidateName(c.name), c.valid) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tavik::online
