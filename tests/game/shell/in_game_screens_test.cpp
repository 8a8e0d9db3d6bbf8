// Pictures of the escape menu and the score entry as a player sees them:
// the software device, the virtual clock and the built Packed.vxp, over a
// frozen field of the first world. Nothing is compared; people look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawing/graphics_mode.h"
#include "engine/resources/pack.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/images/sprite.h"
#include "engine/text/text.h"
#include "engine/drawing/vexel2d.h"
#include "game/shell/load_font_image.h"
#include "tests/game/shell/in_game_scene.h"
#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

namespace platform = vexel::platform;

constexpr const char* kGameCharset = "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xa1\xbf\xb4\xa8\xaf<";

// Passed to LoadFontImage below as the game font's character set; the escaped bytes stay single
// bytes in the literal, and their order is taken as given.
class InGameScreensTest : public InGameScene {
 protected:
  // Builds the scene every test here draws: a headless 1024x768 windowed display, the pack's
  // images and sounds loaded into the "GAME" group, the shared font, logo sheet and button sound
  // the menus read, then the escape menu and the frozen field behind it.
  InGameScreensTest() {
    // Installed before Graphics opens the 1024x768 mode; the destructor closes that display again
    // with CloseDisplay.
    platform::headless::InstallHeadlessDisplay();
    vexel::GraphicsDriverName = "DIRECTX";
    vexel::WindowedMode = 1;
    vexel::ActiveBlend = 0;
    vexel::Vexel2D::Graphics(1024, 768, 0, 60, 0);

    // A menu and loader groups left by an earlier test are removed before the pack is added, so
    // each test starts from the same loaded set.
    if (ActiveEscapeMenu) ActiveEscapeMenu->Remove();
    vexel::TLoader::RemoveAll("ALL");
    vexel::TPack::AddPack(vexel::testing::BuiltPackPath());
    // Every path below is built on this prefix, so the resources come from the built pack; the
    // destructor clears it again.
    ResourcePrefix = "Packed::";
    for (const char* image : {"font_tavik", "tavik_logo", "background_world_1", "enemy_bonus"}) {
      vexel::TLoader::ToLoad("GAME", ResourcePrefix + "media\\game\\image\\" + image + ".png");
    }
    for (const char* sound : {"button", "switch_sound", "pause", "switch_pause", "sound_on", "sound_off",
                              "performance_recorded"}) {
      vexel::TLoader::ToLoad("GAME", ResourcePrefix + "media\\game\\audio\\" + sound + ".ogg");
    }
    // Loads the whole "GAME" group queued above at once; the images and sounds fetched by path
    // below rely on this having run first.
    vexel::TLoader::LoadAll("GAME", false);

    GameFont = LoadFontImage(ResourcePrefix + "media\\game\\image\\font_tavik.png", 130, kGameCharset, 54, 54);
    GameFont->SetShadowDistance(2);
    // Both names point at one font, so the fixed widths FrozenField sets on GameFont also reach
    // menu text.
    MenuFont = GameFont;
    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", ResourcePrefix + "media\\game\\image\\tavik_logo.png", 2, 1);
    LogoSheet->SetMidHandle();
    LogoSheet->SetImage("CORNER", 32, 256, 32, 32, {1.0f, 0.0f});
    LogoSheet->SetImage("CURSOR", 0, 256, 32, 32, {0.3f, 0.08f});
    // HEARTIMAGE is the frame the three hearts in FrozenField show.
    LogoSheet->SetImage("HEARTIMAGE", 128, 256, 64, 64);
    ButtonSound = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\button.ogg", 0.7f);

    // Kept in the fixture so tests can pass it to RunMenu, and published as ActiveEscapeMenu,
    // which the next fixture's constructor removes.
    escape = std::make_shared<InGameEscape>();
    escape->Initialize();
    ActiveEscapeMenu = escape;
    // Runs last because it uses LogoSheet and GameFont, which must exist by now.
    FrozenField();
  }
  // Drops the font and prefix, closes the display if one is open and resets windowed mode and
  // drawing state, so the next fixture starts from a closed display.
  ~InGameScreensTest() override {
    GameFont = nullptr;
    ResourcePrefix.clear();
    if (vexel::CurrentDisplay != nullptr) platform::CloseDisplay(vexel::CurrentDisplay);
    vexel::CurrentDisplay = nullptr;
    vexel::WindowedMode = 0;
    platform::ResetDrawingState();
  }

  // The first world's backdrop with bubbles, three hearts and a score, as
  // the game leaves them when it stops for a menu.
  void FrozenField() {
    // One backdrop sheet drawn four times, at x and y of 256 and 768, all on layer 1; bubbles go
    // on layer 3 and hearts on layer 4.
    auto backdrop = vexel::LoadImageSheet("BACKDROP", ResourcePrefix + "media\\game\\image\\background_world_1.png", 2, 0);
    for (float x : {256.0f, 768.0f}) {
      for (float y : {256.0f, 768.0f}) {
        auto tile = vexel::TSprite::New();
        tile->SetImageSheet(backdrop);
        tile->Position(x, y);
        tile->AttachToLayer(1);
      }
    }
    auto bubbles = vexel::LoadImageSheet("ENEMYBONUSSHEET", ResourcePrefix + "media\\game\\image\\enemy_bonus.png", 2, 0);
    bubbles->SetMidHandle();
    struct Bubble {
      const char* frame;
      int x, y, w, h;
      float at_x, at_y;
    };
    // Each bubble cuts its frame from the sheet and shows only that frame; the two TINYBUBBLE
    // entries reuse one rectangle to place two sprites.
    for (const Bubble& b : {Bubble{"BIGBUBBLE", 0, 0, 192, 192, 760, 210}, Bubble{"MEDIUMBUBBLE", 192, 0, 128, 128, 240, 560},
                            Bubble{"SMALLBUBBLE", 192, 128, 96, 96, 660, 610}, Bubble{"TINYBUBBLE", 320, 0, 64, 64, 300, 230},
                            Bubble{"TINYBUBBLE", 320, 0, 64, 64, 880, 520}}) {
      bubbles->SetImage(b.frame, b.x, b.y, b.w, b.h);
      auto bubble = vexel::TSprite::New();
      bubble->SetImageSheet(bubbles);
      bubble->SetFrames(std::vector<std::string>{b.frame});
      bubble->Position(b.at_x, b.at_y);
      bubble->AttachToLayer(3);
    }
    for (int i = 0; i < 3; ++i) {
      auto heart = vexel::TSprite::New();
      heart->SetImageSheet(LogoSheet);
      heart->SetFrames(std::vector<std::string>{"HEARTIMAGE"});
      // Hearts at x 35, 73 and 111, all at y 32.
      heart->Position(35.0f + 38 * i, 32);
      heart->AttachToLayer(4);
    }
    // The score as the player set-up shows it, which also gives the game
    // font its fixed widths.
    player->Score->SetFont(GameFont);
    std::vector<int> widths{18, 35};
    GameFont->SetFixedWidth(widths);
    player->Score->SetPosition(1008, 40, 12);
    // Score and count both get 12340 and UpdateText builds the text now, so it is already drawn in
    // the first frame.
    player->Score->AddScore(12340);
    player->Score->AddCount(12340);
    player->Score->UpdateText();
    // A new world machine keeps the head-up display faded out until play.
    vexel::GetLayer(4)->Fx_Clear("ALL");
    vexel::GetLayer(4)->Alpha(1);
  }
};

TEST_F(InGameScreensTest, TheEscapeMenuOverTheFrozenGame) {
  // A fixed volume level, so the menu is drawn in the same state on every run.
  GameVolumeLevel = 6;
  std::string saved;
  script = [&](int flip) {
    // The pointer is placed early so it has settled by the picture taken at flip 45.
    if (flip == 3) driver.System().MoveMouseTo(414, 420);
    if (flip == 45) {
      saved = vexel::testing::SaveScreenshot("20-escape.png");
      // Escape (27) is tapped only after the picture is saved; the test expects RunMenu to return
      // 1 once the menu ends.
      driver.System().TapKey(27);
    }
  };
  EXPECT_EQ(RunMenu(*escape), 1);
  // A non-empty path shows the flip-45 step ran before the menu ended.
  EXPECT_FALSE(saved.empty());
}

TEST_F(InGameScreensTest, TheScoreEntry) {
  UserName = "ABC";
  auto entry = std::make_shared<InGameScoreEntry>();
  entry->Initialize();
  ActiveScoreEntry = entry;
  std::string saved;
  script = [&](int flip) {
    if (flip == 3) driver.System().MoveMouseTo(402, 557);
    if (flip == 45) {
      saved = vexel::testing::SaveScreenshot("20-score-entry.png");
      // The entry's command and ClickIt handler are set directly to end it without a key; the test
      // expects RunMenu to return 1.
      entry->SetCommand("CLICKING", 0);
      entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
    }
  };
  EXPECT_EQ(RunMenu(*entry), 1);
  EXPECT_FALSE(saved.empty());
}

// The name spelled by clicks and keys that came in one frame, in turn.
TEST_F(InGameScreensTest, TheScoreEntryWithANameClickedAndTyped) {
  UserName = "";
  auto entry = std::make_shared<InGameScoreEntry>();
  entry->Initialize();
  ActiveScoreEntry = entry;
  std::string saved;
  script = [&](int flip) {
    if (flip == 3) {
      for (const char letter : std::string("TAVIK")) {
        if (letter == 'A' || letter == 'I') {
          driver.System().TypeText(std::string(1, letter));
        } else {
          const int i = letter - 'A';
          driver.System().MoveMouseTo(292 + (i % 9) * 55, (i / 9) * 55 + 500);
          driver.System().ClickButton(1);
        }
      }
      // Moving the pointer away after the clicks keeps any hover state on the letters out of the
      // picture.
      driver.System().MoveMouseTo(640, 420);
    }
    if (flip == 120) {
      saved = vexel::testing::SaveScreenshot("20-score-entry-clicked-and-typed.png");
      entry->SetCommand("CLICKING", 0);
      entry->ClickIt = InGameScoreEntry::CloseInGameEscape;
    }
  };
  EXPECT_EQ(RunMenu(*entry), 1);
  // The name only reads "TAVIK" if the clicks and typed letters were applied in the order they
  // were queued.
  EXPECT_EQ(UserName, "TAVIK");
  EXPECT_FALSE(saved.empty());
}

// The icon clicked with the pointer gone from it in the same frame.
TEST_F(InGameScreensTest, TheEscapeMenuAfterAClickOnTheMuteIcon) {
  GameVolumeLevel = 6;
  std::string saved;
  script = [&](int flip) {
    if (flip == 10) {
      // The click on the mute icon and the move away happen in the same flip, yet Muted must still
      // become 1.
      driver.System().MoveMouseTo(34, 738);
      driver.System().ClickButton(1);
      driver.System().MoveMouseTo(230, 700);
    }
    if (flip == 45) {
      saved = vexel::testing::SaveScreenshot("20-escape-muted.png");
      driver.System().TapKey(27);
    }
  };
  EXPECT_EQ(RunMenu(*escape), 1);
  EXPECT_EQ(Muted, 1);
  EXPECT_FALSE(saved.empty());
}

}  // namespace
}  // namespace tavik::testing
