// The main cycle on the headless platform with the built pack, each run in
// a child process from the start-up on: launcher, intro, main menu, a game
// of world 1 and back; and how each place the player can leave from
// treats the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/scene/live_count.h"
#include "engine/platform/data/https_client.h"
#include "engine/platform/frame_shown.h"
#include "engine/audio/sound_data.h"
#include "engine/scene/thing.h"
#include "engine/scene/thing_fx.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/main_cycle.h"
#include "game/shell/main_menu.h"
#include "game/shell/settings.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "online/service_settings.h"
#include "tests/support/https_test_peer.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

using vexel::testing::TempFolder;

constexpr int kKeyEscape = 27;

bool BubblesInPlay() {
  const auto enemies = TEnemy::EnemyList().Snapshot();
  if (enemies.empty()) return false;
  for (const auto& enemy : enemies) {
    if (!enemy->Sprite || enemy->Sprite->_Layer.lock() != vexel::GetLayer(3)) return false;
  }
  return true;
}

class MainCycleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    HeadlessGame::WaitForEarlierWorkers();
  }
  TempFolder folder;
};

TEST_F(MainCycleRunTest, StartPlaysWorldOneAndEscapeBringsBackAFreshMainMenu) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        int phase = 0;
        int lastClick = 0;
        int playedFrom = 0;
        std::weak_ptr<MainMenu> firstMenu;
        std::weak_ptr<InGameEscape> firstEscape;
        game.script = [&] {
          if (HeadlessGame::Now() > 1'000'000 + 600'000) {
            HeadlessGame::Say("stuck in phase " + std::to_string(phase));
            std::_Exit(1);
          }
          if (phase == 0 && !ActiveMainMenu) {
            game.SkipIntro(lastClick);
          } else if (phase == 0) {
            firstMenu = ActiveMainMenu;
            firstEscape = ActiveEscapeMenu;
            if (game.ClickField("START")) phase = 1;
          } else if (phase == 1 && HeadlessGame::InGame() && GameState.empty() &&
                     TGameWorld::WorldNumber == 1 && TGameWorld::LevelNumber == 1 && BubblesInPlay()) {
            HeadlessGame::Say("world 1 level 1 in play");
            playedFrom = HeadlessGame::Now();
            phase = 2;
          } else if (phase == 2 && HeadlessGame::Now() > playedFrom + 3000) {
            vexel::testing::SaveScreenshot("16-world-1.png");
            game.System().TapKey(kKeyEscape);
            phase = 3;
          } else if (phase == 3 && ActiveMainMenu) {
            if (firstMenu.expired() && firstEscape.expired() && ActiveEscapeMenu &&
                ActiveScoreEntry) {
              HeadlessGame::Say("a fresh main menu");
            }
            std::_Exit(42);
          } else if (phase == 3) {
            game.LeaveThroughEscapeMenu();
          }
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "world 1 level 1 in play\na fresh main menu\n$");
}

TEST_F(MainCycleRunTest, ATerminateRequestWhileTheBarRunsIsIgnoredForGood) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        bool asked = false;
        game.whileLoading = [&] {
          if (!asked) game.System().RequestTerminate();
          asked = true;
        };
        int introFrames = 0;
        int lastClick = 0;
        game.script = [&] {
          if (!ActiveMainMenu) {
            ++introFrames;
            game.SkipIntro(lastClick);
            return;
          }
          if (asked && introFrames > 300) HeadlessGame::Say("the intro played");
          std::_Exit(42);
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "^the intro played\n$");
}

// Where the player leaves from, after the settings file was deleted.
struct ExitCase {
  const char* where;
  bool saved;
};

class MainCycleExitTest : public MainCycleRunTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MainCycleExitTest, EachWayOutWritesTheSettingsOrLeavesThemAlone) {
  const std::string where = GetParam().where;
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        int lastClick = 0;
        int pausedAt = 0;
        int introFrames = 0;
        game.script = [&] {
          auto& system = game.System();
          if (where == "intro") {
            if (++introFrames == 200) system.RequestTerminate();
          } else if (!ActiveMainMenu && !HeadlessGame::InGame()) {
            game.SkipIntro(lastClick);
          } else if (ActiveMainMenu && where == "menu") {
            system.RequestTerminate();
          } else if (ActiveMainMenu && where == "quit") {
            game.ClickField("QUIT");
          } else if (ActiveMainMenu) {
            game.ClickField("START");
          } else if (GameState.empty() && where == "game") {
            system.RequestTerminate();
          } else if (GameState.empty() && where == "pause" && pausedAt == 0) {
            system.TapKey('P');
            pausedAt = HeadlessGame::Now();
          } else if (pausedAt != 0 && HeadlessGame::Now() > pausedAt + 500) {
            system.RequestTerminate();
          }
          if (HeadlessGame::Now() > 1'000'000 + 600'000) std::_Exit(1);
        };
        RunStartUp();
        std::filesystem::remove(vexel::testing::kHomeSettingsFile);
        RunMainCycle();
      },
      ::testing::ExitedWithCode(0), "");
  const std::string file = folder / vexel::testing::kHomeSettingsFile;
  ASSERT_EQ(std::filesystem::exists(file), GetParam().saved);
  if (GetParam().saved) {
    const auto bytes = vexel::testing::ReadFileBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
    EXPECT_EQ(text.rfind("USERNAME       = TAVIK\r\n", 0), 0u) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, MainCycleExitTest,
                         ::testing::Values(ExitCase{"intro", false}, ExitCase{"menu", false},
                                           ExitCase{"game", true}, ExitCase{"pause", true},
                                           ExitCase{"quit", true}),
                         [](const auto& info) { return std::string(info.param.where); });

// Plays from the main menu into world 1 and leaves through Escape, games
// times over, then ends the child with status 42.
void PlayGamesAndLeave(HeadlessGame& game, int games) {
  game.script = [&game, games, lastClick = 0, played = 0, leaving = false]() mutable {
    if (HeadlessGame::Now() > 1'000'000 + 600'000) std::_Exit(1);
    if (!ActiveMainMenu && !HeadlessGame::InGame()) {
      game.SkipIntro(lastClick);
    } else if (ActiveMainMenu && played == games) {
      std::_Exit(42);
    } else if (ActiveMainMenu) {
      leaving = false;
      game.ClickField("START");
    } else if (GameState.empty() && !leaving) {
      game.System().TapKey(kKeyEscape);
      leaving = true;
      ++played;
    } else if (leaving) {
      game.LeaveThroughEscapeMenu();
    }
  };
}

struct HandshakeCase {
  const char* name;
  bool host;  // a build with the peer as its score host
  const char* table;
  const char* reply;
  int handshakes;
};

class MainCycleHandshakeTest : public MainCycleRunTest,
                               public ::testing::WithParamInterface<HandshakeCase> {};

TEST_P(MainCycleHandshakeTest, EveryStartShakesHandsWithTheScoreServiceWhenOnline) {
  const HandshakeCase c = GetParam();
  const test::TestCertificate certificate = test::MakeTestCertificate();
  test::HttpsTestPeer peer(
      certificate,
      [&](const test::PeerRequest&) { return test::Reply(200, c.reply); }, 16, 120000);
  folder.WriteText("cert.pem", certificate.ca_pem);
  folder.WriteText(vexel::testing::kHomeSettingsFile, std::string("HIGHSCORE = ") + c.table + "\r\n");
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        HeadlessGame::RunStartUpWithScoreHost(c.host ? peer.Host() : "");
        PlayGamesAndLeave(game, 2);
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "");
  int handshakes = 0;
  for (const auto& request : peer.Requests()) {
    if (request.body.rfind("function=handshake", 0) == 0) ++handshakes;
  }
  EXPECT_EQ(handshakes, c.handshakes);
  if (!c.host) {
    EXPECT_TRUE(peer.Requests().empty()) << "no request of any kind";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MainCycleHandshakeTest,
    ::testing::Values(HandshakeCase{"OnlineWithAGoodPeer", true, "ONLINE", "key=0123456789abcdef&id=7", 2},
                      HandshakeCase{"OnlineWithoutAKey", true, "ONLINE", "busy", 6},
                      HandshakeCase{"Local", true, "LOCAL", "key=0123456789abcdef&id=7", 0},
                      // No score service built in: ONLINE in the settings
                      // reaches no service.
                      HandshakeCase{"OnlineWithoutAHost", false, "ONLINE", "key=0123456789abcdef&id=7", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen stands still while the main thread asks the score service:
// at START (the handshake) and at the idle release (the online table). A
// service that never answers holds it until the deadline the main thread's
// waits are given, the budget from the last frame shown, and the wait then
// ends; with the local table in use the idle release asks nothing.
// Whatever the main thread does after the wait before its next frame (the
// world's set-up, the local table's first write with its file syncs) is
// not the wait's, and on a busy machine it grows: the real-time bound is
// only there to catch a wait that the deadline does not end.
struct StillCase {
  const char* name;
  const char* table;
  bool silent;
  const char* said;
};

class MainCycleStillTest : public MainCycleRunTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(MainCycleStillTest, TheScreenWaitsForTheServiceUntilTheDeadlineAndNoLonger) {
  const StillCase c = GetParam();
  // The peer writes to connections the game's child process leaves behind.
  vexel::platform::InitHttps();
  const test::TestCertificate certificate = test::MakeTestCertificate();
  test::HttpsTestPeer peer(
      certificate,
      [&](const test::PeerRequest&) {
        test::PeerReply reply = test::Reply(200, "<name>ann</name><score>5</score>");
        reply.answer = !c.silent;
        return reply;
      },
      16, 120000);
  folder.WriteText("cert.pem", certificate.ca_pem);
  folder.WriteText(vexel::testing::kHomeSettingsFile, std::string("HIGHSCORE = ") + c.table + "\r\n");
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        HeadlessGame::RunStartUpWithScoreHost(peer.Host());
        // The transfers' own limits far past the budget, so that nothing
        // but the main thread's deadline ends its waits in time.
        online::ScoreServiceSettings settings = online::GetScoreServiceSettings();
        settings.limits.connect_timeout_ms = settings.limits.total_timeout_ms = 20000;
        online::SetScoreServiceSettings(settings);
        // Each wait is given the deadline the budget after the frame the
        // screen stands on, and ends within a few ms of it (the transfer's
        // limits are whole ms).
        const long reached = settings.main_thread_deadline_ms - 100;
        // Only to catch a wait that the deadline does not end: its three
        // attempts take a connect limit each at least, longer than this.
        const long unended = settings.main_thread_deadline_ms + settings.limits.connect_timeout_ms;
        int phase = 0;
        int lastClick = 0;
        // The longest stills in ms, from the frame the screen stood on, as
        // the deadline counts them: at START, at the idle release. The flip
        // runs this before it marks its own frame as shown.
        long atStart = 0;
        long atRelease = 0;
        game.script = [&] {
          const auto shown = vexel::platform::LastFrameShown();
          const long still =
              shown ? static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - *shown)
                                            .count())
                    : 0;
          if (HeadlessGame::Now() > 1'000'000 + 900'000) std::_Exit(1);
          if (phase == 0 && !ActiveMainMenu) {
            game.SkipIntro(lastClick);
          } else if (phase == 0) {
            if (game.ClickField("START")) phase = 1;
          } else if (phase == 1 && HeadlessGame::InGame()) {
            atStart = std::max(atStart, still);
            if (GameState.empty()) {
              game.System().TapKey(kKeyEscape);
              phase = 2;
            }
          } else if (phase == 1) {
            atStart = std::max(atStart, still);
          } else if (phase == 2) {
            if (game.LeaveThroughEscapeMenu()) phase = 3;
          } else if (phase == 3 && ActiveMainMenu) {
            // Idle in the menu until it times out.
            game.step = 200;
            phase = 4;
          } else if (phase == 4 && !ActiveMainMenu) {
            atRelease = std::max(atRelease, still);
            phase = 5;
          } else if (phase == 5) {
            atRelease = std::max(atRelease, still);
            const bool ended = atStart < unended && atRelease < unended;
            HeadlessGame::Say(std::string(ended ? "every wait ended" : "a wait went on") +
                              "; waited until the deadline " + (atStart >= reached ? "at START" : "not at START") +
                              (atRelease >= reached ? ", at the idle release" : ", not at the idle release"));
            std::_Exit(42);
          }
        };
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), c.said);
  int tableReads = 0;
  for (const auto& request : peer.Requests()) {
    if (request.body.rfind("function=getHighscore", 0) == 0) ++tableReads;
  }
  // The launcher's load reads the online table whatever the mode.
  if (!c.silent) {
    EXPECT_EQ(tableReads, 1) << "the idle release asked the service";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Services, MainCycleStillTest,
    ::testing::Values(
        StillCase{"OnlineSilent", "ONLINE", true,
                  "^every wait ended; waited until the deadline at START, at the idle release\n$"},
        StillCase{"LocalAnswering", "LOCAL", false,
                  "^every wait ended; waited until the deadline not at START, not at the idle release\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file names, without ".ogg", of every live sound, oldest first.
std::vector<std::string> SoundNames() {
  std::vector<std::string> names;
  for (const auto& audio : vexel::TAudio::AudioList().Snapshot()) {
    const auto data = audio->Sound ? vexel::TSoundData::FindData(audio->Sound) : nullptr;
    const std::string url = data ? data->URL : "?";
    const std::size_t slash = url.rfind('/') + 1;
    names.push_back(url.substr(slash, url.find(".ogg") - slash));
  }
  return names;
}

std::vector<int> LiveObjects() {
  return {vexel::LiveCount<vexel::tTHING>::Live(),      vexel::LiveCount<vexel::tTHING_FX>::Live(),
          vexel::LiveCount<vexel::TAudio>::Live(),      vexel::LiveCount<vexel::TSoundData>::Live(),
          vexel::LiveCount<vexel::TImageSheet>::Live(), vexel::LiveCount<vexel::TFontImage>::Live()};
}

const std::vector<std::string> kCycleSounds = {
    "bonus_appears",    "freeze",           "ohno_toxicbubbles", "toxic_round",
    "button",           "bubble_hit",       "bubble_explode",    "toxic_explode",
    "xtraweapon01",     "special_shield",   "tavik_shoot",       "projectile_bounce",
    "eggbonus",         "eggrelease",       "eggplosion",        "ghost_appears",
    "ghost_destroyed",  "xtraweapon03",     "xtraweapon04",      "special_shield",
    "bubble_repulsion", "special_shockwave", "tavik_shoot",      "xtraweapon02",
    "spark_explode"};

// What the start-up made and keeps: the pick-up sound, the skins' sounds
// and the item kinds' sounds.
const std::vector<std::string> kStartUpSounds = {
    "bonus_eat",  "tavik_hit",      "tavik_dying", "berserk_on",     "berserk_off",
    "funny_eat",  "funny_eat_burp", "funny_eat",   "funny_eat_burp", "funny_eat",
    "funny_eat_burp", "special_bonus", "bonus_star"};

// The sounds of the attract set-up, in order, come right after the sounds
// that the start-up made.
bool CycleSoundsLeadTheList() {
  const auto names = SoundNames();
  std::vector<std::string> expected = kStartUpSounds;
  expected.insert(expected.end(), kCycleSounds.begin(), kCycleSounds.end());
  return names.size() >= expected.size() &&
         std::equal(expected.begin(), expected.end(), names.begin());
}

bool CycleSoundsGone() {
  const auto names = SoundNames();
  for (const auto& name : kCycleSounds) {
    if (std::find(names.begin(), names.end(), name) != names.end()) return false;
  }
  return std::find(names.begin(), names.end(), "bonus_eat") != names.end();
}

TEST_F(MainCycleRunTest, IdleCyclesReleaseWhatTheyMadeAndMakeItAgain) {
  folder.WriteText(vexel::testing::kHomeSettingsFile, "SCREENMODE = WINDOWED\r\n");
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        int cycle = 0;
        bool inMenu = false;
        int lastClick = 0;
        int menuFrames = 0;
        std::vector<int> firstCounts;
        game.script = [&] {
          if (HeadlessGame::Now() > 1'000'000 + 900'000) std::_Exit(1);
          if (!ActiveMainMenu) {
            if (inMenu || cycle == 0) {
              // A new intro begins.
              inMenu = false;
              if (cycle > 0) {
                if (!CycleSoundsGone()) HeadlessGame::Say("cycle sounds left after idling");
                if (!game.System().MouseVisible()) HeadlessGame::Say("pointer hidden in the intro");
                if (GamePlayer->Ring || GamePlayer->Sprite || GamePlayer->Skin) {
                  HeadlessGame::Say("the player kept its ring, sprite or skin");
                }
              }
              ++cycle;
            }
            game.SkipIntro(lastClick);
            return;
          }
          if (!inMenu) {
            inMenu = true;
            menuFrames = 0;
            if (!CycleSoundsLeadTheList()) HeadlessGame::Say("cycle " + std::to_string(cycle) + " sounds out of order");
            if (!GamePlayer->Ring || !GamePlayer->Skin || GamePlayer->Skin->Label != "TAVIK") {
              HeadlessGame::Say("the player is not set up");
            }
            if (GameFont->FixedWidth != std::vector<int>{18, 35} || GameFont->_ShadowShift != 2) {
              HeadlessGame::Say("game font not set for the score");
            }
          }
          if (++menuFrames == 10) {
            if (game.System().MouseVisible()) HeadlessGame::Say("pointer shown in the menu");
            // The first idle release is over in the second cycle.
            if (cycle == 2) firstCounts = LiveObjects();
            // Idling needs no fine frames.
            game.step = 200;
            if (cycle == 4) {
              if (LiveObjects() != firstCounts) HeadlessGame::Say("live objects grew");
              HeadlessGame::Say("three idle cycles");
              std::_Exit(42);
            }
          }
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "^three idle cycles\n$");
}

TEST_F(MainCycleRunTest, InFullScreenThePointerStaysHiddenThroughAnIdleReturn) {
  EXPECT_EXIT(
      {
        HeadlessGame game(folder);
        int menus = 0;
        bool inMenu = false;
        int lastClick = 0;
        game.script = [&] {
          if (HeadlessGame::Now() > 1'000'000 + 600'000) std::_Exit(1);
          if (game.System().MouseVisible()) HeadlessGame::Say("pointer shown");
          if (ActiveMainMenu && !inMenu) ++menus;
          inMenu = ActiveMainMenu != nullptr;
          // Idling needs no fine frames.
          game.step = inMenu ? 200 : 16;
          if (menus == 2) std::_Exit(42);
          if (!inMenu) game.SkipIntro(lastClick);
        };
        RunStartUp();
        RunMainCycle();
      },
      ::testing::ExitedWithCode(42), "^$");
}

}  // namespace
}  // namespace tavik::testing
