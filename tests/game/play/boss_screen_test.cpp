/*
 * Plays the sixth world's boss through the game's own state machine on a headless display, using
 * the built resource pack, and saves a mid-fight screenshot. The fixture loads the boss world's
 * sounds, background, enemy sheet and font from the pack under the "Packed::" prefix. It cuts the
 * enemy bonus sheet, gives that sheet to every enemy kind, and then defines the worlds. The
 * teardown undoes each global it set. GameFrame advances the virtual clock by 10 ms, then runs
 * polling, layer update, audio, world update, clear and draw in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/resources/pack.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/platform/poll.h"
#include "engine/drawing/vexel2d.h"
#include "game/play/boss.h"
#include "game/play/bubble_behaviour.h"
#include "game/play/enemy_bonus_frames.h"
#include "game/play/enemy_kinds.h"
#include "game/play/world_table.h"
#include "game/shell/load_font_image.h"
#include "game/shell/program_values.h"
#include "tests/game/play/world_fixture.h"
#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

// The boss world played by the game's state machine on the software
// device, from the built pack, on the virtual clock.
class BossScreen : public WorldFixture {
 protected:
  BossScreen() {
    vexel::platform::headless::InstallHeadlessDisplay();
    // The driver name and windowed mode must be set before Graphics opens the 1024x768 device.
    vexel::GraphicsDriverName = "DIRECTX";
    vexel::WindowedMode = 1;
    vexel::Vexel2D::Graphics(1024, 768, 0, 60, 0);
    vexel::TLoader::RemoveAll("ALL");
    vexel::TPack::AddPack(vexel::testing::BuiltPackPath());
    ResourcePrefix = "Packed::";
    for (const char* file :
         {"endboss.ogg", "evilmotts_laugh.ogg", "gameover.ogg", "game_over.ogg",
          "awesome_overcome.ogg", "evilmotts_shoot.ogg", "evilmotts_hit.ogg", "evilmotts_die.ogg",
          "holeopen.ogg", "holeclose.ogg", "eviltoxic.ogg"}) {
      vexel::TLoader::ToLoad("GAME", ResourcePrefix + "media\\game\\audio\\" + file);
    }
    for (const char* file : {"background_world_6.png", "enemy_bonus.png", "font_tavik.png"}) {
      vexel::TLoader::ToLoad("GAME", ResourcePrefix + "media\\game\\image\\" + file);
    }
    // Every queued file is loaded under the GAME group before the font and sheet are built from
    // them.
    vexel::TLoader::LoadAll("GAME", false);
    GameFont = LoadFontImage(ResourcePrefix + "media\\game\\image\\font_tavik.png", 130,
                             "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xA1\xBF\xB4\xA8\xAF<",
                             54, 54);

    sheet = vexel::LoadImageSheet("ENEMYBONUSSHEET",
                                  ResourcePrefix + "media\\game\\image\\enemy_bonus.png", 2, 1);
    sheet->SetMidHandle();
    CutEnemyBonusFrames(*sheet);
    sheet->SetReady();

    TEnemy::EnemyTypes.clear();
    DefineEnemyKinds();
    // DefineEnemyKinds just rebuilt the list, so every kind, the boss and its bullets included,
    // draws from this one sheet.
    for (const EnemyDataPtr& kind : TEnemy::EnemyTypes) kind->ImageSheet = sheet;
    DefineWorlds();
  }
  ~BossScreen() override {
    TEnemy::RemoveAll();
    if (TGameWorld::CurrentWorld) TGameWorld::CurrentWorld->ClearWorld();
    // Worlds is reset to a single null entry rather than emptied.
    TGameWorld::Worlds = {nullptr};
    GameFont = nullptr;
    ResourcePrefix.clear();
    vexel::TLoader::RemoveAll("ALL");
    if (vexel::CurrentDisplay != nullptr) vexel::platform::CloseDisplay(vexel::CurrentDisplay);
    vexel::CurrentDisplay = nullptr;
    vexel::WindowedMode = 0;
    vexel::platform::ResetDrawingState();
  }

  // One 10 ms frame of the game's road.
  void GameFrame() {
    driver.System().Advance(10);
    vexel::platform::PollSystem();
    vexel::tLAYER::UpdateAll();
    vexel::TAudio::UpdateAll();
    TGameWorld::Update();
    vexel::platform::ClearScreen();
    vexel::tLAYER::DrawAll();
  }

  vexel::ImageSheetPtr sheet;
};

TEST_F(BossScreen, MidFightTheBossSmokesShootsAndOpensAHole) {
  // WorldNumber is set after StartGame. Up to 3000 frames, 30 s of virtual time, are run until
  // GameState is empty and an enemy exists, and the world number must by then read 6.
  TGameWorld::StartGame(1000);
  TGameWorld::WorldNumber = 5;
  EnemyDataPtr boss;
  for (int i = 0; i < 3000 && !boss; ++i) {
    GameFrame();
    if (GameState.empty()) boss = TEnemy::First();
  }
  ASSERT_TRUE(boss) << "the boss level did not start";
  EXPECT_EQ(TGameWorld::WorldNumber, 6);
  EXPECT_EQ(boss->UID, EnemyDadoz->UID);

  // The first hole opens 5100 ms into the cycle; 600 ms later it is wide,
  // its flash at full strength, its bubble coming out, and the bullets of
  // the last three volleys still fall.
  const int t0 = vexel::TGlobalTimer::CurrentTime;
  while (vexel::TGlobalTimer::CurrentTime - t0 < 5700) GameFrame();
  // The boss must still be alive, and no lower than y 100, at the moment the screenshot is taken.
  ASSERT_EQ(TEnemy::EnemyList().Contains(boss.get()), true);
  EXPECT_GE(boss->Sprite->_Y, 100);
  int bullets = 0;
  int toxic = 0;
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& e) {
    bullets += e->UID == EnemyDadozBullet->UID ? 1 : 0;
    toxic += e->UID == EnemyDadozToxic->UID ? 1 : 0;
  });
  // At least two bullets, from the last volleys, are still falling, and exactly one toxic bubble
  // is out.
  EXPECT_GE(bullets, 2);
  EXPECT_EQ(toxic, 1);
  vexel::testing::SaveScreenshot("21-boss.png");
}

}  // namespace
}  // namespace tavik::testing
