// The level clock as a game's start makes it from the built pack: its
// three frames cut from the logo sheet, the icon on layer 4, the game font
// at fixed widths with a two-pixel shadow, the display centred at the top
// and the three clock sounds at their volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/text/text.h"
#include "game/play/game_clock.h"
#include "tests/game/play/player_scene.h"

namespace tavik::testing {
namespace {

// The built pack's three clock sounds are loaded before Initialize runs from position 0,0 and
// flags 2. The destructor restores those statics so every test's clock starts alike.
class GameClockStart : public PlayerScene {
 protected:
  GameClockStart() {
    // Each file is queued under the CLOCK group and the group is loaded at once, so the sounds
    // exist before Initialize.
    for (const char* file : {"timer_last5seconds.ogg", "clock_alarm.ogg", "timer_timeover.ogg"}) {
      vexel::TLoader::ToLoad("CLOCK", Media(std::string("audio\\") + file));
    }
    vexel::TLoader::LoadAll("CLOCK", false);
    // Initialize is expected to replace these with 512, 40 and flags 9, as the second test checks.
    TGameClock::X = TGameClock::Y = 0;
    TGameClock::Flags = 2;
    TGameClock::Initialize();
  }
  ~GameClockStart() override {
    TGameClock::Remove();
    TGameClock::X = TGameClock::Y = 0;
    TGameClock::Flags = 2;
  }
};

TEST_F(GameClockStart, CutsItsThreeFramesFromTheLogoSheet) {
  for (const auto& [name, x] :
       std::vector<std::pair<std::string, int>>{{"CLOCK", 192}, {"ALARM1", 256}, {"ALARM2", 320}}) {
    SCOPED_TRACE(name);
    const vexel::ImageDataPtr frame = LogoSheet->GetFrame(name);
    ASSERT_TRUE(frame);
    // UV is a fraction of the sheet's power-of-two size, so scaling back gives the pixel corner.
    // The three frames sit 64 pixels apart on the row at y 256.
    EXPECT_FLOAT_EQ(frame->UV[0] * LogoSheet->Pow2Width, x);
    EXPECT_FLOAT_EQ(frame->UV[1] * LogoSheet->Pow2Height, 256);
    EXPECT_EQ(frame->Width, 64);
    EXPECT_EQ(frame->Height, 64);
  }
  ASSERT_TRUE(TGameClock::Icon);
  EXPECT_EQ(TGameClock::Icon->ImageFrames.at(0)->Name, "CLOCK");
  EXPECT_EQ(vexel::GetLayer(4)->_EntityList.Contains(TGameClock::Icon.get()), true);
}

TEST_F(GameClockStart, ShowsTheGameFontCentredAtTheTopWithTheIconBeside) {
  ASSERT_TRUE(TGameClock::Text);
  EXPECT_EQ(TGameClock::Text->Font, GameFont);
  EXPECT_EQ(GameFont->FixedWidth, (std::vector<int>{18, 35}));
  EXPECT_EQ(GameFont->_ShadowShift, 2);
  EXPECT_EQ(TGameClock::X, 512);
  EXPECT_EQ(TGameClock::Y, 40);
  EXPECT_EQ(TGameClock::Flags, 9);
  EXPECT_FLOAT_EQ(TGameClock::Text->_X, 512);
  EXPECT_FLOAT_EQ(TGameClock::Text->_Y, 40);
  // With flags 9 the icon sits 105 units right of the text, 617 for a text at 512.
  EXPECT_FLOAT_EQ(TGameClock::Icon->_X, 512 + 105);
  EXPECT_FLOAT_EQ(TGameClock::Icon->_Y, 40);
}

TEST_F(GameClockStart, LoadsTheThreeClockSoundsAtTheirVolumes) {
  const struct {
    const std::shared_ptr<vexel::TAudio>* sound;
    float volume;
  } cases[] = {{&TGameClock::WarningAudio, 0.15f},
               {&TGameClock::AlarmAudio, 0.15f},
               {&TGameClock::TimeOverAudio, 0.2f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(*c.sound);
    EXPECT_FLOAT_EQ((*c.sound)->Volume, c.volume);
    // Flags 0 marks a sound rather than music.
    EXPECT_EQ((*c.sound)->Flags, 0) << "a sound, not music";
  }
  // Each sound has a sample of its own, so no two neighbours share one.
  EXPECT_NE(TGameClock::WarningAudio->Sound, TGameClock::AlarmAudio->Sound);
  EXPECT_NE(TGameClock::AlarmAudio->Sound, TGameClock::TimeOverAudio->Sound);
}

}  // namespace
}  // namespace tavik::testing
