/*
 * Checks how audio objects get their sound: a path registered with the loader is loaded once per
 * path and flags into a shared cache, while an already loaded sound is used as given and never
 * cached. The cache key is the path lowercased with backslashes turned to slashes, followed by the
 * flags, and removing any object that uses an entry drops that entry. Sources that cannot be
 * loaded raise an error and leave neither an object nor a cache entry. The last test runs a packed
 * file through the cache and the recording device's mixer and checks the rendered samples.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/loader.h"
#include "engine/resources/pack.h"
#include "engine/resources/pack_writer.h"
#include "engine/audio/sound_data.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/real_media.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

namespace fs = std::filesystem;
using testing::AudioFixture;
using testing::ErrorOf;

// A RIFF WAVE file whose data chunk holds no frame.
std::vector<std::uint8_t> EmptyWav() {
  // Bytes go in little-endian order: number pushes the low size bytes of value, lowest first, so
  // 36 with size 4 gives 36, 0, 0, 0.
  std::vector<std::uint8_t> bytes;
  auto text = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
  auto number = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  text("RIFF");
  // 36 counts everything after this field: "WAVE" (4), the fmt header and body (8 + 16) and the
  // data header (8).
  number(36, 4);
  text("WAVE");
  text("fmt ");
  // Size of the fmt body that follows: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  number(16, 4);
  number(1, 2);      // integer PCM
  number(1, 2);      // mono
  number(22050, 4);  // frames per second
  // 22050 frames per second times 2 bytes per frame.
  number(44100, 4);  // bytes per second
  number(2, 2);      // bytes per frame
  number(16, 2);     // bits
  text("data");
  // The data chunk is zero bytes long, so the file is well formed but has nothing to play.
  number(0, 4);
  return bytes;
}

class AudioTest : public AudioFixture {
 protected:
  // A registered OGG tone made by sox and oggenc: 440 Hz at half scale.
  std::string RegisteredOgg(const std::string& name) {
    const std::string wav = testing::MakeWav(folder_, name + ".wav", 22050, 1.0);
    const std::string ogg = testing::MakeOgg(folder_, name + ".ogg", wav);
    // Registered under "GAME" so that CreateSound can find it; an unregistered path ends in the
    // loader's not found error.
    TLoader::ToLoad("GAME", ogg);
    return ogg;
  }

  testing::TempFolder folder_;
};

TEST_F(AudioTest, CacheKeysAreThePathLowerCasedWithSlashesAndTheFlags) {
  EXPECT_EQ(TSoundData::Key("Packed::media\\game\\audio\\pause.ogg", 0),
            "packed::media/game/audio/pause.ogg0");
  // The flags follow the path as digits with no separator, so flags 1 turns "...intro.ogg" into
  // "...intro.ogg1".
  EXPECT_EQ(TSoundData::Key("Media\\Intro\\AUDIO\\intro.ogg", 1), "media/intro/audio/intro.ogg1");
}

TEST_F(AudioTest, ASoundIsLoadedOncePerPathAndFlagsAndShared) {
  const std::string ogg = RegisteredOgg("tone");
  auto first = CreateSound(ogg, 0.5f);
  // Once cached, the loader is no longer asked.
  TLoader::RemoveAll("ALL");
  auto second = CreateSound(ogg, 0.7f);
  EXPECT_EQ(second->Sound, first->Sound);
  EXPECT_NE(second->Channel, first->Channel) << "each object has its own channel";
  ASSERT_EQ(TSoundData::Cache().Size(), 1);
  EXPECT_EQ(TSoundData::Cache().First()->URL, ogg + "0");

  // RemoveAll dropped the registration, and music uses other flags and so misses the cache, so the
  // path must be registered again.
  TLoader::ToLoad("GAME", ogg);
  auto music = CreateMusic(ogg, 0.2f);
  EXPECT_NE(music->Sound, first->Sound) << "other flags, another sound";
  EXPECT_TRUE(music->Sound->Looping());
  EXPECT_FALSE(first->Sound->Looping());
  EXPECT_EQ(TSoundData::Cache().Size(), 2);
}

TEST_F(AudioTest, RemovingAnObjectDropsItsCacheEntrySoTheNextOneLoadsAgain) {
  const std::string ogg = RegisteredOgg("tone");
  auto first = CreateSound(ogg, 0.5f);
  auto second = CreateSound(ogg, 0.5f);
  const auto shared = first->Sound;
  const auto channel = first->Channel;
  first->Play(100);
  // Remove stops the channel, clears the object's sound, channel and fades, and takes it off the
  // manager's list.
  first->Remove();
  EXPECT_EQ(On(channel, Kind::kStop).size(), 1u);
  EXPECT_EQ(first->Sound, nullptr);
  EXPECT_EQ(first->Channel, nullptr);
  EXPECT_TRUE(first->FadeList.Empty());
  EXPECT_FALSE(TAudio::AudioList().Contains(first.get()));
  EXPECT_EQ(TSoundData::Cache().Size(), 0) << "gone although the second object shares it";
  EXPECT_EQ(second->Sound, shared);

  // After Remove, these calls must not reach the device; Frame runs UpdateAll so that a queued
  // command would show up as a kPlay record.
  first->Remove();
  first->PlayNow();
  first->FreePlayNow();
  Frame(200);
  EXPECT_TRUE(On(channel, Kind::kPlay).empty()) << "a removed object does nothing";

  // The cache was emptied, so this loads the file again and gets a sound of its own.
  auto third = CreateSound(ogg, 0.5f);
  EXPECT_NE(third->Sound, shared);
  EXPECT_EQ(TSoundData::Cache().Size(), 1);
}

TEST_F(AudioTest, ObjectsAreFreedOnceRemovedAndReleased) {
  const int before = TAudio::Live();
  {
    // The object is alive only inside this block; Remove together with the release at its end must
    // free both the object and the fader FadeOut made.
    auto audio = CreateSound(tone_, 0.5f);
    audio->Play(10);
    audio->FadeOut(100, 0);
    EXPECT_EQ(TAudio::Live(), before + 1);
    audio->Remove();
  }
  EXPECT_EQ(TAudio::Live(), before);
  EXPECT_EQ(TAudioFader::Live(), 0);
}

TEST_F(AudioTest, ALoadedSoundAsSourceIsUsedButNotCached) {
  auto audio = CreateSound(tone_, 0.5f);
  EXPECT_EQ(audio->Sound, tone_);
  EXPECT_EQ(TSoundData::Cache().Size(), 0);
  EXPECT_EQ(TSoundData::Find(tone_, 0), nullptr);
  auto channel = platform::AudioChannel::Allocate();
  // A channel passed in is used as the object's channel instead of allocating one.
  auto given = CreateSound(tone_, 0.5f, channel);
  EXPECT_EQ(given->Channel, channel);
  EXPECT_EQ(TAudio::AudioList().Size(), 2);
}

TEST_F(AudioTest, SoundsThatCannotBeHadEndInTheManagersErrors) {
  TLoader::ToLoad("GAME", testing::MakePng(folder_, "picture.png", 2, 2));
  folder_.Write("empty.wav", EmptyWav());
  // The loader turns "\" into "/", so this names the file just written.
  const std::string empty = folder_.Path().string() + "\\empty.wav";
  TLoader::ToLoad("GAME", empty);

  struct Case {
    SoundSource source;
    std::string error;
  };
  // The missing path and the PNG both fail in the loader, which reports the lowercased key; the
  // empty WAV gets past the loader but fails in NewSound; a null sound prints an empty name
  // between the two spaces.
  const Case cases[] = {
      {std::string("Packed::Media\\Game\\Audio\\Missing.ogg"),
       " [TLoader] Sound packed::media/game/audio/missing.ogg not found."},
      {folder_ / "picture.png", " [TLoader] Sound " + (folder_ / "picture.png") + " not found."},
      {empty, " [TAudio.NewSound] Sound " + empty + " can't be loaded."},
      {platform::SoundPtr(), " [TAudio.NewSound] Sound  can't be loaded."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { CreateSound(c.source, 0.5f); }), c.error);
  }
  EXPECT_TRUE(TAudio::AudioList().Empty());
  EXPECT_EQ(TSoundData::Cache().Size(), 0);
}

TEST_F(AudioTest, ARealOggPlaysFromThePackThroughTheCacheAndTheMixer) {
  const std::string root = "audiomedia";
  const std::string wav = testing::MakeWav(folder_, "tone.wav", 22050, 1.0);
  fs::create_directories(folder_.Path() / root / "game" / "audio");
  testing::MakeOgg(folder_, root + "/game/audio/tone.ogg", wav);
  auto tree = ScanPackRoot(folder_ / root, {});
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(TPack::AddPack(folder_.Write(root + ".vxp", PackDir(*tree))), nullptr);
  const std::string path = "Packed::" + root + "\\game\\audio\\tone.ogg";
  TLoader::ToLoad("GAME", path);
  // Loads everything registered under "GAME" from the pack added just above.
  TLoader::LoadAll("GAME", false);

  TAudio::SetSoundVolume(0.5f);
  auto audio = CreateSound(path, 0.8f);
  // Clearing the loader after creation must not matter, because the cache keeps the sound.
  TLoader::ClearAll();
  EXPECT_EQ(TSoundData::Cache().First()->URL, "packed::" + root + "/game/audio/tone.ogg0");
  audio->Play(0);
  // Without this the channel carries only the master volume, because the class volume reaches it
  // only through this call.
  TAudio::SetAllSoundVolume();
  Frame(16);
  ASSERT_EQ(On(audio->Channel, Kind::kPlay).size(), 1u);

  const int rate = platform::headless::RecordingAudioDevice::kOutputRate;
  // Half a second at the device's output rate.
  const auto out = device_->Render(rate / 2);
  const auto left = testing::Side(out, 0);
  EXPECT_NEAR(testing::Frequency(left, rate), 440, 2);
  // sox wrote the tone at half scale; the channel plays it at 0.8 x 0.5.
  EXPECT_NEAR(testing::Amplitude(left), 32767 * 0.5 * 0.4, 32767 * 0.5 * 0.4 * 0.05);
  // Both sides come out identical.
  EXPECT_EQ(left, testing::Side(out, 1));
}

}  // namespace
}  // namespace vexel
