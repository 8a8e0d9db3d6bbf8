// The escape menu over a game: YES leaves the game behind blocks while the
// sounds fade, Escape closes it, M and the icon switch the sound, the
// volume bar moves both volumes; and ToggleMute, the M key during play.
#include "game/shell/in_game_escape.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/input.h"
#include "game/shell/screen_fader.h"
#include "tests/game/shell/in_game_scene.h"
#include "tests/support/temp_folder.h"

namespace tavik::testing {
namespace {

namespace platform = vexel::platform;

// The cover of the blocky fade centred at (x, y) on layer 10.
vexel::EntityPtr CoverAt(float x, float y) {
  for (const auto& entity : vexel::GetLayer(10)->_EntityList.Snapshot()) {
    if (entity->_X == x && entity->_Y == y) return entity;
  }
  return nullptr;
}

// Every channel of the game's sounds is silent; the free channel, which
// carries the cues, follows no master volume.
bool AllSilent() {
  bool silent = true;
  vexel::TAudio::AudioList().ForEach([&](const std::shared_ptr<vexel::TAudio>& sound) {
    if (sound->Channel && sound->Channel->Volume() != 0) silent = false;
  });
  return silent;
}

class InGameEscapeTest : public InGameScene {
 protected:
  // Opens the menu directly, with one frame to show it.
  void OpenMenu() {
    escape->Open(0);
    driver.Frame();
  }

  // Holds the button at (x, y) for one frame of the menu.
  void HoldAt(int x, int y) {
    driver.System().MoveMouseTo(x, y);
    driver.System().PressButton(1);
    Settle();
    escape->Update(0);
  }

  // One frame of the road, sounds included.
  void Settle() {
    driver.Frame();
    vexel::TAudio::UpdateAll();
  }

  // The sound on again, without the icon a toggle leaves behind.
  void FlipBack() {
    Muted = 0;
    vexel::TAudio::ForceVolume(vexel::TAudio::UserMasterVolume);
    if (MuteIcon) MuteIcon->Remove();
    MuteIcon = nullptr;
  }
};

TEST_F(InGameEscapeTest, YesLeavesTheGameBehindBlocksWhileEverySoundFades) {
  vexel::testing::TempFolder folder;
  std::filesystem::current_path(folder.Path());
  LocalScoreTable = std::make_shared<TScoreTable>();
  player->Score->AddScore(500);
  PlayOneLevel();
  int action = 0;
  struct Seen {
    int at;
    bool first, second;
    float volume;
  };
  std::vector<Seen> seen;
  script = [&](int flip) {
    if (flip == 5) ClickAt(412, 416);
    if (action == 0 && escape->CommandName == "CLICKING") action = escape->CommandTimer;
    if (action != 0 && Now() >= action) {
      const auto first = CoverAt(64, 64);
      const auto second = CoverAt(192, 64);
      seen.push_back({Now() - action, first && first->_Visible != 0, second && second->_Visible != 0,
                      escape->SwitchSound->Volume});
    }
  };
  EXPECT_EQ(RunMenu(*escape), 1);
  ASSERT_NE(action, 0);
  EXPECT_EQ(GameState, "ESCAPE GAME");
  EXPECT_GE(Now() - action, 1500);
  EXPECT_LT(Now() - action, 1516);
  ASSERT_FALSE(seen.empty());
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.at);
    // Each wave shows in the first frame past its start.
    if (s.at < 500 || s.at > 516) {
      EXPECT_EQ(s.first, s.at > 500);
    }
    if (s.at < 1000 || s.at > 1016) {
      EXPECT_EQ(s.second, s.at > 1000);
    }
    // The switch sound fades from 0.6 to silence over the 1.5 seconds.
    EXPECT_NEAR(s.volume, 0.6f * (1 - std::min(s.at, 1500) / 1500.0f), 0.03f);
  }
  EXPECT_EQ(Plays(ButtonSound), 1);

  EXPECT_EQ(TGameWorld::Update(), 2);
  // A game left this way reports nothing: no worker fills the empty table.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(LocalScoreTable->Count(), 0);
  LocalScoreTable = nullptr;
}

TEST_F(InGameEscapeTest, EscapeClosesTheMenuInTheNextFrameWithoutTheClickSound) {
  int open = 0;
  script = [&](int flip) {
    if (flip == 3) driver.System().TapKey(27);
    if (escape->TemporalSprites) open = flip;
  };
  const int pauses = Plays(escape->PauseSound);
  EXPECT_EQ(RunMenu(*escape), 1);
  EXPECT_EQ(open, 4);
  EXPECT_EQ(flips, 4);
  // The last cursor stars go by themselves.
  for (int i = 0; i < 30; ++i) Settle();
  EXPECT_EQ(Plays(ButtonSound), 0);
  EXPECT_EQ(Plays(escape->PauseSound) - pauses, 2);
  // Nothing of the menu stays: bands, heading, fields, cursor, icon, bar.
  for (int layer : {7, 8, 9, 10}) EXPECT_EQ(vexel::GetLayer(layer)->_EntityList.Size(), 0) << layer;
  EXPECT_EQ(MenuCursor, nullptr);
  EXPECT_EQ(MuteIcon, nullptr);
  EXPECT_EQ(GameState, "");
}

TEST_F(InGameEscapeTest, MInTheMenuMutesWithThePopAndTheIconOutlivesAQuickClose) {
  std::vector<int> iconGoneAt;
  int closedAt = 0;
  script = [&](int flip) {
    if (flip == 3) driver.System().TapKey(77);
    if (flip == 5) {
      EXPECT_EQ(Muted, 1);
      EXPECT_TRUE(AllSilent());
      EXPECT_EQ(MuteIcon->_Frame, 0);
      driver.System().TapKey(27);
    }
  };
  EXPECT_EQ(RunMenu(*escape), 1);
  closedAt = Now();
  EXPECT_EQ(Muted, 1);
  EXPECT_EQ(Plays(escape->SwitchSound), 1);
  // The pop was less than 850 ms ago: the icon stays, fades and goes.
  ASSERT_NE(MuteIcon, nullptr);
  ASSERT_EQ(MuteIcon->Removed(), 0);
  while (MuteIcon->Removed() == 0 && Now() - closedAt < 3000) driver.Frame();
  EXPECT_GE(Now() - closedAt, 1250 - 3 * 16);
  EXPECT_LE(Now() - closedAt, 1250 + 16);
  // M during play works again.
  ToggleMute();
  EXPECT_EQ(Muted, 0);
}

TEST_F(InGameEscapeTest, TheIconOfAVolumeChangeGoesAfterAQuickCloseToo) {
  GameVolumeLevel = 6;
  SoundLevel = 6;
  MusicLevel = 6;
  OpenMenu();
  HoldAt(90, 730);
  ASSERT_EQ(GameVolumeLevel, 3);
  escape->Closed();
  ASSERT_NE(MuteIcon, nullptr);
  const int closedAt = Now();
  while (MuteIcon->Removed() == 0 && Now() - closedAt < 3000) driver.Frame();
  EXPECT_GE(Now() - closedAt, 1250);
  EXPECT_LE(Now() - closedAt, 1250 + 16);
}

// A click on the icon switches the sound where it was made: the pointer
// may leave the icon, or come onto it, in the frame of the click.
TEST_F(InGameEscapeTest, AClickOnTheIconSwitchesTheSoundWhereItWasMade) {
  struct Case {
    const char* what;
    int clickX, clickY;  // where the button went down
    int thenX, thenY;    // where the pointer went in the same frame
    bool switched;
  } cases[] = {
      {"on the icon", 40, 740, 40, 740, true},
      {"on the icon, the pointer gone at once", 40, 740, 512, 300, true},
      // Farther than 24 pixels from its centre the icon does not answer.
      {"25 pixels off its centre", 32 + 25, 736, 32 + 25, 736, false},
      {"off the icon, the pointer onto it at once", 512, 300, 32, 736, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMenu();
    // The opening command fires.
    escape->UpdateAll();
    audio->ClearRecords();
    driver.System().MoveMouseTo(c.clickX, c.clickY);
    driver.System().ClickButton(1);
    driver.System().MoveMouseTo(c.thenX, c.thenY);
    Settle();
    escape->UpdateAll();
    EXPECT_EQ(Muted, c.switched ? 1 : 0);
    ASSERT_NE(MuteIcon, nullptr);
    EXPECT_EQ(MuteIcon->ImageFrames.at(0)->Name, c.switched ? "MUTEON" : "MUTEOFF");
    EXPECT_FLOAT_EQ(escape->AudioBar->Bars[0]->_Alpha, 250 / 255.0f - (c.switched ? 0.3f : 0.0f));
    EXPECT_EQ(vexel::TAudio::MasterVolume, c.switched ? 0.0f : 1.0f);
    for (int i = 0; i < 20; ++i) Settle();
    EXPECT_EQ(Plays(escape->SwitchSound), c.switched ? 1 : 0);
    EXPECT_EQ(Plays(escape->SoundOFF), c.switched ? 1 : 0);
    EXPECT_EQ(Plays(escape->SoundON), 0);
    escape->Closed();
    // The next case starts with the sound on and no icon.
    if (Muted == 1) FlipBack();
  }
}

TEST_F(InGameEscapeTest, PressingTheBarMovesBothVolumesByATenthABlock) {
  SoundLevel = 9;
  MusicLevel = 4;
  GameVolumeLevel = 6;
  vexel::TAudio::SetSoundVolume(0.9f);
  vexel::TAudio::SetMusicVolume(0.4f);
  OpenMenu();
  HoldAt(90, 730);
  Settle();
  EXPECT_EQ(escape->AudioBar->Level, 3);
  EXPECT_EQ(GameVolumeLevel, 3);
  EXPECT_NEAR(vexel::TAudio::SoundVolume, 0.6f, 1e-5f);
  EXPECT_NEAR(vexel::TAudio::MusicVolume, 0.1f, 1e-5f);
  EXPECT_EQ(SoundLevel, 6);
  EXPECT_EQ(MusicLevel, 1);
  EXPECT_EQ(Plays(ButtonSound), 1);
  // Held on the same block, nothing more changes.
  HoldAt(90, 730);
  Settle();
  EXPECT_EQ(SoundLevel, 6);
  EXPECT_EQ(Plays(ButtonSound), 1);
  // Going up past the top clamps the levels.
  HoldAt(144, 730);
  EXPECT_EQ(GameVolumeLevel, 9);
  EXPECT_EQ(SoundLevel, 9);
  EXPECT_EQ(MusicLevel, 7);
  escape->Closed();
}

TEST_F(InGameEscapeTest, TheBarAnswersOnlyInsideItsBox) {
  struct Case {
    int x, y;
    bool touched;
  } cases[] = {{61, 730, true},  {60, 730, false}, {144, 730, true}, {145, 730, false},
               {90, 714, true},  {90, 713, false}, {90, 751, true},  {90, 752, false}};
  OpenMenu();
  for (const Case& c : cases) {
    GameVolumeLevel = 5;
    escape->AudioBar->Update(5, 0);
    Muted = 1;
    HoldAt(c.x, c.y);
    driver.System().ReleaseButton(1);
    // A touch always switches the mute off.
    EXPECT_EQ(Muted == 0, c.touched) << c.x << "," << c.y;
  }
  escape->Closed();
}

TEST_F(InGameEscapeTest, DraggingTheBarWhileMutedUnmutesFirst) {
  GameVolumeLevel = 5;
  OpenMenu();
  escape->SetMute();
  ASSERT_EQ(Muted, 1);
  for (int i = 0; i < 20; ++i) Settle();
  audio->ClearRecords();
  HoldAt(120, 730);
  EXPECT_EQ(Muted, 0);
  EXPECT_FALSE(AllSilent());
  for (int i = 0; i < 20; ++i) Settle();
  EXPECT_EQ(Plays(escape->SoundON), 1);
  EXPECT_EQ(Plays(escape->SoundOFF), 0);
  EXPECT_EQ(escape->AudioBar->Level, 7);
  escape->Closed();
}

TEST_F(InGameEscapeTest, MDuringPlayIsDeadWhileTheLastIconShows) {
  const int t = Now();
  ToggleMute();
  EXPECT_EQ(Muted, 1);
  EXPECT_TRUE(AllSilent());
  ASSERT_NE(MuteIcon, nullptr);
  EXPECT_EQ(MuteIcon->_Frame, 0);
  EXPECT_EQ(MuteIcon->ImageFrames.size(), 1u);
  EXPECT_EQ(MuteIcon->ImageFrames[0]->Name, "MUTEON");
  while (Now() - t < 1000) driver.Frame();
  ToggleMute();
  EXPECT_EQ(Muted, 1);
  while (Now() - t < 1300) driver.Frame();
  ToggleMute();
  EXPECT_EQ(Muted, 0);
  EXPECT_FALSE(AllSilent());
  EXPECT_EQ(MuteIcon->ImageFrames[0]->Name, "MUTEOFF");
}

}  // namespace
}  // namespace tavik::testing
