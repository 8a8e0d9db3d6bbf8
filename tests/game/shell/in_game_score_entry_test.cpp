// The score entry: the name spelled by keys, the local save into a real
// "Tavik!.db", the online save against the HTTPS test peer, and the escape
// menu opened over a save in progress.
#include "game/shell/in_game_score_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/frame_shown.h"
#include "engine/scene/layer.h"
#include "engine/platform/text.h"
#include "game/shell/text_table.h"
#include "online/score_service.h"
#include "tests/game/shell/in_game_scene.h"
#include "tests/online/loopback_score_service.h"
#include "tests/engine/platform/data/read_only_file.h"
#include "tests/support/https_test_peer.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

TEST(CenterTextTest, PadsToTwentyColumnsWithTheOddSpaceOnTheRight) {
  struct Case {
    std::string text, centred;
  } cases[] = {{"TAVIK", std::string(7, ' ') + "TAVIK" + std::string(8, ' ')},
               {"", std::string(20, ' ')},
               {"AB", std::string(9, ' ') + "AB" + std::string(9, ' ')},
               {std::string(20, 'X'), std::string(20, 'X')},
               {std::string(21, 'X'), std::string(21, 'X')}};
  for (const Case& c : cases) EXPECT_EQ(InGameScoreEntry::CenterText(c.text), c.centred) << c.text;
}

// The entry of a pass over a game whose player scored 1234, in a folder of
// its own where the local table's file lives.
class ScoreEntryTest : public InGameScene {
 protected:
  ScoreEntryTest() {
    entry = std::make_shared<InGameScoreEntry>();
    entry->Initialize();
    ActiveScoreEntry = entry;
    std::filesystem::current_path(folder.Path());
    player->Score->AddScore(1234);
    LocalScoreTable = std::make_shared<TScoreTable>();
    TScoreTable::LoadHighScores(*LocalScoreTable);
    SaveResult = 0;
  }
  ~ScoreEntryTest() override {
    LocalScoreTable = nullptr;
  }

  // The rows of the local file, as "name:score", best first.
  static std::vector<std::string> Rows() {
    TScoreTable table;
    TScoreTable::LoadHighScores(table);
    std::vector<std::string> rows;
    for (const auto& e : table.List()) rows.push_back(e->Name() + ":" + std::to_string(e->Score()));
    return rows;
  }

  static std::filesystem::path DatabasePath() {
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::filesystem::current_path())) {
      if (file.path().filename() == kLocalScoreFile) return file.path();
    }
    return {};
  }

  // The text the entry put on screen last ("SAVING SCORE..." once OK was
  // taken, then the failure answer); "" before.
  std::string LastText() const {
    if (!entry->TemporalSprites || entry->TemporalSprites->empty()) return "";
    const auto text = std::dynamic_pointer_cast<vexel::TText>(entry->TemporalSprites->back());
    return text ? text->Text : "";
  }

  // Whether the answer of a successful save shows on layer 6.
  static bool SavedAnswerShown() {
    for (const auto& entity : vexel::GetLayer(6)->_EntityList.Snapshot()) {
      const auto text = std::dynamic_pointer_cast<vexel::TText>(entity);
      if (text && text->Text == GetText("SCORE SAVED")) return true;
    }
    return false;
  }

  // Watches one flip: when the texts change.
  void Watch() {
    const std::string last = LastText();
    if (!last.empty() && (texts.empty() || texts.back() != last)) {
      texts.push_back(last);
      if (last == GetText("SAVING SCORE...")) {
        savingAt = Now();
        savingName = UserName;
      }
      if (last == GetText("SCORE NOT SAVED")) answerAt = Now();
    }
    if (answerAt == 0 && SavedAnswerShown()) answerAt = Now();
  }

  vexel::testing::TempFolder folder;
  // The player's folders, for as long as the test lasts; the program's own
  // come back after it.
  vexel::testing::ScopedVariable dataHome{"XDG_DATA_HOME", folder.Path().c_str()};
  vexel::testing::ScopedVariable configHome{"XDG_CONFIG_HOME", folder.Path().c_str()};
  std::shared_ptr<InGameScoreEntry> entry;
  std::vector<std::string> texts;
  int savingAt = 0;
  int answerAt = 0;
  std::string savingName;
};

TEST_F(ScoreEntryTest, TypedKeysSpellTheNameAndOkSavesItLocally) {
  int enterAt = 0;
  script = [&](int flip) {
    // A digit, a space and the sixth Backspace change nothing; OK with AB
    // stays open.
    if (flip == 2) driver.System().TypeText("\b\b\b\b\b\b1 ab\rc");
    if (flip > 2 && UserName == "ABC" && entry->CommandName.empty() && enterAt == 0) {
      driver.System().TypeText("\r");
      enterAt = Now();
    }
    Watch();
  };
  EXPECT_EQ(RunMenu(*entry), 1);
  EXPECT_EQ(UserName, "ABC");
  ASSERT_GT(enterAt, 0);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], GetText("SAVING SCORE..."));
  EXPECT_EQ(savingName, "ABC");
  // The key is read in the flip it was typed or the next, and its action
  // runs 100 ms later; the text shows in the flip after.
  EXPECT_GE(savingAt - enterAt, 100);
  EXPECT_LE(savingAt - enterAt, 132);
  EXPECT_GE(answerAt - savingAt, 1000);
  EXPECT_LT(answerAt - savingAt, 1016);
  EXPECT_EQ(SaveResult, 1);
  EXPECT_GE(Now() - answerAt, 4000);
  EXPECT_LT(Now() - answerAt, 4016);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"abc:1234"}));
  EXPECT_EQ(Plays(entry->VoiceSound), 1);
}

// What the player does at a moment of the entry's clock: text typed, or a
// click on a letter field (the mouse is moved there a frame earlier).
struct Press {
  int at;
  std::string typed;
  char clicked = 0;
};

struct TypingCase {
  const char* what;
  std::string name;
  std::vector<Press> presses;
  std::string spelled;
};

// Ten characters at the spacings a quick typist reaches, all at once, and
// clicks made while an earlier key's action is still pending: every one
// acts, in the order made.
TEST_F(ScoreEntryTest, EveryKeyTypedAndFieldClickedActsInOrder) {
  std::vector<Press> spaced;
  for (int i = 0; i < 10; ++i) spaced.push_back({100 + 10 * i, std::string(1, static_cast<char>('a' + i))});
  std::vector<Press> backspaces;
  for (int i = 0; i < 5; ++i) backspaces.push_back({100 + 12 * i, "\b"});
  const TypingCase cases[] = {
      {"ten in one frame", "", {{100, "abcdefghij"}}, "ABCDEFGHIJ"},
      {"ten 10 ms apart", "", spaced, "ABCDEFGHIJ"},
      {"five backspaces 12 ms apart", "TAVIKXYZ", backspaces, "TAV"},
      {"clicks between keys", "", {{100, "a"}, {110, "", 'B'}, {130, "c"}, {150, "", 'D'}, {160, "e"}},
       "ABCDE"},
      {"two clicks 20 ms apart", "", {{100, "", 'K'}, {120, "", 'L'}}, "KL"},
  };
  for (const TypingCase& c : cases) {
    UserName = c.name;
    std::size_t next = 0;
    std::size_t movedFor = c.presses.size();
    int quiet = 0;
    const int start = Now();
    script = [&](int) {
      const int t = Now() - start;
      bool pressed = false;
      while (next < c.presses.size() && c.presses[next].at <= t) {
        const Press& press = c.presses[next];
        if (press.clicked != 0) {
          // A click waits for its frame with the mouse already on its field.
          if (movedFor != next || pressed) break;
          driver.System().ClickButton(1);
        } else {
          driver.System().TypeText(press.typed);
        }
        pressed = true;
        ++next;
      }
      // The mouse goes to the next click's field a frame before the click.
      if (!pressed && next < c.presses.size() && c.presses[next].clicked != 0 && movedFor != next) {
        const int i = c.presses[next].clicked - 'A';
        driver.System().MoveMouseTo(292 + (i % 9) * 55, (i / 9) * 55 + 500);
        movedFor = next;
      }
      quiet = entry->CommandName.empty() && next == c.presses.size() ? quiet + 1 : 0;
      if (quiet > 30 || t > 10000) {
        entry->SetCommand("CLICKING", 0);
        entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
      }
    };
    EXPECT_EQ(RunMenu(*entry), 1) << c.what;
    EXPECT_EQ(UserName, c.spelled) << c.what;
  }
}

// A player's pointer jumps to each of ten letters in turn and clicks some
// time after each jump; the next jump comes while the step that click
// started is pending, or after it. However long the frames, and so however
// many jumps and clicks one frame takes in at once, in their order, every
// click enters the letter it was made on, and none is lost.
TEST_F(ScoreEntryTest, EveryClickEntersTheLetterUnderThePointerWhenItWasMade) {
  struct Case {
    int frame;          // ms
    int clickAfter;     // ms from a jump to its click
    int nextJumpAfter;  // ms from a click to the next jump; 100 is within its 300 ms step
  };
  std::vector<Case> cases;
  for (int frame : {16, 150, 400}) {
    for (int clickAfter : {150, 400}) {
      for (int nextJumpAfter : {100, 400}) cases.push_back({frame, clickAfter, nextJumpAfter});
    }
  }
  const std::string letters = "ABCDEFGHIJ";
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.frame) + " ms frames, click " + std::to_string(c.clickAfter) +
                             " ms after the jump, next jump " + std::to_string(c.nextJumpAfter) +
                             " ms after the click";
    // The player's doings, each at its time from the start: a jump to the
    // letter's field (clicked false) or a click where the pointer is.
    struct Doing {
      int at;
      bool clicked;
      int x, y;
    };
    std::vector<Doing> doings;
    int at = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const int x = 292 + static_cast<int>(i % 9) * 55;
      const int y = static_cast<int>(i / 9) * 55 + 500;
      doings.push_back({at, false, x, y});
      at += c.clickAfter;
      doings.push_back({at, true, x, y});
      at += c.nextJumpAfter;
    }
    UserName = "";
    std::size_t next = 0;
    std::int64_t quietSince = -1;
    std::string swollen;
    const std::int64_t start = driver.System().Ticks();
    script = [&](int) {
      // Every flip already moved the clock 16 ms.
      driver.System().Advance(c.frame - 16);
      const std::int64_t t = driver.System().Ticks() - start;
      // All that happened during the frame reaches the next one at once.
      for (; next < doings.size() && doings[next].at <= t; ++next) {
        if (doings[next].clicked) {
          driver.System().ClickButton(1);
        } else {
          driver.System().MoveMouseTo(doings[next].x, doings[next].y);
        }
      }
      const bool idle = entry->CommandName.empty() && entry->HeldPresses.empty() && next == doings.size();
      if (!idle) quietSince = -1;
      if (idle && quietSince < 0) quietSince = t;
      // A second on, every letter the cursor left has eased back from its
      // click, though the cursor may never have reached it; the pointer
      // still rests on the last.
      if ((idle && t > quietSince + 1000) || t > 30000) {
        for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
          if (std::abs(entry->Chars[i]->Text->_ScaleX - entry->Chars[i]->DefaultScaleX) > 0.01f) swollen += letters[i];
        }
        entry->SetCommand("CLICKING", 0);
        entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
      }
    };
    EXPECT_EQ(RunMenu(*entry), 1) << what;
    EXPECT_EQ(UserName, letters) << what;
    EXPECT_EQ(swollen, "") << what;
  }
}

// Where the letter field (A to Z, or '<') and OK are.
std::pair<int, int> FieldPoint(char field) {
  if (field == '\r') return {512, 718};
  const int i = field == '<' ? 26 : field - 'A';
  return {292 + (i % 9) * 55, (i / 9) * 55 + 500};
}

// A player who clicks some letters and types the others in turn, at full
// speed, and clicks OK at once after the last: however long the frames,
// and so however many keys and clicks one frame takes in, the name is
// saved exactly as pressed.
TEST_F(ScoreEntryTest, TypedAndClickedLettersInOneFrameSaveTheNameAsPressed) {
  struct Case {
    int frame;    // ms
    int spacing;  // ms between presses; 0 puts them all in one frame
    bool clickedFirst;
  };
  std::vector<Case> cases;
  for (int frame : {16, 150, 400}) {
    for (int spacing : {0, 30}) {
      for (bool clickedFirst : {true, false}) cases.push_back({frame, spacing, clickedFirst});
    }
  }
  const std::string letters = "ABCDEFGHIJ";
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.frame) + " ms frames, presses " + std::to_string(c.spacing) +
                             " ms apart, " + (c.clickedFirst ? "clicked" : "typed") + " first";
    // Each press at its time: a letter or OK ('\r') clicked, or a letter typed.
    struct Doing {
      int at;
      char field;
      bool clicked;
    };
    std::vector<Doing> doings;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      doings.push_back({100 + static_cast<int>(i) * c.spacing, letters[i], (i % 2 == 0) == c.clickedFirst});
    }
    // OK in the same frame as the last letter.
    doings.push_back({doings.back().at, '\r', true});

    UserName = "";
    player->Score->AddScore(1);
    const int score = player->Score->Value();
    texts.clear();
    savingName.clear();
    std::size_t next = 0;
    const std::int64_t start = driver.System().Ticks();
    script = [&](int) {
      driver.System().Advance(c.frame - 16);
      const std::int64_t t = driver.System().Ticks() - start;
      // All that happened during the frame reaches the next one at once.
      for (; next < doings.size() && doings[next].at <= t; ++next) {
        const Doing& d = doings[next];
        if (d.clicked) {
          const auto [x, y] = FieldPoint(d.field);
          driver.System().MoveMouseTo(x, y);
          driver.System().ClickButton(1);
        } else {
          driver.System().TypeText(std::string(1, static_cast<char>(d.field - 'A' + 'a')));
        }
      }
      Watch();
      if (t > 30000) {
        entry->SetCommand("CLICKING", 0);
        entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
      }
    };
    EXPECT_EQ(RunMenu(*entry), 1) << what;
    EXPECT_EQ(savingName, letters) << what;
    const std::vector<std::string> rows = Rows();
    ASSERT_FALSE(rows.empty()) << what;
    EXPECT_EQ(rows.front(), "abcdefghij:" + std::to_string(score)) << what;
  }
}

// A held key repeats about 25 times a second, and a script or a stuck key
// sends more: presses that cannot change the name (Backspace on an empty
// one, a letter on a full one) take no step, sound or effect, and the key
// pressed after them shows within a moment of the name's last change.
TEST_F(ScoreEntryTest, PressesThatCannotChangeTheNameHoldNothingBack) {
  struct Case {
    const char* what;
    std::string name;
    char flood;
    std::string after;
    std::string shown;
    int changes;  // presses of the flood that change the name
  } cases[] = {
      {"300 Backspaces on ten letters, then a letter", "QRSTUVWXYZ", '\b', "a", "A", 10},
      {"300 letters on a full name, then a Backspace", std::string(15, 'Q'), 'z', "\b", std::string(14, 'Q'), 0},
  };
  for (const Case& c : cases) {
    UserName = c.name;
    audio->ClearRecords();
    constexpr int kFlood = 300;
    constexpr int kFloodTime = 1100;  // ms
    int sent = 0;
    bool afterSent = false;
    // When the name stopped changing, and when the last key showed.
    int stillAt = c.changes == 0 ? Now() : 0;
    int shownAt = 0;
    const std::int64_t start = driver.System().Ticks();
    script = [&](int) {
      const std::int64_t t = driver.System().Ticks() - start;
      for (; sent < kFlood && sent * kFloodTime / kFlood <= t; ++sent) {
        driver.System().TypeText(std::string(1, c.flood));
      }
      if (sent == kFlood && !afterSent && t >= kFloodTime) {
        driver.System().TypeText(c.after);
        afterSent = true;
      }
      if (stillAt == 0 && UserName.empty()) stillAt = Now();
      if (shownAt == 0 && stillAt != 0 && afterSent && entry->PlayerName->Text == InGameScoreEntry::CenterText(c.shown)) {
        shownAt = Now();
      }
      if ((shownAt != 0 && Now() - shownAt > 500) || t > 60000) {
        entry->SetCommand("CLICKING", 0);
        entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
      }
    };
    EXPECT_EQ(RunMenu(*entry), 1) << c.what;
    EXPECT_EQ(UserName, c.shown) << c.what;
    ASSERT_NE(stillAt, 0) << c.what;
    ASSERT_NE(shownAt, 0) << c.what;
    EXPECT_LE(shownAt - stillAt, 1500) << c.what;
    EXPECT_EQ(Plays(ButtonSound), c.changes + 1) << c.what;
  }
}

TEST_F(ScoreEntryTest, ANameTakesLettersUpToFifteenAndBackspaceAlways) {
  struct Case {
    std::string name;
    int field;  // into "ABCDEFGHIJKLMNOPQRSTUVWXYZ<"
    std::string edited;
  } cases[] = {{std::string(14, 'Q'), 0, std::string(14, 'Q') + "A"},
               {std::string(15, 'Q'), 0, std::string(15, 'Q')},
               // A longer stored name takes no letter either, but shrinks.
               {std::string(16, 'Q'), 1, std::string(16, 'Q')},
               {std::string(16, 'Q'), 26, std::string(15, 'Q')},
               {"", 26, ""},
               {"AB", 2, "ABC"}};
  entry->Open(0);
  for (const Case& c : cases) {
    UserName = c.name;
    entry->FieldClicked = entry->Chars[c.field];
    EXPECT_EQ(InGameScoreEntry::SelectChar(*entry), 0);
    EXPECT_EQ(UserName, c.edited) << c.name << " + " << c.field;
    if (c.edited != c.name) {
      EXPECT_EQ(entry->PlayerName->Text, InGameScoreEntry::CenterText(c.edited));
    }
  }
  entry->Closed();
}

TEST_F(ScoreEntryTest, AReadOnlyFileAnswersNotSavedEvenAfterASuccess) {
  script = [&](int flip) {
    if (flip == 2) driver.System().TypeText("\r");
    Watch();
  };
  ASSERT_EQ(RunMenu(*entry), 1);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"tavik:1234"}));
  ASSERT_EQ(SaveResult, 1);

  vexel::testing::ReadOnlyFile readOnly(DatabasePath());
  if (!readOnly.Made()) GTEST_SKIP() << "cannot make a read-only file here";
  texts.clear();
  answerAt = 0;
  EXPECT_EQ(RunMenu(*entry), 1);
  EXPECT_EQ(SaveResult, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{GetText("SAVING SCORE..."), GetText("SCORE NOT SAVED")}));
  EXPECT_EQ(GetText("SCORE NOT SAVED"), "SORRY, THE SCORE COULD NOT BE RECORDED.");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"tavik:1234"}));
}

TEST_F(ScoreEntryTest, EscapeDuringTheSaveDelaysItOrLeavesTheGame) {
  struct Case {
    const char* choice;
    int x;
  } cases[] = {{"NO", 612}, {"YES", 412}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // The last answer outlives its entry by a second.
    driver.Frames(70);
    PlayOneLevel();
    GameState.clear();
    texts.clear();
    savingAt = answerAt = 0;
    int pendingBefore = 0;
    int pendingAfter = 0;
    int menuFlips = 0;
    bool escaped = false;
    script = [&](int flip) {
      if (flip == 2) driver.System().TypeText("\r");
      Watch();
      if (savingAt != 0 && !escaped && Now() - savingAt >= 200) {
        escaped = true;
        pendingBefore = entry->CommandTimer;
        driver.System().TapKey(27);
      }
      if (escape->TemporalSprites) {
        if (++menuFlips == 20) ClickAt(c.x, 416);
      } else if (menuFlips > 0 && pendingAfter == 0) {
        pendingAfter = entry->CommandTimer;
      }
    };
    const int result = RunMenu(*entry);
    ASSERT_GT(menuFlips, 20);
    if (std::string(c.choice) == "NO") {
      EXPECT_EQ(result, 1);
      EXPECT_NEAR(pendingAfter - pendingBefore, menuFlips * 16, 32);
      EXPECT_GE(answerAt, pendingAfter);
      EXPECT_LT(answerAt, pendingAfter + 16);
      EXPECT_EQ(Rows(), (std::vector<std::string>{"tavik:1234"}));
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(answerAt, 0);
      EXPECT_EQ(GameState, "ESCAPE GAME");
      // Still only the row of the first case.
      EXPECT_EQ(Rows(), (std::vector<std::string>{"tavik:1234"}));
      EXPECT_EQ(TGameWorld::Update(), 2);
    }
  }
}

// Over a game in a window the pointer is held in it; the escape menu that
// Escape opens over the entry lets go of it, as the one in play does, and
// the entry takes it back once NO closes the menu. Full screen never grabs.
TEST_F(ScoreEntryTest, EscapeInAWindowLetsGoOfThePointerUntilTheMenuCloses) {
  struct Case {
    int windowed;
    bool grabbedInMenu;
    bool grabbedAfter;
  } cases[] = {{1, false, true}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowed);
    vexel::WindowedMode = c.windowed;
    PlayOneLevel();
    GameState.clear();
    AddClampHook();
    int menus = 0;
    int menuFlips = 0;
    int closedAt = 0;
    bool wasOpen = false;
    std::vector<bool> grabbedInMenu;
    std::vector<bool> grabbedAfter;
    script = [&](int flip) {
      const bool open = escape->TemporalSprites != nullptr;
      if (open) {
        if (!wasOpen) {
          ++menus;
          menuFlips = 0;
        }
        if (++menuFlips == 2) grabbedInMenu.push_back(driver.System().MouseGrabbed());
        // NO the first time, then YES, which ends the entry.
        if (menuFlips == 20) ClickAt(menus == 1 ? 612 : 412, 416);
      } else if (wasOpen) {
        closedAt = flip;
      } else if (menus == 1 && flip == closedAt + 5) {
        grabbedAfter.push_back(driver.System().MouseGrabbed());
        driver.System().TapKey(27);
      } else if (flip == 2) {
        driver.System().TapKey(27);
      }
      wasOpen = open;
    };
    EXPECT_EQ(RunMenu(*entry), -1);
    RemoveClampHook();
    ASSERT_EQ(menus, 2);
    EXPECT_EQ(grabbedInMenu, (std::vector<bool>{c.grabbedInMenu, c.grabbedInMenu}));
    ASSERT_FALSE(grabbedAfter.empty());
    EXPECT_EQ(grabbedAfter[0], c.grabbedAfter);
    EXPECT_FALSE(driver.System().MouseGrabbed());
  }
}

// The online table in use, against the score service's stand-in on the
// loopback; each save's worker runs in real time.
class OnlineEntryTest : public ScoreEntryTest {
 protected:
  OnlineEntryTest() { OnlineMode = 1; }
  ~OnlineEntryTest() override { OnlineMode = 0; }

  // Saves are told apart by the name they carry, not by when they arrive:
  // the save of `held` waits until `releaseHeld` and is then answered by
  // the service; every other save is refused while `refuse` is set. The
  // peer serves one request at a time, so whatever comes while the held
  // one waits is answered after it.
  std::optional<test::PeerReply> Answer(const test::PeerRequest& request) {
    auto fields = test::FormFields(request.body);
    if (fields["function"] != "saveHighscore") return std::nullopt;
    if (saveAnswerAfterMs != kAnswerAtOnce) {
      if (saveAnswerAfterMs < 0) {
        test::PeerReply silence;
        silence.answer = false;
        return silence;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(saveAnswerAfterMs.load()));
      ++lateAnswers;
      return test::Reply(200, "ok");
    }
    if (!held.empty() && fields["name"] == held) {
      heldArrived = true;
      for (int i = 0; i < 1000 && !releaseHeld; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return std::nullopt;
    }
    if (refuse) return test::Reply(200, "no");
    return std::nullopt;
  }

  // Set before the first save starts.
  std::string held;
  std::atomic<bool> heldArrived{false};
  std::atomic<bool> releaseHeld{false};
  std::atomic<bool> refuse{false};
  // How the service answers a save: at once, never (below 0), or "ok"
  // after that many ms.
  static constexpr int kAnswerAtOnce = -2;
  std::atomic<int> saveAnswerAfterMs{kAnswerAtOnce};
  std::atomic<int> lateAnswers{0};
  online::LoopbackScoreService loopback{[this](const test::PeerRequest& r) { return Answer(r); }};
  online::FakeScoreService& service = loopback.service;
};

TEST_F(OnlineEntryTest, TheWorkersAnswerDecidesTheMessage) {
  ASSERT_TRUE(online::ScoreHandshake());
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    refuse = refused;
    texts.clear();
    answerAt = 0;
    script = [&](int flip) {
      if (flip == 2) driver.System().TypeText("\r");
      Watch();
    };
    EXPECT_EQ(RunMenu(*entry), 1);
    EXPECT_EQ(SaveResult, refused ? 0 : 1);
    EXPECT_NE(answerAt, 0);
    EXPECT_EQ(texts.back() == GetText("SCORE NOT SAVED"), refused);
  }
  EXPECT_EQ(service.Saved(), (std::vector<std::string>{"tavik"}));
  // Nothing went into the local file.
  EXPECT_TRUE(Rows().empty());
}

TEST_F(OnlineEntryTest, ALateAnswerOfAnAbandonedSaveDoesNotCountForTheNext) {
  ASSERT_TRUE(online::ScoreHandshake());
  held = vexel::Lower(UserName);
  ASSERT_FALSE(held.empty());
  refuse = true;
  PlayOneLevel();
  int menuFlips = 0;
  bool escaped = false;
  script = [&](int flip) {
    if (flip == 2) driver.System().TypeText("\r");
    Watch();
    if (savingAt != 0 && !escaped && Now() - savingAt >= 200) {
      escaped = true;
      driver.System().TapKey(27);
    }
    if (escape->TemporalSprites && ++menuFlips == 10) ClickAt(412, 416);
  };
  ASSERT_EQ(RunMenu(*entry), -1);
  // However slow its worker was to start, the abandoned save is at the
  // service now, waiting for its answer.
  for (int i = 0; i < 1000 && !heldArrived; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(heldArrived);

  // The next entry saves another name; the abandoned save succeeds once
  // the next one is under way.
  GameState.clear();
  texts.clear();
  savingAt = answerAt = 0;
  UserName = "ANNA";
  script = [&](int flip) {
    if (flip == 2) driver.System().TypeText("\r");
    Watch();
    if (savingAt != 0) releaseHeld = true;
  };
  EXPECT_EQ(RunMenu(*entry), 1);
  EXPECT_EQ(savingName, "ANNA");
  EXPECT_EQ(SaveResult, 0);
  EXPECT_EQ(texts.back(), GetText("SCORE NOT SAVED"));
  EXPECT_EQ(service.Saved(), (std::vector<std::string>{held}));
}

// A service that takes the handshake and then keeps the save waiting: the
// screen stands still until the deadline the main thread's wait is given,
// the budget from the last frame shown, and no longer; the player is told
// the score was not saved, and an answer that comes later changes nothing.
class SlowServiceEntryTest : public OnlineEntryTest {
 protected:
  void ExpectTheWaitBounded() {
    // The client's own limits, as the game has them: three attempts would
    // take far longer than the budget.
    auto settings = online::GetScoreServiceSettings();
    settings.limits = vexel::platform::HttpsLimits{};
    online::SetScoreServiceSettings(settings);
    ASSERT_TRUE(online::ScoreHandshake());

    // The longest still, from the frame the screen stood on, as the
    // deadline counts it; the flip runs the script before it marks its own
    // frame as shown.
    std::chrono::milliseconds longestStill{};
    script = [&](int flip) {
      if (const auto shown = vexel::platform::LastFrameShown()) {
        longestStill = std::max(longestStill, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - *shown));
      }
      if (flip == 2) driver.System().TypeText("\r");
      Watch();
    };
    EXPECT_EQ(RunMenu(*entry), 1);
    EXPECT_GE(longestStill, std::chrono::milliseconds(settings.main_thread_deadline_ms - 100))
        << "the main thread waited for the save until its deadline";
    // Only to catch a wait that its deadline does not end: that one lasts
    // until the worker gives up, after three attempts of a connect limit
    // each at least, longer than this.
    EXPECT_LT(longestStill,
              std::chrono::milliseconds(settings.main_thread_deadline_ms + settings.limits.connect_timeout_ms));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), GetText("SCORE NOT SAVED"));
    EXPECT_EQ(SaveResult, 0);
  }
};

TEST_F(SlowServiceEntryTest, ASilentServiceFreezesTheScreenOnlyUntilTheDeadline) {
  saveAnswerAfterMs = -1;
  ExpectTheWaitBounded();
}

TEST_F(SlowServiceEntryTest, AnOkThatComesAfterTheBudgetCountsForNothing) {
  saveAnswerAfterMs = 6800;
  ExpectTheWaitBounded();
  for (int i = 0; i < 300 && lateAnswers == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(lateAnswers, 1);
  EXPECT_EQ(SaveResult, 0);
  EXPECT_EQ(texts.back(), GetText("SCORE NOT SAVED"));
}

}  // namespace
}  // namespace tavik::testing
