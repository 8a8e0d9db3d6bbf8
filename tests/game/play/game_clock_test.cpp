/*
 * Runs the level clock's countdown in a one-level world with a live enemy. The fixture swaps in a
 * sprite icon on layer 4 and three tones, each on a channel of its own, which the headless device
 * records. AddTime starts or lengthens the countdown, driver frames move the engine clock, and
 * Update redraws the text and plays the warning, alarm and time-over tones. PlayTimes reads those
 * plays back by channel. RunOut drives 100 ms frames until Seconds is 0, and the tests check what
 * level settings, the last warning and a pending state do, then the placing, font loading and
 * removal of the display.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/sound/sound_sample.h"
#include "engine/text/text.h"
#include "engine/platform/error.h"
#include "game/play/layer_of.h"
#include "game/play/level_data.h"
#include "game/play/world_data.h"
#include "tests/game/play/world_fixture.h"
#include "tests/support/tone.h"

namespace tavik::testing {
namespace {

// Passed to LoadFont as the font's character set, in the order given.
constexpr const char* kGameFontSet =
    "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xa1\xbf\xb4\xa8\xaf<";

// The game font's picture from the media tree, registered and loaded as a
// plain file.
std::string GameFontFile() {
  // The path comes from the compile-time source root, so the picture is read from the media tree,
  // registered under FONT and loaded.
  const std::string file =
      (std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets/media/game/image/font_tavik.png").string();
  vexel::TLoader::ToLoad("FONT", file);
  vexel::TLoader::LoadAll("FONT", false);
  return file;
}

class GameClockTest : public WorldFixture {
 protected:
  GameClockTest() {
    audio = vexel::platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    // The returned level is kept so tests can change EndWhen and Last5Warning.
    level = PlayOneLevel();
    auto sheet = vexel::LoadImageSheet("LOGOSHEET", vexel::platform::CreatePixmap(512, 512), -1, 0);
    for (const char* frame : {"CLOCK", "ALARM1", "ALARM2"}) sheet->SetImage(frame, 0, 0, 64, 64);
    // The icon is cut from a blank 512-pixel sheet with all three 64 by 64 frames at 0,0.
    TGameClock::Icon = vexel::TSprite::New()->AttachToLayer(4);
    TGameClock::Icon->SetImageSheet(sheet);
    TGameClock::Icon->SetFrames(std::vector<std::string>{"CLOCK"});
    TGameClock::WarningAudio = Tone();
    TGameClock::AlarmAudio = Tone();
    TGameClock::TimeOverAudio = Tone();
    // With LastWarning at 0 no second counts as already beeped. One test sets 5 to show the
    // difference.
    TGameClock::LastWarning = 0;
    // A live enemy keeps the level from ending when the clock stops.
    LiveEnemy(0);
  }
  // The statics are nulled and the device uninstalled so later fixtures see none of this test's
  // objects.
  ~GameClockTest() override {
    TGameClock::Text = nullptr;
    TGameClock::Icon = nullptr;
    TGameClock::WarningAudio = TGameClock::AlarmAudio = TGameClock::TimeOverAudio = nullptr;
    vexel::platform::InstallAudioDevice(nullptr);
  }

  // Each call makes a new TAudio with its own channel, so plays of the three sounds can be told
  // apart.
  static std::shared_ptr<vexel::TAudio> Tone() {
    return vexel::TAudio::NewAudio(
        vexel::platform::LoadSound(vexel::testing::MakeSine(22050, 440, 16000, 0.05), 0), 1.0f,
        nullptr, 0);
  }

  // Engine times (from the clock's start) at which the sound was played.
  std::vector<int> PlayTimes(const std::shared_ptr<vexel::TAudio>& sound) {
    std::vector<int> times;
    for (const auto& record : audio->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      if (record.operation.channel == sound->Channel->Id()) times.push_back(record.time);
    }
    return times;
  }

  int Plays(const std::shared_ptr<vexel::TAudio>& sound) {
    return static_cast<int>(PlayTimes(sound).size());
  }

  // Frames of 100 ms, the sounds' commands run each frame, until the clock
  // stops.
  void RunOut() {
    // The run is bounded at 2000 frames, 200 s of engine time. A clock that never stops fails the
    // assert instead of looping.
    for (int i = 0; i < 2000 && TGameClock::Seconds != 0; ++i) {
      Frame(100);
      vexel::TAudio::UpdateAll();
    }
    ASSERT_EQ(TGameClock::Seconds, 0);
    // Plays start once the engine clock has passed the frame they came in.
    driver.Frame(16);
    // The extra 16 ms frame lets a play issued in the last frame reach the device.
    vexel::TAudio::UpdateAll();
  }

  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> audio;
  LevelPtr level;
};

// ClearTime before each case keeps clocks from adding up. 135 s after 1000 ms shows 02:14. 600 s
// after 59500 ms leaves 540.5 s, shown as 09:01, so a part-second counts as a whole one.
TEST_F(GameClockTest, ShowsMinutesAndSecondsLeft) {
  struct Case {
    int seconds;
    int after;
    const char* shown;
  } cases[] = {{45, 0, "00:45"}, {135, 0, "02:15"}, {135, 1000, "02:14"}, {600, 59500, "09:01"}};
  for (const auto& c : cases) {
    TGameClock::ClearTime();
    TGameClock::AddTime(c.seconds);
    driver.Frame(c.after);
    TGameClock::Update();
    EXPECT_EQ(TGameClock::Text->Text, c.shown) << c.seconds << " after " << c.after;
  }
}

// From 8 s the beeps fall at 3, 4, 5, 6 and 7 s. LastWarning ends at 1, and the ringing leaves two
// entities on layer 4.
TEST_F(GameClockTest, BeepsOncePerLastSecondThenRingsAndTurnsToxic) {
  TGameClock::AddTime(8);
  const int start = Now();
  RunOut();
  EXPECT_EQ(TGameClock::Text->Text, "00:00");
  const auto beeps = PlayTimes(TGameClock::WarningAudio);
  ASSERT_EQ(beeps.size(), 5u);
  // 5 seconds left from 3 s in, then one a second.
  for (int i = 0; i < 5; ++i) {
    // For i = 0 the beep must land in [3000, 3200) ms, within two 100 ms frames of 5 s being left.
    EXPECT_GE(beeps[i] - start, 3000 + 1000 * i);
    EXPECT_LT(beeps[i] - start, 3200 + 1000 * i);
  }
  EXPECT_EQ(TGameClock::LastWarning, 1);
  EXPECT_EQ(Plays(TGameClock::AlarmAudio), 1);
  EXPECT_EQ(Plays(TGameClock::TimeOverAudio), 1);
  // The toxic turn burst the enemy, which was no bubble and left none.
  EXPECT_TRUE(TEnemy::EnemyList().Empty());
  // The ringing copy of the icon stands in for it for three seconds.
  EXPECT_EQ(TGameClock::Icon->_Visible, 0);
  EXPECT_EQ(vexel::GetLayer(4)->_EntityList.Size(), 2);
}

// EndWhen 1 with Last5Warning 0 gives no beeps and no time-over. It rings once, and the enemy
// survives because there is no toxic turn.
TEST_F(GameClockTest, ALevelThatEndsByTimeRingsWithoutToxicOrTimeOverSound) {
  level->EndWhen = 1;
  level->Last5Warning = 0;
  TGameClock::AddTime(6);
  RunOut();
  EXPECT_EQ(Plays(TGameClock::WarningAudio), 0);
  EXPECT_EQ(Plays(TGameClock::AlarmAudio), 1);
  EXPECT_EQ(Plays(TGameClock::TimeOverAudio), 0);
  EXPECT_FALSE(TEnemy::EnemyList().Empty());
}

// LastWarning 5 marks the 5-second beep as done, so a 6 s run beeps only at 4, 3, 2 and 1.
TEST_F(GameClockTest, TheLastBeepOfTheLevelBeforeIsNotRepeated) {
  TGameClock::LastWarning = 5;
  TGameClock::AddTime(6);
  RunOut();
  EXPECT_EQ(Plays(TGameClock::WarningAudio), 4);
}

// A state due far ahead still lets the text reach 00:00, but nothing sounds and the enemy
// survives.
TEST_F(GameClockTest, RunsOutSilentlyWhileAStepIsPending) {
  TGameClock::AddTime(6);
  TGameWorld::NextStateTime = Now() + 1000000;
  GameState = "END LEVEL";
  RunOut();
  EXPECT_EQ(Plays(TGameClock::WarningAudio), 0);
  EXPECT_EQ(Plays(TGameClock::AlarmAudio), 0);
  EXPECT_FALSE(TEnemy::EnemyList().Empty());
  EXPECT_EQ(TGameClock::Text->Text, "00:00");
}

// On a running clock StartTime stays put: 10 s, 4 s gone, plus 5 leaves 11. After ClearTime,
// AddTime restarts from Now.
TEST_F(GameClockTest, ExtraTimeLengthensARunningClockAndRestartsAStoppedOne) {
  TGameClock::AddTime(10);
  const int start = Now();
  driver.Frame(4000);
  TGameClock::AddTime(5);
  EXPECT_EQ(TGameClock::StartTime, start);
  TGameClock::Update();
  EXPECT_EQ(TGameClock::Text->Text, "00:11");

  TGameClock::ClearTime();
  driver.Frame(2000);
  TGameClock::AddTime(5);
  EXPECT_EQ(TGameClock::StartTime, Now());
  TGameClock::Update();
  EXPECT_EQ(TGameClock::Text->Text, "00:05");
}

// Flags 9 puts the icon 105 units to the right (512 to 617); flags 4 puts it 105 units to the left
// (300 to 195).
TEST_F(GameClockTest, TheIconSitsBesideTheTextOnTheSideTheFlagsAsk) {
  TGameClock::SetPosition(512, 40, 9);
  EXPECT_EQ(TGameClock::Icon->_X, 617);
  EXPECT_EQ(TGameClock::Text->_X, 512);
  EXPECT_EQ(TGameClock::Icon->_Y, 40);
  TGameClock::SetPosition(300, 50, 4);
  EXPECT_EQ(TGameClock::X, 300);
  EXPECT_EQ(TGameClock::Icon->_X, 195);
}

// The clock's own font loader, which the game leaves unused: the text is
// made, given the loaded font and put on layer 4 at the clock's place.
TEST_F(GameClockTest, LoadFontGivesTheTextAFontOfItsOwnOnTheDisplayLayer) {
  // The text is cleared so LoadFont has to make one, and SetPosition comes first so the new text
  // takes that place.
  TGameClock::SetPosition(300, 50, 9);
  TGameClock::Text = nullptr;
  const std::string font = GameFontFile();
  TGameClock::LoadFont(font, 130, kGameFontSet, 54, 54);
  ASSERT_NE(TGameClock::Text, nullptr);
  ASSERT_NE(TGameClock::Text->Font, nullptr);
  EXPECT_EQ(TGameClock::Text->Font->_Height, 53);
  EXPECT_EQ(LayerOf(*TGameClock::Text), 4);
  EXPECT_FLOAT_EQ(TGameClock::Text->_X, 300);
  EXPECT_FLOAT_EQ(TGameClock::Text->_Y, 50);
  TGameClock::AddTime(45);
  TGameClock::Update();
  EXPECT_EQ(TGameClock::Text->Text, "00:45");
  EXPECT_GT(TGameClock::Text->TextWidth, 0) << "measured in the loaded font";

  // A second load keeps the same text object.
  const vexel::TextPtr made = TGameClock::Text;
  TGameClock::LoadFont(font, 130, kGameFontSet, 54, 54);
  EXPECT_EQ(TGameClock::Text, made) << "a second load keeps the text";
  // A file that cannot be found throws vexel::Error.
  EXPECT_THROW(TGameClock::LoadFont("media\\nowhere\\font.png", 130, "A", 8, 8), vexel::Error);
  // Removing the FONT group keeps the loaded picture from lingering for later tests.
  vexel::TLoader::RemoveAll("FONT");
}

// The text is put on layer 4 first, so its removal by Remove shows up as an empty layer.
TEST_F(GameClockTest, RemoveTakesTheDisplayOffItsLayer) {
  TGameClock::Text->AttachToLayer(4);
  TGameClock::Remove();
  EXPECT_EQ(TGameClock::Text, nullptr);
  EXPECT_EQ(TGameClock::Icon, nullptr);
  EXPECT_EQ(TGameClock::AlarmAudio, nullptr);
  EXPECT_TRUE(vexel::GetLayer(4)->_EntityList.Empty());
}

}  // namespace
}  // namespace tavik::testing
