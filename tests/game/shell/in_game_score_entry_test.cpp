// The score entry: the name spelled by keys, the local save into a real
// "Tavik!.db", the online save against the HTTPS test peer, and the escape
// menu opened over a save in progress.
#include "game/shell/in_game_score_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/layer.h"
#include "engine/platform/text.h"
#include "game/shell/text_table.h"
#include "online/score_service.h"
#include "tests/game/shell/in_game_scene.h"
#include "tests/online/loopback_score_service.h"
#include "tests/platform/read_only_file.h"
#include "tests/support/https_test_peer.h"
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
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    player->Score->AddScore(1234);
    LocalScoreTable = std::make_shared<TScoreTable>();
    TScoreTable::LoadHighScores(*LocalScoreTable);
    SaveResult = 0;
  }
  ~ScoreEntryTest() override {
    LocalScoreTable = nullptr;
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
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

}  // namespace
}  // namespace tavik::testing
