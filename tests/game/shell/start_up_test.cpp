// The start-up's steps one at a time: the resource table, the stored name
// and levels, the logo sheet's blurred copy, the please-wait frame and the
// game's random range.
#include "game/shell/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/png.h"
#include "engine/platform/random.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/shell/ini.h"
#include "game/shell/program_values.h"
#include "game/shell/rand_range.h"
#include "game/shell/resource_table.h"
#include "game/shell/settings.h"
#include "tests/support/frame_driver.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using vexel::testing::TempFolder;

// Each test runs inside its own temp folder with empty settings fields and lines and a reset
// loader; the destructor resets the loader again, empties ResourcePrefix, drops LogoSheet and
// GameFont and returns to the starting folder, so no global state set by one test reaches the
// next.
class StartUpTest : public ::testing::Test {
 protected:
  // previous_ is read in the initializer list, before the body changes folder, so it holds the
  // folder the test program started in.
  StartUpTest() : previous_(std::filesystem::current_path()) {
    vexel::ResetLoader();
    IniFields.clear();
    IniLines.clear();
    // From here, relative paths such as the player's settings file resolve inside the temp folder.
    std::filesystem::current_path(folder.Path());
  }
  ~StartUpTest() override {
    vexel::ResetLoader();
    ResourcePrefix.clear();
    LogoSheet.reset();
    GameFont.reset();
    // The destructor's body runs before the members are destroyed, so the working folder is
    // restored while folder still exists.
    std::filesystem::current_path(previous_);
  }

  TempFolder folder;
  // Declared after folder, so it is built with the temp folder's path already made.
  vexel::testing::PlayerHome home{folder.Path()};

 private:
  std::filesystem::path previous_;
};

TEST_F(StartUpTest, TheTableRegistersEachGroupInFullAndTheLoaderKeepsLowerCasePaths) {
  ResourcePrefix = "Packed::";
  RegisterResources();
  struct Group {
    const char* name;
    std::size_t count;
  };
  std::set<std::string> paths;
  // Four groups with 5 + 1 + 12 + 92 = 110 files between them.
  for (const Group& g : {Group{"GUI", 5}, {"GUIINTRO", 1}, {"INTRO", 12}, {"GAME", 92}}) {
    // A group's first record is its head, which names it.
    const auto group = vexel::TLoaderData::FindGroup(g.name);
    // Record 0 is the group's head, so a group of n files has n + 1 records.
    EXPECT_EQ(group->size() - 1, g.count) << g.name;
    for (std::size_t i = 1; i < group->size(); ++i) paths.insert((*group)[i]->URL);
  }
  // 110 files but 109 paths: world_song_01.ogg is both GAME's 33rd and its 83rd file.
  EXPECT_EQ(paths.size(), 109u) << "GAME 83 repeats 33's path";
  // The prefix was given as "Packed::" but the stored path is all lower case.
  EXPECT_TRUE(paths.count("packed::media/game/audio/pause.ogg"));
  const auto game = vexel::TLoaderData::FindGroup("GAME");
  for (std::size_t entry = 1; entry < game->size(); ++entry) {
    // Entries count from 1 past the head, so only the 7th and 8th files, the font and the logo
    // sheet, carry RunUnpack 1; every other entry carries 0.
    EXPECT_EQ((*game)[entry]->RunUnpack, (entry == 7 || entry == 8) ? 1 : 0) << (*game)[entry]->URL;
  }
  EXPECT_EQ((*game)[7]->URL, "packed::media/game/image/font_tavik.png");
  EXPECT_EQ((*game)[8]->URL, "packed::media/game/image/tavik_logo.png");
}

// The loading order of every group, whole: the file names in order, the
// ten images of GAME under image\, every other file under audio\.
TEST_F(StartUpTest, EveryGroupRegistersItsFilesInTheLoadingOrder) {
  ResourcePrefix = "Packed::";
  RegisterResources();
  const struct {
    const char* name;
    const char* area;
    std::vector<std::string> files;
  } groups[] = {
      {"GUI", "splash",
       {"splash_baselayout1.png", "splash_baselayout2.png", "splash_font.png", "splash_rollover.ogg",
        "splash_click.ogg"}},
      {"GUIINTRO", "splash", {"orbanex_sound.ogg"}},
      {"INTRO", "intro",
       {"intro_font.png", "story_image1.png", "story_image2.png", "story_image3.png",
        "orbanex_slide.ogg", "intro.ogg", "swish01.ogg", "swish02.ogg", "swish03.ogg",
        "intro_scene_01.ogg", "intro_scene_02.ogg", "intro_scene_03.ogg"}},
      {"GAME", "game", {
      "menu.ogg", "button.ogg", "start.ogg", "highscore.ogg", "quit.ogg", "byebye.ogg",
      "font_tavik.png", "tavik_logo.png", "power_ups.png", "enemy_bonus.png",
      "background_world_1.png", "background_world_2.png", "background_world_3.png",
      "background_world_4.png", "background_world_5.png", "background_world_6.png",
      "bonus_appears.ogg", "tavik_shoot.ogg", "xtraweapon01.ogg", "xtraweapon02.ogg",
      "xtraweapon03.ogg", "xtraweapon04.ogg", "bubble_hit.ogg", "bonus_eat.ogg",
      "spark_explode.ogg", "special_shield.ogg", "funny_eat.ogg", "funny_eat_burp.ogg",
      "bonus_star.ogg", "freeze.ogg", "bubble_explode.ogg", "projectile_bounce.ogg",
      "world_song_01.ogg", "switch_sound.ogg", "eggrelease.ogg", "eggbonus.ogg",
      "eggplosion.ogg", "special_shockwave.ogg", "ghost_appears.ogg", "ghost_destroyed.ogg",
      "timer_last5seconds.ogg", "clock_alarm.ogg", "timer_timeover.ogg", "toxic_explode.ogg",
      "evilmotts_shoot.ogg", "bubble_repulsion.ogg", "switch_pause.ogg", "pause.ogg",
      "sound_on.ogg", "sound_off.ogg", "holeopen.ogg", "holeclose.ogg", "eviltoxic.ogg",
      "special_bonus.ogg", "world_01.ogg", "world_02.ogg", "world_03.ogg", "world_04.ogg",
      "world_05.ogg", "level_01.ogg", "level_02.ogg", "level_03.ogg", "level_04.ogg",
      "level_05.ogg", "bonusround.ogg", "evilmotts_laugh.ogg", "evilmotts_hit.ogg",
      "evilmotts_die.ogg", "finished_level.ogg", "finished_world.ogg", "gameover.ogg",
      "bonus_round.ogg", "toxic_round.ogg", "well_done_moveonefloorup.ogg",
      "keep_your_spirits_up.ogg", "your_brainpower.ogg", "another_triumph.ogg",
      "mottsiscoming.ogg", "awesome_overcome.ogg", "game_over.ogg", "ohno_toxicbubbles.ogg",
      "performance_recorded.ogg", "world_song_01.ogg", "world_song_02.ogg", "world_song_03.ogg",
      "world_song_04.ogg", "world_song_05.ogg", "endboss.ogg", "tavik_hit.ogg",
      "tavik_dying.ogg", "berserk_on.ogg", "berserk_off.ogg"}},
  };
  for (const auto& g : groups) {
    SCOPED_TRACE(g.name);
    const auto group = vexel::TLoaderData::FindGroup(g.name);
    std::vector<std::string> registered;
    // Skips the head record and keeps the remaining URLs in registration order, so any reordering
    // fails the comparison.
    for (std::size_t i = 1; i < group->size(); ++i) registered.push_back((*group)[i]->URL);
    std::vector<std::string> expected;
    for (const std::string& file : g.files) {
      // The folder comes from the extension alone: a .png goes under image, anything else under
      // audio; with the lower-cased prefix this gives e.g.
      // packed::media/game/image/font_tavik.png.
      const char* kind = file.ends_with(".png") ? "image" : "audio";
      expected.push_back("packed::media/" + std::string(g.area) + "/" + kind + "/" + file);
    }
    EXPECT_EQ(registered, expected);
  }
}

TEST_F(StartUpTest, StoredNamesAndLevelsGiveTheNameAndVolumesTheGamePlaysWith) {
  struct Case {
    const char* line;
    std::string name;
    float sound;
  };
  // With no MUSICLEVEL line the music level keeps its default, so every case expects a music
  // volume of 0.9.
  const Case cases[] = {
      {"USERNAME = Anna", "ANNA", 0.9f},
      {"USERNAME = AB", "TAVIK", 0.9f},
      {"USERNAME = Maxim", "TAVIK", 0.9f},  // the lower-case x breaks the name
      {"SOUNDLEVEL = 10", "TAVIK", 0.9f},
      {"SOUNDLEVEL = 1", "TAVIK", 0.0f},
      {"SOUNDLEVEL = 25", "TAVIK", 0.9f},
      {"SOUNDLEVEL = LOUD", "TAVIK", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared per case so fields read in an earlier case cannot fill in a line this case leaves
    // out.
    IniFields.clear();
    IniLines.clear();
    folder.WriteText(vexel::testing::kHomeSettingsFile, std::string(c.line) + "\r\n");
    ReadSettings();
    ApplyNameAndVolumes();
    EXPECT_EQ(UserName, c.name);
    EXPECT_FLOAT_EQ(vexel::TAudio::SoundVolume, c.sound);
    EXPECT_FLOAT_EQ(vexel::TAudio::MusicVolume, 0.9f);
  }
  // Called directly on the text: the level reading itself clamps anything below 1 to 0.
  EXPECT_EQ(SettingLevel("-5"), 0) << "a level below 1 is clamped";
}

TEST_F(StartUpTest, TheNameAndLevelsAreKnownRightAfterTheSettingsAreRead) {
  // Three loose forms in one file: a space inside the key, no spaces around "=", and ":" instead
  // of "=".
  folder.WriteText(vexel::testing::kHomeSettingsFile, "SOUND LEVEL = 7\r\nUSERNAME=Anna-Maria\r\nMUSICLEVEL:3\r\n");
  UserName = "";
  // Zeroed first so the checks below can only pass if ReadSettings itself sets the name and
  // levels.
  SoundLevel = MusicLevel = 0;
  ReadSettings();
  EXPECT_EQ(UserName, "ANNA");
  // The stored 7 becomes level 6 and the stored 3 level 2, one below each.
  EXPECT_EQ(SoundLevel, 6);
  EXPECT_EQ(MusicLevel, 2);
}

TEST_F(StartUpTest, TheLogoIsBlurredIntoAPlainCopyBesideIt) {
  auto logo = vexel::platform::CreatePixmap(512, 512);
  // A solid green block over x 192 to 449, y 0 to 239, plus one red pixel at (100, 120) to the
  // left of it.
  for (int y = 0; y < 240; ++y) {
    for (int x = 192; x < 450; ++x) logo->WritePixel(x, y, 0xFF00C000);
  }
  logo->WritePixel(100, 120, 0xFFFF0000);
  const std::string file = folder / "media/game/image/tavik_logo.png";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  ASSERT_TRUE(vexel::platform::SavePixmapPng(*logo, file));
  ResourcePrefix = folder.Path().string() + "/";
  // Loaded by hand under GAME with backslashes in the path, as the resource table names it, so
  // BuildLogoSheet finds the image without the whole table.
  vexel::TLoader::ToLoad("GAME", ResourcePrefix + "media\\game\\image\\tavik_logo.png");
  vexel::TLoader::LoadAll("GAME", false);

  BuildLogoSheet();

  const auto sheet = LogoSheet->GetFramePixels("LOGOSHEET");
  ASSERT_TRUE(sheet);
  int wrong = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 192; x <= 411; ++x) {
      // The copy covers x 192 to 411, 220 wide, over the green block: all of it is transparent
      // except row 120, where the red pixel from x 100 shows 192 to the right, spread over x 292
      // to 320 at alpha 0x08.
      const bool lit = y == 120 && x >= 292 && x <= 320;
      if (sheet->ReadPixel(x, y) != (lit ? 0x08FF0000u : 0u)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(sheet->ReadPixel(412, 0), 0xFF00C000u) << "past the copy nothing changes";
  const auto blur = LogoSheet->GetFrame("LOGOBLUR");
  ASSERT_TRUE(blur);
  EXPECT_EQ(blur->Width, 220);
  EXPECT_EQ(blur->Height, 240);
  // Frame 2 because the whole sheet and LOGOBLUR come before it.
  EXPECT_EQ(LogoSheet->GetFrameNum("LOGO"), 2) << "LOGO is the first frame after the whole sheet";
}

class PleaseWaitTest : public StartUpTest {
 protected:
  PleaseWaitTest() {
    vexel::platform::headless::InstallHeadlessDisplay();
    vexel::GraphicsDriverName = "DIRECTX";
    vexel::WindowedMode = 1;
    vexel::ActiveBlend = 0;
    // A 1024 x 768 windowed frame on the headless display, which the tests read back with
    // GrabFrame.
    vexel::Vexel2D::Graphics(1024, 768, 0, 60, 0);
  }
  ~PleaseWaitTest() override {
    // Closes the display the constructor opened and clears drawing state, so the next test starts
    // without a display.
    if (vexel::CurrentDisplay != nullptr) vexel::platform::CloseDisplay(vexel::CurrentDisplay);
    vexel::CurrentDisplay = nullptr;
    vexel::WindowedMode = 0;
    vexel::platform::ResetDrawingState();
  }
  vexel::testing::FrameDriver driver;
};

TEST_F(PleaseWaitTest, TheClockAndTheTextSitWhereTheFrameIsLaidOut) {
  // A red clock, and glyphs 20 x 54 of plain white for every letter.
  auto logo = vexel::platform::CreatePixmap(256, 320);
  for (int y = 256; y < 320; ++y) {
    for (int x = 192; x < 256; ++x) logo->WritePixel(x, y, 0xFFFF0000);
  }
  LogoSheet = vexel::LoadImageSheet("LOGOSHEET", logo, -1, 0);
  LogoSheet->SetMidHandle();
  LogoSheet->SetImage("CLOCK", 192, 256, 64, 64);
  auto white = vexel::platform::CreatePixmap(32, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 32; ++x) white->WritePixel(x, y, 0xFFFFFFFF);
  }
  GameFont = vexel::TFontImage::New();
  GameFont->ImageSheet = vexel::LoadImageSheet("FONTSHEET", white, -1, 0);
  // Only the characters of "PLEASE WAIT..." get a glyph; every other index stays null.
  GameFont->ImageSheet->ImageIndex.assign(256, nullptr);
  for (const unsigned char c : std::string("PLEASWIT.")) GameFont->ImageSheet->SetData(c, 0, 0, 20, 54);
  // Handle at the top-left, so each glyph is placed from its corner.
  GameFont->ImageSheet->SetHandle(0, 0);
  GameFont->_Height = 54;

  vexel::platform::ClearScreen();
  vexel::SetBlend(3);
  DrawPleaseWait();
  const auto frame = vexel::platform::GrabFrame();
  // Bits 16 to 23 hold red and bits 0 to 7 blue; the clock is pure red, so blue pixels can only be
  // text.
  const auto red = [&](int x, int y) { return static_cast<int>((frame->ReadPixel(x, y) >> 16) & 255); };
  const auto blue = [&](int x, int y) { return static_cast<int>(frame->ReadPixel(x, y) & 255); };

  // 64 x 0.6 around (402, 379): 382.8 to 421.2 across, 359.8 to 398.2 down.
  EXPECT_NEAR(red(402, 379), 204, 1);
  EXPECT_EQ(blue(402, 379), 0);
  EXPECT_GT(red(383, 360), 0);
  EXPECT_GT(red(420, 397), 0);
  EXPECT_EQ(red(382, 379), 0);
  EXPECT_EQ(red(421, 379), 0);
  EXPECT_EQ(red(402, 359), 0);
  EXPECT_EQ(red(402, 398), 0);

  // Glyphs 10 x 27 from (423, 367): "PLEASE" to 483, a 9-pixel space,
  // "WAIT..." from 492 to 562.
  EXPECT_NEAR(blue(423, 367), 229, 1);
  EXPECT_NEAR(blue(482, 393), 229, 1);
  EXPECT_EQ(blue(422, 380), 0);
  EXPECT_EQ(blue(430, 366), 0);
  EXPECT_EQ(blue(430, 394), 0);
  // Space between words: nine empty columns, 483 to 491.
  for (int x = 483; x < 492; ++x) EXPECT_EQ(blue(x, 380), 0) << x;
  EXPECT_NEAR(blue(492, 380), 229, 1);
  EXPECT_NEAR(blue(561, 380), 229, 1);
  // "WAIT..." is seven glyphs of 10, x 492 to 561, so 562 is past the end.
  EXPECT_EQ(blue(562, 380), 0);
}

TEST(RandRangeTest, EitherOrderGivesTheSameValuesAndTheSpanIsCut) {
  std::vector<int> forward, backward;
  vexel::platform::SeedRandom(77);
  for (int i = 0; i < 200; ++i) forward.push_back(RandRange(1, 3));
  vexel::platform::SeedRandom(77);
  // Same seed with the bounds swapped must give the same 200 values, so the order of the arguments
  // does not matter.
  for (int i = 0; i < 200; ++i) backward.push_back(RandRange(3, 1));
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(*std::min_element(forward.begin(), forward.end()), 1);
  EXPECT_EQ(*std::max_element(forward.begin(), forward.end()), 3);
  int highest = 0;
  for (int i = 0; i < 5000; ++i) {
    // A span of one value always yields that value.
    EXPECT_EQ(RandRange(5, 5), 5);
    highest = std::max(highest, RandRange(0, 40000));
  }
  // Even for 0 to 40000 the result never passes 32767, yet 5000 draws get above 30000.
  EXPECT_LE(highest, 32767);
  EXPECT_GT(highest, 30000);
}

// Bounds far apart, up to the ends of int: the span is counted without
// overflow, and a span this wide reaches only its lowest 32768 values, so
// every result is the lower bound plus the generator's draw.
TEST(RandRangeTest, SpansUpToTheWholeIntRangeStartAtTheirLowerBound) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int a, b;
  } cases[] = {{kMin, kMax}, {kMax, kMin}, {0, kMax}, {kMax, 0}, {kMin, 0},
               {-2000000000, 2000000000}, {kMin, kMin + 32768}, {kMax - 40000, kMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " .. " + std::to_string(c.b));
    // The game's generator and a separate CRandom get the same seed, so draws.Next() gives the
    // same values RandRange draws.
    vexel::platform::SeedRandom(1234);
    vexel::platform::CRandom draws;
    draws.Seed(1234);
    for (int i = 0; i < 50; ++i) {
      // The sum is made in 64 bits, so the expected value is computed without int overflow.
      EXPECT_EQ(RandRange(c.a, c.b), std::int64_t{std::min(c.a, c.b)} + draws.Next());
    }
  }
}

}  // namespace
}  // namespace tavik
