/*
 * Drives the launcher (TSplash) end to end on the headless platform. Each test may first seed
 * settings, a score host or the player's score database, then queue a Script of clicks that the
 * fixture plays one per timer tick once loading is over, and then call Run. Run returns 0 after a
 * step clicks (158, 169), the click the first test shows leaving the launcher. Checks inside the
 * steps run while the window is live; checks after Run look at what it left behind: the freed
 * window, the loaded groups, captured page pixmaps and the settings file. Pixel tests compare a
 * page with the bare background Screen1 inside boxes, counting drawn ink without knowing the font,
 * and two death tests run the launcher in a child copy of the program to see how closing the
 * window ends it.
 */
#include "game/shell/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/launcher/gui_tabber.h"
#include "engine/platform/app_title.h"
#include "engine/platform/clock.h"
#include "engine/platform/error.h"
#include "engine/platform/text.h"
#include "game/shell/ini.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"
#include "tests/game/shell/launcher_fixture.h"
#include "tests/game/shell/score_host.h"
#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

using vexel::kDefaultPicture;
using vexel::kPushedPicture;

// Reads the whole file as bytes, so \r\n line ends survive an exact comparison; a file that cannot
// be opened yields an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using LauncherTest = LauncherFixture;

TEST_F(LauncherTest, LoadsEveryResourceBehindTheGrowingBarAndStartGameReturnsAfter200ms) {
  vexel::platform::SetDesktopSize(1280, 1024);
  std::int32_t released = 0;
  vexel::platform::GadgetPtr window;
  Script({[&] {
    window = Window();
    EXPECT_EQ(ActivePage(), "MAINMENU");
    // Run must not return until at least 200 ms after this moment, the click that leaves the
    // launcher.
    released = vexel::platform::Millisecs();
    ClickAt(158, 169);
  }});

  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);

  ASSERT_TRUE(window);
  EXPECT_EQ(window->Title(), "Tavik!");
  EXPECT_EQ(vexel::platform::AppTitle(), "Tavik!") << "the game's window takes it too";
  // The desktop is 1280x1024 and the window 320x240, so centring puts it at ((1280-320)/2,
  // (1024-240)/2) = (480, 392).
  EXPECT_EQ(std::vector<int>({window->X(), window->Y(), window->Width(), window->Height()}),
            std::vector<int>({480, 392, 320, 240}))
      << "centred on the desktop";
  // After Run the window is freed and the launcher's globals are cleared, so nothing of it is left
  // for the game.
  EXPECT_TRUE(window->Freed());
  EXPECT_TRUE(toolkit_->Windows().empty());
  EXPECT_EQ(LauncherMenu, nullptr);
  EXPECT_EQ(AboutSound, nullptr);
  EXPECT_GE(vexel::platform::Millisecs() - released, 200);

  EXPECT_EQ(vexel::TLoader::QueueCount(), 0);
  int loaded = 0;
  // Only the three sounds the fixture registered under media/game/audio are counted; each must
  // have its Bank filled by the background load, and their number must equal game_files_.
  for (const auto& item : *vexel::TLoaderData::FindGroup("GAME")) {
    if (item->URL.find("/media/game/audio/") != std::string::npos) {
      EXPECT_TRUE(item->Bank.has_value()) << item->URL << " was loaded in the background";
      ++loaded;
    }
  }
  EXPECT_EQ(loaded, game_files_);
  // bar_widths_ holds the bar panel's width on each loading tick: at least three samples, never
  // shrinking, and one strictly between 0 and 192 shows a partly filled bar rather than a single
  // jump.
  ASSERT_GE(bar_widths_.size(), 3u);
  EXPECT_TRUE(std::is_sorted(bar_widths_.begin(), bar_widths_.end()));
  EXPECT_TRUE(std::any_of(bar_widths_.begin(), bar_widths_.end(),
                          [](int w) { return w > 0 && w < 192; }))
      << "the bar shows the loader's progress while it loads";
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath())) << "starting the game writes nothing yet";
}

// host goes to ScoreHost, stored is the HIGHSCORE setting, and label is the text the third
// main-page button must carry.
struct ScoreButtonCase {
  const char* host;
  const char* stored;
  const char* label;
};

class LauncherScoreButtonTest : public LauncherFixture,
                                public ::testing::WithParamInterface<ScoreButtonCase> {};

// The button follows the table that the settings select; a build without a
// score host has only the local one.
TEST_P(LauncherScoreButtonTest, TheThirdMainButtonNamesTheTableInUse) {
  // The ScoreHost lives for the whole test; an empty host stands for a build without one.
  const ScoreHost host(GetParam().host);
  SetIniField("HIGHSCORE", GetParam().stored);
  // ApplySettings runs after the field is set, so the launcher starts with the chosen table.
  ApplySettings();
  Script({[&] {
    EXPECT_TRUE(ButtonOn("MAINMENU", GetParam().label));
    // The next step expects the high-score page, then (64, 210) goes back and (158, 169) leaves.
    ClickAt(164, 210);
  }, [&] {
    EXPECT_EQ(ActivePage(), "HISCOREMENU");
    ClickAt(64, 210);
  }, [&] { ClickAt(158, 169); }});
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
}

// The third case stores ONLINE with no host and still expects LOCAL HIGHSCORE.
INSTANTIATE_TEST_SUITE_P(Modes, LauncherScoreButtonTest,
                         ::testing::Values(ScoreButtonCase{"127.0.0.1:1", "ONLINE", "ONLINE HIGHSCORE"},
                                           ScoreButtonCase{"127.0.0.1:1", "LOCAL", "LOCAL HIGHSCORE"},
                                           ScoreButtonCase{"", "ONLINE", "LOCAL HIGHSCORE"}));

// With no service to ask, the worker leaves the online table alone and
// fills the local one from the player's database.
TEST_F(LauncherTest, WithoutAScoreHostTheLoaderAsksNoServiceForTheOnlineList) {
  const ScoreHost host("");
  // The online table gets one entry beforehand; it must come through LoadHighscore as that same
  // single "kept" entry.
  OnlineScoreTable = std::make_shared<TScoreTable>();
  OnlineScoreTable->Online = 1;
  OnlineScoreTable->Add("kept", 5);
  LocalScoreTable = std::make_shared<TScoreTable>();
  TScoreTable::LoadHighScores(*LocalScoreTable);
  // The score goes into the player's database; LoadHighscore, called directly here without a
  // launcher, must then bring it into the in-memory local table.
  ASSERT_EQ(LocalScoreTable->SaveLocalScore("ANNA", 700), 1);
  TSplash::LoadHighscore(nullptr);
  ASSERT_EQ(OnlineScoreTable->Count(), 1);
  EXPECT_EQ(OnlineScoreTable->List()[0]->Name(), "kept");
  ASSERT_EQ(LocalScoreTable->Count(), 1);
  // The name saved as "ANNA" comes back as "anna".
  EXPECT_EQ(LocalScoreTable->List()[0]->Name(), "anna");
}

TEST_F(LauncherTest, PageButtonsSwapPagesAndTheAboutPagePlaysTheJingleEachTime) {
  const ScoreHost host("127.0.0.1:8443");
  int jingles = 0;
  // About is visited twice and plays of AboutSound are counted through the recording device, one
  // per visit; then the high-score page's button at (239, 210) must open the score host's address
  // with the /Tavik path.
  Script({
      [&] { ClickAt(82, 210); },
      [&] {
        EXPECT_EQ(ActivePage(), "ABOUTMENU");
        jingles = Plays(AboutSound);
        EXPECT_EQ(jingles, 1);
        ClickAt(64, 210);
      },
      [&] {
        EXPECT_EQ(ActivePage(), "MAINMENU");
        ClickAt(82, 210);
      },
      [&] {
        EXPECT_EQ(Plays(AboutSound), 2) << "every visit plays it";
        ClickAt(64, 210);
      },
      [&] { ClickAt(164, 210); },
      [&] {
        EXPECT_EQ(ActivePage(), "HISCOREMENU");
        ClickAt(239, 210);
      },
      [&] {
        EXPECT_EQ(opened_, std::vector<std::string>({"http://127.0.0.1:8443/Tavik"}));
        ClickAt(64, 210);
      },
      [&] { ClickAt(158, 169); },
  });
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
}

// Both VISIT WEBSITE buttons of a build without a web address (or, for the
// score page, without a score service) open the game's own page beside
// the program as a file:// address; a build with one opens that; with no
// page to open, nothing starts.
TEST_F(LauncherTest, VisitWebsiteOpensTheSiteOrElseTheGamesOwnPage) {
  const ScoreHost noService("");
  // Website is shared static state; it is restored at the end so later tests see the build's
  // value.
  const std::string saved = TSplash::Website;
  // The page is looked for in the working folder, which the fixture made a fresh temporary folder.
  const std::filesystem::path page = std::filesystem::current_path() / TSplash::GamePage;
  const std::string ownPage = vexel::platform::FileAddress(page);
  const auto writePage = [&] { std::ofstream(page) << "<p>Tavik!</p>"; };
  const struct {
    const char* name;
    const char* website;
    bool page;
    int x;  // of the button on the about page (231) or the high-score page (239)
    const char* opened;  // nullptr: the own page; "": nothing
  } cases[] = {
      {"no site", "", true, 231, nullptr},
      {"no site, no page", "", false, 231, ""},
      {"a site", "https://example.test/tavik", false, 231, "https://example.test/tavik"},
      {"no score service", "https://example.test/tavik", true, 239, nullptr},
      {"no score service, no page", "", false, 239, ""},
  };
  // Each case becomes three steps: set Website, delete or write the page and open the page holding
  // the button (about at 82, high score at 164); clear opened_ and click the button; check what
  // opened and go back with (64, 210).
  std::vector<Step> steps;
  for (const auto& c : cases) {
    steps.push_back([&, this] {
      TSplash::Website = c.website;
      std::filesystem::remove(page);
      if (c.page) writePage();
      ClickAt(c.x == 231 ? 82 : 164, 210);
    });
    steps.push_back([&, this] {
      opened_.clear();
      ClickAt(c.x, 210);
    });
    steps.push_back([&, this] {
      SCOPED_TRACE(c.name);
      const std::vector<std::string> expected =
          !c.opened ? std::vector<std::string>{ownPage}
                    : std::string(c.opened).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.opened};
      EXPECT_EQ(opened_, expected);
      ClickAt(64, 210);
    });
  }
  steps.push_back([&, this] { ClickAt(158, 169); });
  Script(steps);
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
  TSplash::Website = saved;
}

// The page the build makes beside the program holds the README's player
// sections and shows the pictures it copied next to it.
TEST(GamePageTest, TheBuildMakesThePageFromTheReadmesPlayerSections) {
  // Needs no launcher or fixture: it reads the page from the bin folder under TAVIK_BUILD_ROOT.
  const std::filesystem::path bin = std::filesystem::path(TAVIK_BUILD_ROOT) / "bin";
  const std::string html = ReadText((bin / TSplash::GamePage).string());
  ASSERT_FALSE(html.empty());
  for (const char* piece : {"<title>Tavik!</title>", "<h1>Tavik!</h1>", "<h2>Controls</h2>",
                            "<h2>Your files</h2>", "pauses and resumes",
                            "<code>$XDG_CONFIG_HOME/tavik/</code>", "Tavik!.db"}) {
    EXPECT_NE(html.find(piece), std::string::npos) << piece;
  }
  // A leftover "## " would be a markdown heading that went through unconverted.
  EXPECT_EQ(html.find("## "), std::string::npos) << "no markdown left";
  EXPECT_EQ(html.find("For developers"), std::string::npos) << "only the player's sections";
  int pictures = 0;
  // Walks every <img src=" occurrence; start skips those 10 characters and src runs to the closing
  // quote.
  for (std::size_t at = html.find("<img src=\""); at != std::string::npos;
       at = html.find("<img src=\"", at + 1)) {
    const std::size_t start = at + 10;
    const std::string src = html.substr(start, html.find('"', start) - start);
    // rfind at position 0 tests the prefix: each picture must lie under pictures/ and exist as a
    // regular file beside the page.
    EXPECT_EQ(src.rfind("pictures/", 0), 0u) << src;
    EXPECT_TRUE(std::filesystem::is_regular_file(bin / src)) << src;
    ++pictures;
  }
  EXPECT_GE(pictures, 7);
}

TEST_F(LauncherTest, DriverAndScreenButtonsChangeTheChoiceAndShowIt) {
  Script({
      [&] { ClickAt(246, 210); },
      [&] {
        EXPECT_EQ(ActivePage(), "OPTIONSMENU");
        // Before any click the fixture's choices, DIRECTX and full screen, show pushed, and OPENGL
        // reports Lock 1.
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "DIRECTX")->CurrPixmap, kPushedPicture);
        EXPECT_NE(ButtonOn("OPTIONSMENU", "OPENGL")->CurrPixmap, kPushedPicture);
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "FULLSCREEN")->CurrPixmap, kPushedPicture);
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "OPENGL")->Lock, 1);
        // (203, 77) picks OPENGL and (203, 141) windowed; (115, 77) and (115, 141) pick DIRECTX
        // and full screen back, as the following steps check.
        ClickAt(203, 77);
      },
      [&] {
        EXPECT_EQ(vexel::GraphicsDriverName, "OPENGL");
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "OPENGL")->CurrPixmap, kPushedPicture);
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "DIRECTX")->CurrPixmap, kDefaultPicture);
        ClickAt(203, 141);
      },
      [&] {
        EXPECT_EQ(vexel::WindowedMode, 1);
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "FULLSCREEN")->CurrPixmap, kDefaultPicture);
        ClickAt(115, 77);
      },
      [&] {
        EXPECT_EQ(vexel::GraphicsDriverName, "DIRECTX");
        ClickAt(115, 141);
      },
      [&] {
        EXPECT_EQ(vexel::WindowedMode, 0);
        // Ends on OPENGL so the value left after Run can be checked.
        ClickAt(203, 77);
      },
      [&] { ClickAt(64, 210); },
      [&] {
        EXPECT_EQ(ActivePage(), "MAINMENU");
        ClickAt(158, 169);
      },
  });
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
  EXPECT_EQ(vexel::GraphicsDriverName, "OPENGL") << "the choice outlives the launcher";
  // The test saves the settings itself, since leaving the launcher writes nothing; the file must
  // then name OPENGL.
  SaveSettings();
  EXPECT_NE(ReadText(SettingsFilePath()).find("OPENGL"), std::string::npos);
}

// The roll-over rules: a button under the mouse lights up with one
// roll-over sound, moving within it plays no more; leaving the window
// puts it back with a sound, and a second leave with nothing lit is
// silent; a leave with the button held changes nothing; a locked button
// never lights up nor sounds.
TEST_F(LauncherTest, HoverLightsAButtonOnceLeavingPutsItBackAndLockedButtonsStayDark) {
  vexel::GUIButtonPtr about;
  int sounds = 0;
  // Counts roll-over sounds since the baseline in sounds, which is taken again before the options
  // phase.
  const auto rollovers = [&] { return Plays(LauncherMenu->SoundOverlay) - sounds; };
  Script({
      [&] {
        about = ButtonOn("MAINMENU", "ABOUT");
        sounds = Plays(LauncherMenu->SoundOverlay);
        toolkit_->MoveMouse(Window(), 82, 210);
      },
      [&] {
        EXPECT_EQ(vexel::TGUIButton::CurrentButton, about);
        EXPECT_EQ(about->CurrPixmap, vexel::kOverlayPicture);
        EXPECT_EQ(rollovers(), 1);
        // (90, 214) is still over ABOUT, so the count must stay at 1.
        toolkit_->MoveMouse(Window(), 90, 214);
      },
      [&] {
        EXPECT_EQ(rollovers(), 1) << "still the same button";
        toolkit_->LeaveWindow();
      },
      [&] {
        EXPECT_FALSE(vexel::TGUIButton::CurrentButton);
        EXPECT_EQ(about->CurrPixmap, kDefaultPicture);
        EXPECT_EQ(rollovers(), 2);
        toolkit_->LeaveWindow();
      },
      [&] {
        EXPECT_EQ(rollovers(), 2) << "nothing was lit";
        toolkit_->MoveMouse(Window(), 82, 210);
      },
      [&] {
        EXPECT_EQ(rollovers(), 3);
        // Pressing and leaving while held keeps CurrentButton and plays nothing; releasing back
        // over ABOUT then completes the click and opens the about page.
        toolkit_->PressMouse(Window());
        toolkit_->LeaveWindow();
      },
      [&] {
        EXPECT_EQ(vexel::TGUIButton::CurrentButton, about) << "a held button keeps its place";
        EXPECT_EQ(rollovers(), 3);
        toolkit_->MoveMouse(Window(), 82, 210);
        toolkit_->ReleaseMouse(Window());
      },
      [&] {
        EXPECT_EQ(ActivePage(), "ABOUTMENU");
        ClickAt(64, 210);
      },
      [&] { ClickAt(246, 210); },
      [&] {
        EXPECT_EQ(ActivePage(), "OPTIONSMENU");
        // Leaving first unlights anything before the new baseline is taken.
        toolkit_->LeaveWindow();
      },
      [&] {
        sounds = Plays(LauncherMenu->SoundOverlay);
        // All four options buttons report Lock 1, so hovering them must neither light them nor
        // sound.
        for (const char* label : {"DIRECTX", "OPENGL", "FULLSCREEN", "WINDOWED"}) {
          ASSERT_EQ(ButtonOn("OPTIONSMENU", label)->Lock, 1) << label;
        }
        toolkit_->MoveMouse(Window(), 203, 77);
      },
      [&] {
        const vexel::GUIButtonPtr opengl = ButtonOn("OPTIONSMENU", "OPENGL");
        EXPECT_NE(vexel::TGUIButton::CurrentButton, opengl);
        EXPECT_EQ(opengl->CurrPixmap, kDefaultPicture);
        EXPECT_EQ(rollovers(), 0);
        toolkit_->MoveMouse(Window(), 115, 141);
      },
      [&] {
        EXPECT_EQ(rollovers(), 0) << "the pushed FULLSCREEN is locked too";
        EXPECT_EQ(ButtonOn("OPTIONSMENU", "FULLSCREEN")->CurrPixmap, kPushedPicture);
        ClickAt(64, 210);
      },
      [&] { ClickAt(158, 169); },
  });
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
}

// How many pixels of two pictures of one size differ.
int Differing(const vexel::platform::Pixmap& a, const vexel::platform::Pixmap& b) {
  // Iterates over a's size and reads b at the same points, so both pictures must be that size.
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) n += a.ReadPixel(x, y) != b.ReadPixel(x, y) ? 1 : 0;
  }
  return n;
}

// The chosen driver and screen mode show the pushed look with their label
// from the first sight of the page, like the others show theirs.
struct OptionsChoice {
  const char* driver;
  int windowed;
  const char* pushedMode;
};

class OptionsLabelTest : public LauncherFixture, public ::testing::WithParamInterface<OptionsChoice> {};

TEST_P(OptionsLabelTest, EveryButtonShowsItsLabelBeforeAnyClick) {
  // The choices are set before TSplash is made, so the page is built with them from the start.
  const OptionsChoice& c = GetParam();
  vexel::GraphicsDriverName = c.driver;
  vexel::WindowedMode = c.windowed;
  // Made outside the script so the steps can read its SplashSheet1.
  TSplash splash;
  Script({
      [&] { ClickAt(246, 210); },
      [&] {
        ASSERT_EQ(ActivePage(), "OPTIONSMENU");
        const struct {
          const char* label;
          const char* frame;
        } buttons[] = {{"DIRECTX", "BUTTONDIRECTX"},
                       {"OPENGL", "BUTTONOPENGL"},
                       {"FULLSCREEN", "BUTTONFULLSCREEN"},
                       {"WINDOWED", "BUTTONWINDOW"}};
        for (const auto& b : buttons) {
          const vexel::GUIButtonPtr button = ButtonOn("OPTIONSMENU", b.label);
          // For {"OPENGL", 1, "WINDOWED"}, OPENGL and WINDOWED must show kPushedPicture, DIRECTX
          // and FULLSCREEN kDefaultPicture.
          const bool chosen = b.label == std::string(c.driver) || b.label == std::string(c.pushedMode);
          EXPECT_EQ(button->CurrPixmap, chosen ? kPushedPicture : kDefaultPicture) << b.label;
          const auto& shown = button->Panel->ShownPixmap();
          ASSERT_TRUE(shown) << b.label;
          // The frame is the button's name plus "2" when chosen or "1" otherwise, e.g.
          // BUTTONWINDOW2 for a chosen WINDOWED; more than 40 differing pixels means letters were
          // drawn on it.
          const auto bare =
              splash.SplashSheet1->GetFramePixels(std::string(b.frame) + (chosen ? "2" : "1"));
          // The label's letters are the difference from the bare frame.
          EXPECT_GT(Differing(*shown, *bare), 40) << b.label << " shows no label";
        }
        // One screenshot per driver, named after it.
        vexel::testing::SavePicture(*toolkit_->Screen(*Window()),
                                    std::string("launcher_options_") + c.driver + ".png");
        ClickAt(64, 210);
      },
      [&] { ClickAt(158, 169); },
  });
  EXPECT_EQ(splash.Run(), 0);
}

// Test names come from the driver: DIRECTX and OPENGL.
INSTANTIATE_TEST_SUITE_P(Choices, OptionsLabelTest,
                         ::testing::Values(OptionsChoice{"DIRECTX", 0, "FULLSCREEN"},
                                           OptionsChoice{"OPENGL", 1, "WINDOWED"}),
                         [](const auto& info) { return std::string(info.param.driver); });

// How many pixels of the page differ from the bare score background inside
// the box.
int Changed(const vexel::platform::PixmapPtr& page, const vexel::platform::PixmapPtr& base, int x1,
            int y1, int x2, int y2) {
  // Counts over the half-open box x1 to x2-1, y1 to y2-1; both pixmaps must cover it.
  int n = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) n += page->ReadPixel(x, y) != base->ReadPixel(x, y) ? 1 : 0;
  }
  return n;
}

TEST_F(LauncherTest, HighScorePageDrawsTenRowsFromAFilledTableAndTheOfflineLines) {
  // A build with a score host whose service does not answer.
  const ScoreHost host("127.0.0.1:1");
  {
    // Ten scores, 100 to 1000, go into the player's database; LocalScoreTable then starts empty,
    // so the page can only show them through the launcher's own load.
    TScoreTable seed;
    TScoreTable::LoadHighScores(seed);
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(seed.SaveLocalScore("player" + std::to_string(i), i * 100), 1);
  }
  LocalScoreTable = std::make_shared<TScoreTable>();
  vexel::platform::PixmapPtr page, base;
  Script({[&] {
    page = LauncherMenu->Tabber("HISCOREMENU")->Pixmap;
    base = LauncherMenu->Screen1;
    ClickAt(158, 169);
  }}, [] {
    // The page is built right after loading; hold loading until the worker
    // has read the file, as a real load of the whole pack would.
    for (int i = 0; i < 500 && LocalScoreTable->Count() < 10; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
  ASSERT_TRUE(page && base);

  for (int n = 0; n < 10; ++n) {
    // Row n spans y 61 + 11n to 72 + 11n from x 160, so row 9 ends at y 171.
    EXPECT_GT(Changed(page, base, 160, 61 + 11 * n, 310, 61 + 11 * n + 11), 0) << "row " << n;
  }
  // From y 174 (61 + 110 + 3) down to 200 the right half must stay bare.
  EXPECT_EQ(Changed(page, base, 160, 61 + 11 * 10 + 3, 320, 200), 0) << "no eleventh row";
  // The offline lines of the empty online table, centred at x 89.6.
  for (int y : {97, 110, 123}) EXPECT_GT(Changed(page, base, 0, y - 2, 160, y + 2), 0) << y;
  // Nothing may be drawn on the left below y 130, past the third offline line at 123.
  EXPECT_EQ(Changed(page, base, 0, 130, 160, 200), 0);
  EXPECT_EQ(Changed(page, base, 0, 0, 320, 55), 0) << "the title strip stays as it is";
}

// Names as long as the database column shows in full; anything longer is
// cut there, so an edited database cannot make a picture a name wide.
TEST_F(LauncherTest, AScoreRowShowsAtMostTheNameColumnsThirtyCharacters) {
  const ScoreHost host("127.0.0.1:1");
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-!?";
  ASSERT_EQ(thirty.size(), kNameColumnSize);
  {
    TScoreTable seed;
    TScoreTable::LoadHighScores(seed);
    // One name is the thirty characters followed by 1 << 20 (1048576) 'W's, the other exactly the
    // thirty; both must save.
    ASSERT_EQ(seed.SaveLocalScore(thirty + std::string(1 << 20, 'W'), 500), 1);
    ASSERT_EQ(seed.SaveLocalScore(thirty, 400), 1);
  }
  LocalScoreTable = std::make_shared<TScoreTable>();
  vexel::platform::PixmapPtr page, base;
  Script({[&] {
    page = LauncherMenu->Tabber("HISCOREMENU")->Pixmap;
    base = LauncherMenu->Screen1;
    ClickAt(158, 169);
  }}, [] {
    for (int i = 0; i < 500 && LocalScoreTable->Count() < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
  ASSERT_TRUE(page && base);
  // The rows' letters differ only in their scores, drawn right of x 250;
  // rows 11 apart overlap by three lines, so their lower parts are compared.
  const auto inked = [&](int x, int y) { return page->ReadPixel(x, y) != base->ReadPixel(x, y); };
  int differ = 0, letters = 0;
  // Compares rows 0 and 1 line by line over y 64 to 71 and x 160 to 249; any difference means the
  // long name showed more than its first thirty characters there.
  for (int y = 64; y < 72; ++y) {
    for (int x = 160; x < 250; ++x) {
      differ += inked(x, y) != inked(x, y + 11);
      letters += inked(x, y);
    }
  }
  // More than 100 inked pixels keeps two empty rows from passing.
  EXPECT_GT(letters, 100);
  EXPECT_EQ(differ, 0);
}

// "NO ENTRIES" in the local table's place: the right half of a build with
// a score host, the middle of the page of a build without one.
struct NoEntriesCase {
  const char* host;
  int x1, x2;  // where the words lie
  int quiet;   // from this x on, nothing else is drawn
};

class LauncherNoEntriesTest : public LauncherFixture, public ::testing::WithParamInterface<NoEntriesCase> {};

TEST_P(LauncherNoEntriesTest, AnEmptyLocalTableShowsNoEntries) {
  const NoEntriesCase& c = GetParam();
  const ScoreHost host(c.host);
  LocalScoreTable = std::make_shared<TScoreTable>();
  vexel::platform::PixmapPtr page, base;
  Script({[&] {
    page = LauncherMenu->Tabber("HISCOREMENU")->Pixmap;
    base = LauncherMenu->Screen1;
    ClickAt(158, 169);
  }});
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
  ASSERT_TRUE(page && base);
  // The words must ink the band y 105 to 114 between x1 and x2.
  EXPECT_GT(Changed(page, base, c.x1, 105, c.x2, 115), 0);
  // With no host quiet is 0, so the whole width above y 100 and from y 120 down must stay bare.
  EXPECT_EQ(Changed(page, base, c.quiet, 55, 320, 100), 0);
  EXPECT_EQ(Changed(page, base, c.quiet, 120, 320, 200), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, LauncherNoEntriesTest,
                         ::testing::Values(NoEntriesCase{"127.0.0.1:1", 160, 320, 160},
                                           NoEntriesCase{"", 100, 220, 0}));

TEST_F(LauncherTest, WithoutAScoreHostThePageShowsTheLocalTableAloneInTheMiddle) {
  const ScoreHost host("");
  {
    TScoreTable seed;
    TScoreTable::LoadHighScores(seed);
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(seed.SaveLocalScore("player" + std::to_string(i), i * 100), 1);
  }
  LocalScoreTable = std::make_shared<TScoreTable>();
  vexel::platform::PixmapPtr page, base;
  Script({[&] {
    page = LauncherMenu->Tabber("HISCOREMENU")->Pixmap;
    base = LauncherMenu->Screen1;
    // This test also opens the page to save a screenshot of it before leaving.
    ClickAt(164, 210);
  }, [&] {
    vexel::testing::SavePicture(*toolkit_->Screen(*LauncherMenu->Window), "launcher_local_scores.png");
    ClickAt(64, 210);
  }, [&] { ClickAt(158, 169); }}, [] {
    for (int i = 0; i < 500 && LocalScoreTable->Count() < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  TSplash splash;
  EXPECT_EQ(splash.Run(), 0);
  ASSERT_TRUE(page && base);
  for (int n = 0; n < 3; ++n) {
    // Each of the three rows lies between x 80 and 240, 11 pixels tall from y 61 + 11n.
    EXPECT_GT(Changed(page, base, 80, 61 + 11 * n, 240, 72 + 11 * n), 0) << "row " << n;
  }
  EXPECT_EQ(Changed(page, base, 0, 56, 80, 200), 0) << "nothing at the left: no offline lines";
  EXPECT_EQ(Changed(page, base, 240, 56, 320, 200), 0) << "nothing at the right";
  // The band above y 48 must still carry ink: the single heading.
  EXPECT_GT(Changed(page, base, 30, 6, 290, 48), 0) << "the band keeps one heading, in the middle";
}

TEST_F(LauncherTest, AMissingLauncherFileRaisesTheLoadersErrorBeforeAnyWindowOpens) {
  // The GUI group is replaced by one real file and one that does not exist, so loading fails on
  // the second.
  vexel::TLoader::RemoveAll("GUI");
  vexel::TLoader::ToLoad("GUI", ResourcePrefix + "media\\splash\\image\\splash_baselayout1.png");
  vexel::TLoader::ToLoad("GUI", ResourcePrefix + "media\\splash\\image\\missing.png");
  TSplash splash;
  try {
    // Run must throw the loader's vexel::Error; returning at all counts as a failure.
    splash.Run();
    ADD_FAILURE() << "Run returned";
  } catch (const vexel::Error& error) {
    EXPECT_NE(std::string(error.what()).find("Failed to open file"), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(toolkit_->Windows().empty());
}

// The settings a player already had, with \r\n line ends; the first death test compares the file
// byte for byte against them.
const char kStoredSettings[] =
    "USERNAME       = KIRA\r\n"
    "SOUNDLEVEL     = 4\r\n"
    "MUSICLEVEL     = 6\r\n"
    "SCREENMODE     = FULLSCREEN\r\n"
    "HIGHSCORE      = LOCAL\r\n"
    "GRAPHICSDRIVER = DIRECTX\r\n";

// The dying launcher runs in a fresh copy of the test program with a
// temporary folder of its own; it is sent to work in this test's folder.
class LauncherDeathTest : public LauncherFixture {
 protected:
  static constexpr const char* kFolderVariable = "TAVIK_LAUNCHER_TEST_FOLDER";
  void SetUp() override {
    // The threadsafe style runs the death-test body in a freshly started copy of the program,
    // which runs SetUp again; the variable tells that copy which folder the parent uses.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LauncherFixture::SetUp();
    // In the child: it moves into the parent's folder and points home_ there, so what it saves
    // lands where the parent reads.
    if (const char* folder = std::getenv(kFolderVariable)) {
      std::filesystem::current_path(folder);
      home_.emplace(folder);
    } else {
      // In the parent: the stored settings are written under config/tavik before any child starts,
      // and the variable is exported, overwriting any old value.
      folder_.WriteText("config/tavik/Tavik!.ini", kStoredSettings);
      setenv(kFolderVariable, folder_.Path().c_str(), 1);
    }
  }
  void TearDown() override {
    // Unset so the next test's parent does not take this folder for its own.
    unsetenv(kFolderVariable);
    LauncherFixture::TearDown();
  }
};

TEST_F(LauncherDeathTest, ClosingTheWindowWhileLoadingEndsWithStatus0AndKeepsTheSettings) {
  EXPECT_EXIT(
      {
        Script({}, [&] {
          // While loading, the driver becomes OPENGL and the window is closed; the process must
          // exit with 0 and the file must still equal kStoredSettings, so that change is not
          // saved.
          vexel::SetDriver("OPENGL");
          toolkit_->CloseWindow(Window());
        });
        TSplash splash;
        splash.Run();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadText(SettingsFilePath()), kStoredSettings);
}

TEST_F(LauncherDeathTest, ATerminateRequestWhileLoadingIsIgnoredAndClosingLaterSavesTheChoice) {
  EXPECT_EXIT(
      {
        Script({[&] { ClickAt(246, 210); }, [&] { ClickAt(203, 77); },
                [&] {
                  // Status 3 marks a click at (203, 77) that did not pick OPENGL.
                  if (vexel::GraphicsDriverName != "OPENGL") std::_Exit(3);
                  toolkit_->CloseWindow(Window());
                }},
               [&] { system_->RequestTerminate(); });
        TSplash splash;
        splash.Run();
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(0), "");
  const std::string saved = ReadText(SettingsFilePath());
  // The choice made on the options page after loading must be in the saved settings.
  EXPECT_NE(saved.find("OPENGL"), std::string::npos) << saved;
}

}  // namespace
}  // namespace tavik::testing
