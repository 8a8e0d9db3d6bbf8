/*
 * Checks the text lookup. Some keys map to longer texts that use '|' between lines. The
 * end-of-game texts use '\r' between lines and keep their space padding. Any other key comes back
 * unchanged. Setting or stepping the language leaves index 0 in place. Each test calls GetText
 * directly, with no fixture or set-up.
 */
#include "game/shell/text_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

TEST(TextTableTest, LongTextsComeByTheirKeys) {
  // Long texts are split over keys numbered from 1, and each key holds one of their lines.
  EXPECT_EQ(GetText("SERVER OFFLINE1"), "SERVER OFFLINE");
  EXPECT_EQ(GetText("SERVER OFFLINE2"), "OR CONNECTION");
  EXPECT_EQ(GetText("SERVER OFFLINE3"), "BLOCKED BY FIREWALL");
  EXPECT_EQ(GetText("MOTIVATION1"), "WELL DONE!|MOVE ONE FLOOR UP.");
  EXPECT_EQ(GetText("MOTIVATION2"), "KEEP YOUR SPIRITS UP!|YOU'RE DOING VERY WELL.|MOVE UP.");
  EXPECT_EQ(GetText("MOTIVATION4"), "ANOTHER TRIUMPH|OF CHARACTER OVER GLOOM.|YOU'RE ALMOST THERE!");
  EXPECT_EQ(GetText("INTRO2"),
            "Poor Tavik is languishing in the lowest dungeon,|while depressive thoughts are hovering|around him and "
            "sapping his vital mojo.");
  EXPECT_EQ(GetText("INTRO3"), "Can Tavik escape from the Castle and return|to the cheerful world of his friends?");
  EXPECT_EQ(GetText("MOTIVATION3"), "YOUR BRAINPOWER PREVIALS|AGAIN OVER THE DRAG OF DEPRESSION.");
  EXPECT_EQ(GetText("MOTIVATION5"), "WATCH OUT, THE EVIL DADOZ IS COMMING!");
  EXPECT_EQ(GetText("SCORE NOT SAVED"), "SORRY, THE SCORE COULD NOT BE RECORDED.");
  // The spaces before each '|' are part of the text, so the comparison matches them exactly.
  EXPECT_EQ(GetText("INTRO1"),
            "The Castle of Nightmares.                             |Here the Evil Dadoz of Reviru tortures    "
            "|innocent, little Tavik.");
}

TEST(TextTableTest, EndOfGameTextsKeepTheirPaddingAcrossFontLines) {
  EXPECT_EQ(GetText("SCORE SAVED"), " YOUR PERFORMANCE HAS BEEN RECORDED\rIN THE REGISTER OF NOBLE MINDS.     ");
  EXPECT_EQ(GetText("GAME OVER"),
            "    TAVIK HAS SUCCUMBED      \r TO THE SINISTER SENTIMENTS \rOF THE CASTLE OF NIGHTMARES.");
  const std::string finished = GetText("GAME FINISHED");
  // Six lines of 40 characters, the fourth empty.
  ASSERT_EQ(finished.size(), 5u * 40u + 5u);
  // Each 40-character line is followed by a '\r', so lines start 41 apart. The third line's
  // separator is at 3 * 41 - 1 = 122, and the empty fourth line's separator follows it at once.
  EXPECT_EQ(finished.substr(3 * 41 - 1, 2), "\r\r");
  EXPECT_EQ(finished.substr(0, 41), " AWESOME! TAVIK'S STRENGTH OF CHARACTER \r");
  // The last line has no separator after it, so the final 40 characters are that whole line.
  EXPECT_EQ(finished.substr(finished.size() - 40), "         ZAVIK, MAVIK AND KAVI!         ");
}

TEST(TextTableTest, AnyOtherKeyIsItsOwnText) {
  // Lookup is case-sensitive: a lower-case form of a known key comes back as itself. The empty key
  // also returns itself.
  for (const char* key : {"SAVING SCORE...", "score saved", "", "START GAME", "HALL OF FAME", "DANGER!"}) {
    EXPECT_EQ(GetText(key), key);
  }
}

TEST(TextTableTest, TheOneLanguageStaysCurrent) {
  SetLanguage("english");
  EXPECT_EQ(LanguageIndex, 0);
  // An unknown language name leaves the index where it was.
  SetLanguage("KLINGON");
  EXPECT_EQ(LanguageIndex, 0);
  // With only one language, stepping to the next one comes back to index 0.
  NextLanguage();
  EXPECT_EQ(LanguageIndex, 0);
  EXPECT_EQ(GetText("SERVER OFFLINE1"), "SERVER OFFLINE");
}

}  // namespace
}  // namespace tavik
