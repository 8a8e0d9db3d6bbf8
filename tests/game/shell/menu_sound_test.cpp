// What a menu plays: the click sound of a field, and its background music
// faded in on opening and out on closing, as the recording device hears
// them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "game/shell/game_menu.h"
#include "tests/game/shell/menu_scene.h"
#include "tests/support/tone.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;
using Kind = platform::AudioOperation::Kind;

// The recording device is installed before the audio starts, so every play is recorded with its
// channel and time. The cursor rests on the field, so a click lands on it.
class MenuSoundTest : public testing::MenuScene {
 protected:
  MenuSoundTest() {
    audio = platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    ButtonSound = Tone();
    field = menu.AddField("PLAY", nullptr);
    field->SetPosition(512, 300);
    PlaceCursor(512, 300);
  }
  // Drops both sounds and the device so the next test finds no audio left behind.
  ~MenuSoundTest() override {
    ButtonSound.reset();
    menu.BackgroundMusic.reset();
    platform::InstallAudioDevice(nullptr);
  }

  static std::shared_ptr<vexel::TAudio> Tone() {
    return vexel::TAudio::NewAudio(platform::LoadSound(vexel::testing::MakeSine(22050, 440, 16000, 0.1), 0), 0.8f,
                                   nullptr, 0);
  }

  // Advances the clock by ms first, so the audio and the menu both act on the new time.
  void Step(int ms = 10) {
    driver.Frame(ms);
    vexel::TAudio::UpdateAll();
    menu.UpdateAll();
  }

  // The records of the sound's channel of one kind.
  std::vector<platform::headless::AudioRecord> Of(const std::shared_ptr<vexel::TAudio>& sound, Kind kind) const {
    std::vector<platform::headless::AudioRecord> records;
    for (const auto& record : audio->RecordsOf(kind)) {
      // Keeps only this sound's channel, so the button's plays and the music's are not mixed.
      if (record.operation.channel == sound->Channel->Id()) records.push_back(record);
    }
    return records;
  }

  std::shared_ptr<platform::headless::RecordingAudioDevice> audio;
  TGameMenu menu;
  TextFieldPtr field;
};

TEST_F(MenuSoundTest, AClickedFieldSoundsAfter100Ms) {
  menu.Open(0);
  Step();
  driver.System().ClickButton(1);
  Step();
  ASSERT_EQ(menu.CommandName, "CLICKING");
  const int clickedAt = platform::Millisecs();
  // Nine 10 ms steps reach 90 ms with no play; three more reach 120 ms, and the one play is
  // stamped between 100 and 110 ms after the click.
  for (int i = 0; i < 9; ++i) Step();
  EXPECT_TRUE(Of(ButtonSound, Kind::kPlay).empty());
  for (int i = 0; i < 3; ++i) Step();
  const auto plays = Of(ButtonSound, Kind::kPlay);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_GE(plays[0].time, clickedAt + 100);
  EXPECT_LE(plays[0].time, clickedAt + 110);
}

TEST_F(MenuSoundTest, TheMusicRisesFromSilenceAfterTheOpeningDelayAndFallsOnClosing) {
  menu.BackgroundMusic = Tone();
  const int openedAt = platform::Millisecs();
  menu.Open(200);
  EXPECT_EQ(menu.BackgroundMusic->Volume, 0);
  while (platform::Millisecs() < openedAt + 190) Step();
  EXPECT_TRUE(Of(menu.BackgroundMusic, Kind::kPlay).empty());
  Step(20);
  ASSERT_EQ(Of(menu.BackgroundMusic, Kind::kPlay).size(), 1u);
  // Halfway up the rise, the volume is between 0.2 and 0.6; by 1300 ms after opening it has
  // reached the tone's full 0.8.
  Step(500);
  EXPECT_GT(menu.BackgroundMusic->Volume, 0.2f);
  EXPECT_LT(menu.BackgroundMusic->Volume, 0.6f);
  while (platform::Millisecs() < openedAt + 1300) Step();
  EXPECT_NEAR(menu.BackgroundMusic->Volume, 0.8f, 0.01f);

  // Close returns its delay. At 750 ms into the 2000 ms fade the volume is midway down, and by
  // 1550 ms it is silent.
  EXPECT_EQ(menu.Close(2000), 2000);
  Step(750);
  EXPECT_GT(menu.BackgroundMusic->Volume, 0.2f);
  EXPECT_LT(menu.BackgroundMusic->Volume, 0.6f);
  Step(800);
  EXPECT_NEAR(menu.BackgroundMusic->Volume, 0, 0.01f);
}

}  // namespace
}  // namespace tavik
