/*
 * Checks how the manager sets a channel's volume as object volume times class volume times master,
 * where flags 0 put an object in the sound class and any other flags in the music class. At
 * creation a channel gets only its own volume times the master; the class factor arrives once a
 * class setter or SetAll call runs afterwards. Setters clamp to the range 0 to 1, and ForceVolume
 * changes the master without touching the user's level.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "tests/engine/audio/audio_fixture.h"

namespace vexel {
namespace {

using testing::AudioFixture;

class AudioVolumeTest : public AudioFixture {};

TEST_F(AudioVolumeTest, AChannelGetsItsVolumeTimesItsClassTimesTheMaster) {
  TAudio::SetVolume(0.5f);
  TAudio::SetSoundVolume(0.5f);
  TAudio::SetMusicVolume(0.25f);
  auto sound = CreateSound(tone_, 0.8f);
  auto music = CreateMusic(tone_, 0.8f);
  // 0.8 × 0.5 master; the class volumes are not applied yet.
  EXPECT_FLOAT_EQ(sound->Channel->Volume(), 0.4f) << "at creation, the master alone";
  EXPECT_FLOAT_EQ(music->Channel->Volume(), 0.4f);

  TAudio::SetAllSoundVolume();
  // 0.8 × 0.5 sound class × 0.5 master.
  EXPECT_FLOAT_EQ(sound->Channel->Volume(), 0.2f);
  EXPECT_FLOAT_EQ(music->Channel->Volume(), 0.4f) << "music is not in the sound class";
  TAudio::SetAllMusicVolume();
  // 0.8 × 0.25 music class × 0.5 master.
  EXPECT_FLOAT_EQ(music->Channel->Volume(), 0.1f);

  TAudio::SetMusicVolume(1.0f);
  // Setting the music volume applies it at once: 0.8 × 1 × 0.5; the sound channel keeps its 0.2.
  EXPECT_FLOAT_EQ(music->Channel->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(sound->Channel->Volume(), 0.2f);
  // Flags 7 with volume 1: 1 × 1 music class × 0.5 master gives 0.5.
  auto flagged = TAudio::NewAudio(tone_, 1.0f, nullptr, 7);
  TAudio::SetAllVolume();
  EXPECT_FLOAT_EQ(flagged->Channel->Volume(), 0.5f) << "any non-zero flags is music";
}

TEST_F(AudioVolumeTest, SettersClampToZeroAndOne) {
  struct Case {
    void (*change)();
    const float* volume;
    float expected;
  };
  const Case cases[] = {
      {[] { TAudio::ShiftSoundVolume(-2); }, &TAudio::SoundVolume, 0},
      {[] { TAudio::SetSoundVolume(1.5f); }, &TAudio::SoundVolume, 1},
      {[] { TAudio::SetMusicVolume(-0.1f); }, &TAudio::MusicVolume, 0},
      {[] { TAudio::ShiftMusicVolume(3); }, &TAudio::MusicVolume, 1},
      {[] { TAudio::SetVolume(2); }, &TAudio::UserMasterVolume, 1},
      {[] { TAudio::ShiftVolume(-5); }, &TAudio::MasterVolume, 0},
      {[] { TAudio::ForceVolume(-1); }, &TAudio::MasterVolume, 0},
  };
  for (const Case& c : cases) {
    // Start puts every volume back to its starting level, so each case clamps from the same place.
    TAudio::Start();
    c.change();
    EXPECT_EQ(*c.volume, c.expected);
  }
  auto audio = CreateSound(tone_, 1.0f);
  TAudio::ShiftSoundVolume(-2);
  // The clamped sound volume also reaches a channel that already exists.
  EXPECT_EQ(audio->Channel->Volume(), 0.0f);
}

TEST_F(AudioVolumeTest, ForceVolumeSilencesEverythingAndReturnsToTheUsersLevel) {
  TAudio::SetVolume(0.999f);
  auto sound = CreateSound(tone_, 0.7f);
  auto music = CreateMusic(tone_, 0.26f);
  TAudio::ForceVolume(0);
  EXPECT_EQ(sound->Channel->Volume(), 0.0f);
  EXPECT_EQ(music->Channel->Volume(), 0.0f);
  EXPECT_FLOAT_EQ(TAudio::UserMasterVolume, 0.999f);
  // The forced master was 0 while UserMasterVolume kept 0.999; forcing it back restores 0.7 ×
  // 0.999 and 0.26 × 0.999.
  TAudio::ForceVolume(TAudio::UserMasterVolume);
  EXPECT_FLOAT_EQ(sound->Channel->Volume(), 0.7f * 0.999f);
  EXPECT_FLOAT_EQ(music->Channel->Volume(), 0.26f * 0.999f);
}

TEST_F(AudioVolumeTest, AFadeOvershootIsClampedAtTheChannel) {
  auto audio = CreateSound(tone_, 0.95f);
  audio->VolumeFade(1.0f, 100, 50);
  // The first step covers the whole frame, the part before the start too,
  // so the last step inside the fade carries the volume past its target.
  Frame(100);
  Frame(50);
  // The object's own Volume may go past 1; only the value handed to the channel is clamped.
  EXPECT_GT(audio->Volume, 1.0f);
  EXPECT_EQ(audio->Channel->Volume(), 1.0f);
  Frame(1);
  // Once the fade is over, the volume settles exactly on its target.
  EXPECT_EQ(audio->Volume, 1.0f);
}

}  // namespace
}  // namespace vexel
