// A whole game in a build without a score host, from the start-up on in a
// child process: the player's settings still ask for the online table, the
// creature shoots at the bubbles until their touches have used up its
// energy, and the score entry saves the score to the local table's file,
// which the test reads back with the sqlite3 command-line client. The
// HTTPS test peer stands by and is asked nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/launcher/gui_tabber.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/main_cycle.h"
#include "game/shell/main_menu.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "tests/game/shell/headless_game.h"
#include "tests/game/shell/sqlite_client.h"
#include "tests/support/https_test_peer.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

using vexel::testing::TempFolder;

constexpr const char* kPlayedScoreFile = "played-score.txt";

int PlayerScore() { return TPlayer::PlayerList().First()->Score->Value(); }

bool EntryShown() { return ActiveScoreEntry && ActiveScoreEntry->TemporalSprites; }

// The creature turns to the oldest bubble and fires with the button held,
// from the start of play until the game ends.
void HuntBubbles(HeadlessGame& game, bool& firing) {
  if (!firing && GameState.empty() && HeadlessGame::InGame()) {
    firing = true;
    game.System().PressButton(1);
  }
  if (!firing) return;
  if (!HeadlessGame::InGame() || GameState.rfind("END", 0) == 0 || GameState == "SAVE SCORE AND NAME") {
    firing = false;
    game.System().ReleaseButton(1);
    return;
  }
  const auto enemies = TEnemy::EnemyList().Snapshot();
  if (!enemies.empty() && enemies.front()->Sprite) {
    game.System().MoveMouseTo(static_cast<int>(enemies.front()->Sprite->_X),
                              static_cast<int>(enemies.front()->Sprite->_Y));
  }
}

TEST(LocalScoreGameTest, WithoutAScoreHostTheEndedGamesScoreGoesIntoTheLocalTable) {
  GTEST_FLAG_SET(death_test_style, "fast");
  HeadlessGame::WaitForEarlierWorkers();
  TempFolder folder;
  const test::TestCertificate certificate = test::MakeTestCertificate();
  test::HttpsTestPeer peer(
      certificate, [](const test::PeerRequest&) { return test::Reply(200, "key=0123456789abcdef&id=7"); }, 16,
      120000);
  folder.WriteText("cert.pem", certificate.ca_pem);
  folder.WriteText(vexel::testing::kHomeSettingsFile, "HIGHSCORE = ONLINE\r\n");
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        game.afterLoading = [&] {
          if (LauncherMenu->Tabber("MAINMENU")->Button("LOCAL HIGHSCORE")) {
            HeadlessGame::Say("the launcher offers the local table");
          }
          game.Toolkit().Click(LauncherMenu->Window, 158, 169);
        };
        int lastClick = 0;
        bool started = false;
        bool played = false;
        bool firing = false;
        int shownAt = 0;
        int score = 0;
        int typed = 0;
        bool entered = false;
        game.script = [&] {
          const int now = HeadlessGame::Now();
          if (now > 1'000'000 + 600'000) std::_Exit(1);
          if (!started && !ActiveMainMenu) {
            game.SkipIntro(lastClick);
          } else if (!started) {
            started = game.ClickField("START");
          } else if (shownAt == 0 && EntryShown()) {
            shownAt = now;
            score = PlayerScore();
            HeadlessGame::Say("the entry shows the score");
          } else if (shownAt == 0 && played && ActiveMainMenu) {
            HeadlessGame::Say("the game ended without an entry");
            std::_Exit(2);
          } else if (shownAt == 0) {
            played = played || HeadlessGame::InGame();
            HuntBubbles(game, firing);
          } else if (typed == 0 && now > shownAt + 1500) {
            // The letters fade in for a second and a half.
            game.System().TypeText("\b\b\b\b\banna");
            typed = now;
          } else if (typed > 0 && UserName != "ANNA") {
            typed = now;
          } else if (typed > 0 && now > typed + 1000 && !entered) {
            // The last letter's click has settled.
            vexel::testing::SaveScreenshot("30-local-score-entry.png");
            game.System().TypeText("\r");
            entered = true;
          } else if (ActiveMainMenu) {
            const auto best = LocalScoreTable->List();
            if (OnlineMode == 0 && SaveResult == 1 && !best.empty() && best[0]->Name() == "ANNA" &&
                best[0]->Score() == score && score > 0) {
              HeadlessGame::Say("saved and listed");
            }
            std::ofstream(kPlayedScoreFile) << score;
            std::_Exit(42);
          }
        };
        HeadlessGame::RunStartUpWithScoreHost("");
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42),
      "^the launcher offers the local table\nthe entry shows the score\nsaved and listed\n$");
  const auto played = vexel::testing::ReadFileBytes(folder / kPlayedScoreFile);
  const std::string score(played.begin(), played.end());
  EXPECT_EQ(SqliteClient(folder / vexel::testing::kHomeScoreFile, "SELECT id, name, score FROM scores"),
            "1|anna|" + score + "\n");
  EXPECT_TRUE(peer.Requests().empty()) << "no handshake at START, no report at the end";
}

}  // namespace
}  // namespace tavik::testing
