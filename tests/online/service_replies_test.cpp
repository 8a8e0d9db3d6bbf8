#include <gtest/gtest.h>

#include <string>

#include "online/form_encoding.h"
#include "online/service_replies.h"

namespace tavik::online {
namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef01234567";

TEST(HandshakeReplyTest, KeyAndIdComeFromFixedPositions) {
  struct Case {
    std::string reply;
    std::string key;
    std::string id;
  };
  const Case cases[] = {
      {"key=" + kKey + "&id=4711", kKey, "4711"},
      {"key=" + kKey + "&id=", kKey, ""},
      {"key=" + kKey + "&id=4", kKey, "4"},
      // Short: the key is padded with spaces, the id is empty.
      {"key=abc", "abc" + std::string(37, ' '), ""},
      {"key=", std::string(40, ' '), ""},
      // The marker elsewhere: the positions still count from the reply's start.
      {"xxkey=" + kKey + "&id=9", "y=" + kKey.substr(0, 38), "d=9"},
  };
  for (const Case& c : cases) {
    const ScoreSession session = SessionFromHandshakeReply(c.reply);
    EXPECT_EQ(session.key, c.key) << c.reply;
    EXPECT_EQ(session.id, c.id) << c.reply;
  }
}

TEST(TopListReplyTest, EntriesInReplyOrder) {
  struct Case {
    std::string reply;
    Highscores entries;
  };
  const Case cases[] = {
      {"<name>ann</name><score>900</score><name>bob</name><score>800</score>",
       {{"ann", "900"}, {"bob", "800"}}},
      {"<list>\n<e><name>ann</name> <score>9</score></e>\n</list>", {{"ann", "9"}}},
      {"", {}},
      {"nothing here", {}},
      // A name with no later score is dropped.
      {"<name>ann</name><score>9</score><name>lost</name>", {{"ann", "9"}}},
      // A score without its closing tag is empty; so is a name.
      {"<name>ann</name><score>9", {{"ann", ""}}},
      {"<name>ann<score>9</score>", {{"", "9"}}},
      // A name whose score is missing takes the next entry's score.
      {"<name>a</name><name>b</name><score>7</score>", {{"a", "7"}}},
      // A name ends at the first "</name>" after its tag, even past another "<name>".
      {"<name><name>x</name><score>1</score>", {{"<name>x", "1"}}},
      // A closing tag only in a later entry leaves this entry's value empty.
      {"<name>a<score>1<name>b</name><score>2</score>", {{"", ""}, {"b", "2"}}},
      {"<score>0</score><name>a</name>junk</score><score>5</score></name>",
       {{"a", "5"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(HighscoresFromReply(c.reply), c.entries) << c.reply;
}

TEST(TopListReplyTest, RepliesAtTheSizeCapThatNeverCloseAnEntry) {
  std::string reply;
  for (int i = 0; i < 43690; ++i) reply += "<name>";
  EXPECT_TRUE(HighscoresFromReply(reply).empty());
  // One closing tag at the end makes it one entry whose name is the rest.
  EXPECT_EQ(HighscoresFromReply(reply + "</name><score>3</score>"),
            (Highscores{{reply.substr(6), "3"}}));
  // Entries that all close only at the end hold no more than the reply.
  std::string open_entries;
  for (int i = 0; i < 18724; ++i) open_entries += "<name><score>1";
  const Highscores entries = HighscoresFromReply(open_entries + "</name></score>");
  ASSERT_EQ(entries.size(), 18724u);
  EXPECT_EQ(entries.back(), (Highscores::value_type{"", "1</name>"}));
  EXPECT_EQ(entries.front(), (Highscores::value_type{"", ""}));
}

TEST(FormValueTest, ProtocolCharactersPassOthersAreEscaped) {
  struct Case {
    std::string value;
    std::string encoded;
  };
  const Case cases[] = {
      {"Tavik", "Tavik"},
      {"tavik.fan-01", "tavik.fan-01"},
      {"-1234", "-1234"},
      {"a9993e364706816aba3e25717850c26c9cd0d89d", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"a&b=c", "a%26b%3Dc"},
      {"two words+", "two%20words%2B"},
      {"%", "%25"},
      {std::string("\xE9\n", 2), "%E9%0A"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormValue(c.value), c.encoded);
}

}  // namespace
}  // namespace tavik::online
