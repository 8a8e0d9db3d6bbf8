/*
 * Tests polled input on the headless system. It covers key hits counted until read, typed
 * characters as Latin-1 with control keys, mouse hits with the pointer position at each hit, focus
 * and terminate flags, and one ordered stream of presses. SetUp installs the system and calls
 * EnablePolledInput; input made before that hook exists is not recorded. Reading a count, a list
 * of hit points or the presses clears what was read for that button.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/headless/headless_system.h"

namespace vexel::platform {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = headless::InstallHeadless();
    EnablePolledInput();
  }
  std::shared_ptr<headless::HeadlessSystem> system;
};

TEST_F(InputTest, KeyHitsCountUntilReadThenClear) {
  system->TapKey(kKeyP);
  system->TapKey(kKeyP);
  system->PressKey(kKeyM);
  EXPECT_EQ(KeyHit(kKeyP), 2);
  // Reading clears the count, so a second read gives 0.
  EXPECT_EQ(KeyHit(kKeyP), 0);
  EXPECT_TRUE(KeyDown(kKeyM));
  system->ReleaseKey(kKeyM);
  EXPECT_FALSE(KeyDown(kKeyM));
  // The hit was counted at the press, and the release leaves it in place.
  EXPECT_EQ(KeyHit(kKeyM), 1);
}

TEST_F(InputTest, RepeatsDoNotCountAsHits) {
  system->PressKey(kKeyEscape);
  // The second call marks a repeat, which leaves the hit count at 1.
  system->PressKey(kKeyEscape, true);
  EXPECT_EQ(KeyHit(kKeyEscape), 1);
}

TEST_F(InputTest, TheTypedQueueCarriesTextAndControlKeys) {
  system->TypeText("Ab");
  system->TapKey(kKeyBackspace);
  system->TypeText("\xC3\xA9\xE2\x82\xAC");  // e-acute is Latin-1, the euro sign is not
  system->TapKey(kKeyEnter);
  EXPECT_EQ(GetChar(), 'A');
  EXPECT_EQ(GetChar(), 'b');
  // Backspace joins the typed characters as 8.
  EXPECT_EQ(GetChar(), 8);
  // é arrives as 0xE9. The euro sign, outside Latin-1, gives nothing, so Enter (13) comes next.
  EXPECT_EQ(GetChar(), 0xE9);
  EXPECT_EQ(GetChar(), 13);
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, FlushKeysForgetsHitsAndTyping) {
  system->TapKey(kKeyA);
  system->TypeText("x");
  FlushKeys();
  EXPECT_EQ(KeyHit(kKeyA), 0);
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  system->MoveMouseTo(300, 200);
  system->ClickButton(1);
  system->PressButton(2);
  EXPECT_EQ(MouseX(), 300);
  EXPECT_EQ(MouseY(), 200);
  EXPECT_EQ(MouseHit(1), 1);
  EXPECT_EQ(MouseHit(1), 0);
  // A click is a press and a release, so button 1 is not down. Button 2 was only pressed.
  EXPECT_FALSE(MouseDown(1));
  EXPECT_TRUE(MouseDown(2));
  FlushMouse();
  // FlushMouse clears both the hit count and the held state.
  EXPECT_EQ(MouseHit(2), 0);
  EXPECT_FALSE(MouseDown(2));
}

// Where each hit was made, though the pointer went on in the meantime.
TEST_F(InputTest, EveryHitKeepsWhereThePointerWasWhenItCame) {
  const auto points = [] {
    std::vector<std::pair<int, int>> seen;
    for (const MousePoint& p : MouseHitPoints(1)) seen.emplace_back(p.x, p.y);
    return seen;
  };
  system->MoveMouseTo(10, 20);
  system->ClickButton(1);
  system->MoveMouseTo(30, 40);
  system->ClickButton(1);
  system->ClickButton(2);
  system->MoveMouseTo(50, 60);
  // Each hit keeps the pointer where it was at that moment: 10,20 and 30,40, not the later 50,60.
  // Button 2's click is kept apart.
  EXPECT_EQ(points(), (std::vector<std::pair<int, int>>{{10, 20}, {30, 40}}));
  EXPECT_EQ(MouseX(), 50);
  EXPECT_EQ(MouseHit(1), 0) << "read with the points";
  EXPECT_TRUE(points().empty());
  EXPECT_EQ(MouseHit(2), 1);
  EXPECT_TRUE(MouseHitPoints(2).empty()) << "read with the count";

  // A button nobody reads keeps only its latest points.
  for (int i = 0; i < kMouseHitPointLimit + 4; ++i) {
    system->MoveMouseTo(i, 0);
    system->ClickButton(1);
  }
  const auto kept = points();
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kMouseHitPointLimit));
  EXPECT_EQ(kept.front().first, 4);
  // With four clicks past kMouseHitPointLimit unread, the first four drop out, leaving x from 4 to
  // the limit plus 3.
  EXPECT_EQ(kept.back().first, kMouseHitPointLimit + 3);

  system->ClickButton(1);
  FlushMouse();
  // FlushMouse drops the hit points as well.
  EXPECT_TRUE(points().empty());
}

TEST_F(InputTest, MovingTheMouseReadsBackAtOnce) {
  // MoveMouse is reflected in MouseX and MouseY at once and reaches the system as exactly one
  // move.
  MoveMouse(1023, 767);
  EXPECT_EQ(MouseX(), 1023);
  EXPECT_EQ(MouseY(), 767);
  ASSERT_EQ(system->MouseMoves().size(), 1u);
  HideMouse();
  EXPECT_FALSE(system->MouseVisible());
  ShowMouse();
  EXPECT_TRUE(system->MouseVisible());
}

TEST_F(InputTest, FocusAndTerminate) {
  EXPECT_FALSE(AppSuspended());
  system->SetFocus(false);
  EXPECT_TRUE(AppSuspended());
  system->SetFocus(true);
  EXPECT_FALSE(AppSuspended());
  system->RequestTerminate();
  EXPECT_TRUE(AppTerminate());
  // Terminate reads true once, then false.
  EXPECT_FALSE(AppTerminate());
}

TEST_F(InputTest, InputBeforeThePolledInputHookIsNotSeen) {
  auto fresh = headless::InstallHeadless();
  fresh->TapKey(kKeyP);
  EXPECT_EQ(KeyHit(kKeyP), 0);
  EnablePolledInput();
  // A second EnablePolledInput does not double the count: one tap still reads as 1.
  EnablePolledInput();
  fresh->TapKey(kKeyP);
  EXPECT_EQ(KeyHit(kKeyP), 1);
}

// Keys and clicks come back in the order they were made, however many
// of each wait; another button's hits and a character read on its own stay
// out of it.
TEST_F(InputTest, PressesComeInTheOrderTheyWereMadeKeysAndClicksAlike) {
  const auto presses = [] {
    std::vector<std::pair<int, int>> seen;  // a character, or 0 and the hit's x
    // A press with typed 0 is a mouse hit, so its x is recorded; a character records 0 instead.
    for (const Press& p : TakePresses(1)) seen.emplace_back(p.typed, p.typed != 0 ? 0 : p.point.x);
    return seen;
  };
  system->MoveMouseTo(10, 20);
  system->ClickButton(1);
  system->TypeText("ab");
  system->MoveMouseTo(30, 40);
  system->ClickButton(2);
  system->ClickButton(1);
  system->TapKey(kKeyBackspace);
  system->MoveMouseTo(50, 60);
  system->ClickButton(1);
  system->ClickButton(1);
  system->TypeText("c");
  EXPECT_EQ(presses(),
            (std::vector<std::pair<int, int>>{{0, 10}, {'a', 0}, {'b', 0}, {0, 30}, {8, 0}, {0, 50}, {0, 50}, {'c', 0}}));
  EXPECT_TRUE(presses().empty());
  EXPECT_EQ(MouseHit(1), 0) << "read with the presses";
  EXPECT_EQ(MouseHit(2), 1);

  system->TypeText("de");
  EXPECT_EQ(GetChar(), 'd');
  system->ClickButton(1);
  // The 'd' read by GetChar is gone from the presses, while 'e' and the later click remain.
  EXPECT_EQ(presses(), (std::vector<std::pair<int, int>>{{'e', 0}, {0, 50}}));
  system->TypeText("f");
  system->ClickButton(1);
  FlushKeys();
  // FlushKeys drops the typed 'f' but keeps the mouse click.
  EXPECT_EQ(presses(), (std::vector<std::pair<int, int>>{{0, 50}}));
}

}  // namespace
}  // namespace vexel::platform
