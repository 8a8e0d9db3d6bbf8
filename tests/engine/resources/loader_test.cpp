/*
 * Checks TLoader. ToLoad registers files under group names, LoadAll loads a group either at once
 * or in the background, and Get decodes pictures and sounds on demand. The background path runs
 * off a timer: each tick, dispatched by PollEvent through an emit-event hook the loader adds,
 * reads one 10240-byte chunk across the queued files. Progress is bytes read over bytes queued,
 * and the hook goes away when the last byte is in. Files are either plain paths or "packed::"
 * names inside packs that PackMedia builds from a media folder and adds to TPack. Failures surface
 * as Error messages, which ErrorOf returns.
 */
#include "engine/resources/loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/pack.h"
#include "engine/resources/pack_writer.h"
#include "engine/platform/event.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/text.h"
#include "engine/platform/sound/wav_decoder.h"
#include "tests/support/error_of.h"
#include "tests/support/real_media.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ErrorOf;

// One tick of a 30 Hz timer, in whole milliseconds.
constexpr int kTickMs = 33;

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = platform::headless::InstallHeadless();
    ResetLoader();
    // Puts the event queue's own hook in place, so only the loader's
    // comes and goes.
    platform::PollEvent();
  }
  void TearDown() override { ResetLoader(); }

  // Moves the clock one tick on and lets the main thread dispatch.
  void Tick() {
    system_->Advance(kTickMs);
    // Draining until PollEvent returns 0 dispatches every tick that fell due. A clock that jumped
    // further than one tick therefore lets the loader read several chunks here.
    while (platform::PollEvent() != 0) {
    }
  }

  // The event queue's own hook, put in place by SetUp, counts as one. Any count above one means
  // the loader's tick hook is still attached and loading continues.
  static bool LoaderOn() { return platform::HookCount(platform::kEmitEventHook) > 1; }

  // Ticks until the background loader is off; the number of ticks taken.
  int TickUntilLoaded() {
    int ticks = 0;
    // Capped at 1000 ticks, so a loader that never finishes ends the loop instead of hanging the
    // test.
    while (LoaderOn() && ticks < 1000) {
      Tick();
      ++ticks;
    }
    return ticks;
  }

  // A pack of the given media folder under a root name of its own (the pack
  // list lives for the process).
  std::string PackMedia(const std::string& source) {
    // The serial keeps root names distinct across tests. Renaming the folder to that root makes
    // the scanned tree carry it as its name.
    static int serial = 0;
    const std::string root = "loadermedia" + std::to_string(++serial);
    fs::rename(folder_.Path() / source, folder_.Path() / root);
    auto tree = ScanPackRoot(folder_ / root, {});
    EXPECT_NE(tree, nullptr);
    const std::string file = folder_.Write(root + ".vxp", PackDir(*tree));
    EXPECT_NE(TPack::AddPack(file), nullptr);
    return root;
  }

  std::shared_ptr<platform::headless::HeadlessSystem> system_;
  testing::TempFolder folder_;
};

TEST_F(LoaderTest, ProgressGrowsByOneChunkPerTick) {
  const std::string path = folder_.Write("data.bin", testing::NoiseBytes(25000, 1));
  TLoader::ToLoad("GAME", path);
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.0f);

  TLoader::LoadAll("GAME", true);
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.0f);
  system_->Advance(kTickMs - 1);
  while (platform::PollEvent() != 0) {
  }
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.0f) << "no chunk before the first tick";
  system_->Advance(1);
  while (platform::PollEvent() != 0) {
  }
  // 25000 bytes take three chunks: 10240 / 25000 = 0.4096 after one tick and 20480 / 25000 =
  // 0.8192 after two. The last 4520 bytes finish on the third tick.
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.4096f);
  Tick();
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.8192f);
  Tick();
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 1.0f);
  EXPECT_FALSE(LoaderOn()) << "completes on the tick of its last bytes";

  // Loaded but not decoded: a later background load queues it again.
  TLoader::LoadAll("GAME", true);
  // The second load reads all 25000 bytes again, in the same three ticks.
  EXPECT_EQ(TickUntilLoaded(), 3);
}

TEST_F(LoaderTest, AFileAlreadyQueuedIsNotQueuedOrCountedTwice) {
  const std::string path = folder_.Write("data.bin", testing::NoiseBytes(25000, 2));
  TLoader::ToLoad("GAME", path);
  TLoader::LoadAll("GAME", true);
  // "ALL" covers every group, so the GAME file is offered again while it is still queued.
  TLoader::LoadAll("ALL", true);
  Tick();
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.4096f) << "one item of 25000 bytes, counted once";
  EXPECT_EQ(TickUntilLoaded(), 2);
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 1.0f);
}

TEST_F(LoaderTest, ATickReadsAWholeChunkOnAcrossTheEndsOfSmallFiles) {
  // Six files of 3000 bytes: 18000 bytes in two ticks, not six.
  for (int i = 0; i < 6; ++i) {
    TLoader::ToLoad("GAME", folder_.Write("small" + std::to_string(i) + ".bin",
                                          testing::NoiseBytes(3000, 10 + i)));
  }
  TLoader::LoadAll("GAME", true);
  Tick();
  // The first chunk of 10240 bytes covers three 3000-byte files (9000 bytes) and 1240 bytes of the
  // fourth. The second tick reads the remaining 7760 bytes and finishes.
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 10240.0f / 18000.0f);
  EXPECT_EQ(TLoader::QueueCount(), 3) << "three files done, the fourth begun";
  Tick();
  EXPECT_FALSE(LoaderOn());
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 1.0f);
}

TEST_F(LoaderTest, TicksOwedWhileTheMainThreadWaitedAreAllRead) {
  TLoader::ToLoad("GAME", folder_.Write("data.bin", testing::NoiseBytes(102400, 4)));
  TLoader::LoadAll("GAME", true);
  // The thread dispatches late: four ticks were due, and every one reads.
  system_->Advance(4 * kTickMs + 10);
  while (platform::PollEvent() != 0) {
  }
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.4f);
  // The next tick keeps the timer's own beat, not one period after the late
  // dispatch.
  system_->Advance(kTickMs - 10);
  while (platform::PollEvent() != 0) {
  }
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 0.5f);
  // Five more chunks reach exactly 102400 bytes, so loading ends after five further ticks.
  EXPECT_EQ(TickUntilLoaded(), 5);
}

TEST_F(LoaderTest, PackedPictureAndSoundLoadInTheBackgroundAndDecodeWhenFetched) {
  fs::create_directories(folder_.Path() / "media/game/image");
  fs::create_directories(folder_.Path() / "media/game/audio");
  testing::MakePng(folder_, "media/game/image/logo.png", 8, 4);
  const std::string wav = testing::MakeWav(folder_, "tone.wav", 22050, 0.25);
  testing::MakeOgg(folder_, "media/game/audio/tone.ogg", wav);
  testing::MakePng(folder_, "media/game/image/font.png", 2, 2);
  const std::string root = PackMedia("media");

  const std::string logo = "Packed::" + root + "\\game\\image\\logo.png";
  // The two names mix case and backslashes differently. ToLoad stores a lower-case URL with
  // forward slashes, as the URL check below shows.
  const std::string tone = "Packed::" + Upper(root) + "\\Game\\Audio\\Tone.ogg";
  auto logo_item = TLoader::ToLoad("GAME", logo);
  auto tone_item = TLoader::ToLoad("GAME", tone);
  // The font is registered by bare file name under the root, not by its folder path, yet it still
  // loads.
  auto font_item = TLoader::ToLoad("GAME", "Packed::" + root + "/font.png");
  // RunUnpack makes this item deciphered and decoded as soon as its bytes are in, rather than
  // waiting for Get.
  font_item->RunUnpack = 1;
  EXPECT_EQ(logo_item->URL, "packed::" + root + "/game/image/logo.png");

  TLoader::LoadAll("ALL", true);
  EXPECT_EQ(TickUntilLoaded(), 1) << "three small files within one tick's chunk";
  EXPECT_FLOAT_EQ(TLoader::GetProgress(), 1.0f);
  EXPECT_NE(logo_item->Offset, 0) << "still enciphered";
  EXPECT_TRUE(IsEmpty(logo_item->Data));
  EXPECT_EQ(font_item->Offset, 0) << "unpacked as loading ended";
  ASSERT_NE(PixmapOf(font_item->Data), nullptr);

  // Get deciphers and decodes the logo on demand. The picture keeps its 8×4 size, with opaque red
  // at the top left.
  const auto pixmap = PixmapOf(TLoader::Get(logo));
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Width(), 8);
  EXPECT_EQ(pixmap->Height(), 4);
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xffff0000u);
  EXPECT_EQ(pixmap->ReadPixel(7, 3) & 0x00ffffffu, 0x0000ffu);

  // DecryptFiles deciphers the packed items still enciphered, so the tone's Offset drops to 0.
  TLoader::DecryptFiles();
  EXPECT_EQ(tone_item->Offset, 0);
  // Any case and either separator find the same file.
  const auto sound = SampleOf(TLoader::Get("packed::" + root + "/game/audio/tone.ogg"));
  ASSERT_NE(sound, nullptr);
  const auto source =
      platform::DecodeWav(testing::ReadFileBytes(wav).data(), testing::ReadFileBytes(wav).size());
  EXPECT_EQ(sound->rate, 22050);
  EXPECT_EQ(sound->channels, 1);
  // The decoded sound must have exactly as many frames as the WAV it was encoded from.
  EXPECT_EQ(sound->Frames(), source->Frames());

  // Dropped copies come back from the bytes kept in memory.
  TLoader::ClearAll();
  EXPECT_TRUE(IsEmpty(logo_item->Data));
  // ClearAll dropped the decoded pixmap, so Get builds a new one from the kept bytes, with the
  // same pixels.
  EXPECT_NE(PixmapOf(TLoader::Get(logo)), pixmap);
  EXPECT_EQ(PixmapOf(TLoader::Get(logo))->ReadPixel(0, 0), 0xffff0000u);

  TLoader::RemoveAll("ALL");
  // RemoveAll("ALL") unregisters every group, so Get then finds nothing.
  EXPECT_TRUE(IsEmpty(TLoader::Get(logo)));
}

TEST_F(LoaderTest, PlainFilesAndFilesLoadedAtOnceDecode) {
  const std::string png = testing::MakePng(folder_, "plain.png", 4, 2);
  const std::string ogg =
      testing::MakeOgg(folder_, "plain.ogg", testing::MakeWav(folder_, "t.wav", 11025, 0.1));
  fs::create_directories(folder_.Path() / "media");
  testing::MakePng(folder_, "media/packed.png", 6, 6);
  const std::string root = PackMedia("media");

  TLoader::ToLoad("GUI", png);
  TLoader::ToLoad("GUI", ogg);
  // The path names a splash folder that the pack does not have, yet it resolves to packed.png at
  // the pack's root.
  auto packed = TLoader::ToLoad("GUI", "Packed::" + root + "\\splash\\packed.png");
  // Get decodes plain files straight from disk, even before any LoadAll.
  EXPECT_EQ(PixmapOf(TLoader::Get(png))->Width(), 4);
  EXPECT_EQ(SampleOf(TLoader::Get(ogg))->rate, 11025);

  // Loading at once deciphers and decodes packed items too: Offset becomes 0 and the 6×6 pixmap is
  // ready.
  TLoader::LoadAll("GUI", false);
  EXPECT_EQ(packed->Offset, 0);
  ASSERT_NE(PixmapOf(packed->Data), nullptr);
  EXPECT_EQ(PixmapOf(packed->Data)->Width(), 6);

  // All decoded: a background load finds nothing to queue.
  TLoader::LoadAll("GUI", true);
  EXPECT_FALSE(LoaderOn());
}

TEST_F(LoaderTest, APlainFileIsOpenedByItsOwnCaseAndNamedLowerCased) {
  fs::create_directories(folder_.Path() / "Media");
  const std::string png = testing::MakePng(folder_, "Media/Plain.PNG", 4, 2);
  std::string registered = png;
  // The path is registered with backslashes and the folder's own case. The URL becomes lower case
  // with forward slashes, but the file is still opened by its real path, which matters where file
  // names are case-sensitive.
  std::replace(registered.begin(), registered.end(), '/', '\\');

  auto item = TLoader::ToLoad("GUI", registered);
  EXPECT_EQ(item->URL, Lower(png));
  ASSERT_NE(PixmapOf(TLoader::Get(png)), nullptr);
  EXPECT_EQ(PixmapOf(TLoader::Get(Lower(png)))->Width(), 4);

  TLoader::ClearAll();
  // After ClearAll, the background load must reopen the file by its original case for Get to
  // decode it.
  TLoader::LoadAll("GUI", true);
  TickUntilLoaded();
  EXPECT_EQ(PixmapOf(TLoader::Get(png))->Height(), 2);
}

TEST_F(LoaderTest, LoadingAtOnceAfterTheBackgroundLeavesUsableBytes) {
  fs::create_directories(folder_.Path() / "media");
  testing::MakePng(folder_, "media/p.png", 4, 3);
  const std::string root = PackMedia("media");
  const std::string path = "packed::" + root + "/p.png";
  auto item = TLoader::ToLoad("GAME", path);
  TLoader::LoadAll("GAME", true);
  TickUntilLoaded();
  // A load at once over bytes already read in the background, followed by deciphering and
  // clearing, must still leave bytes that Get can decode.
  TLoader::LoadAll("GAME", false);
  TLoader::DecryptFiles();
  TLoader::ClearAll();
  ASSERT_NE(PixmapOf(TLoader::Get(path)), nullptr);
  EXPECT_EQ(PixmapOf(item->Data)->Width(), 4);
}

TEST_F(LoaderTest, OnlyAllInUpperCaseMeansEveryGroup) {
  const std::string png = testing::MakePng(folder_, "a.png", 2, 2);
  auto item = TLoader::ToLoad("GAME", png);
  // b.png sits in a group literally named "all", so the test can tell that group apart from every
  // group.
  TLoader::ToLoad("all", testing::MakePng(folder_, "b.png", 2, 2));

  TLoader::LoadAll("all", false);
  EXPECT_TRUE(IsEmpty(item->Data)) << "\"all\" is a group of that name";
  TLoader::LoadAll("ALL", false);
  EXPECT_FALSE(IsEmpty(item->Data));

  TLoader::RemoveAll("all");
  EXPECT_FALSE(IsEmpty(TLoader::Get(png))) << "removing \"all\" keeps the other groups";
}

TEST_F(LoaderTest, TheFirstRegistrationOfAPathWins) {
  const std::string png = testing::MakePng(folder_, "same.png", 2, 2);
  auto first = TLoader::ToLoad("INTRO", png);
  // Get resolves the path to the first registration. The GAME registration still loads a separate
  // pixmap of its own.
  auto second = TLoader::ToLoad("GAME", png);
  auto again = TLoader::ToLoad("INTRO", png);
  TLoader::LoadAll("ALL", false);
  ASSERT_FALSE(IsEmpty(second->Data));
  EXPECT_EQ(PixmapOf(TLoader::Get(png)), PixmapOf(first->Data));
  EXPECT_NE(PixmapOf(first->Data), PixmapOf(second->Data));
  EXPECT_NE(PixmapOf(first->Data), PixmapOf(again->Data));
}

TEST_F(LoaderTest, FailuresRaiseTheLoadersMessages) {
  fs::create_directories(folder_.Path() / "media");
  testing::MakePng(folder_, "media/in_pack.png", 2, 2);
  folder_.WriteText("media/not_a_picture.png", "plain text");
  const std::string root = PackMedia("media");
  const std::string garbage = folder_.WriteText("garbage.ogg", "not a sound");
  const std::string missing = folder_ / "missing.png";
  const std::string never = "packed::" + root + "/in_pack.png";
  const std::string broken = "packed::" + root + "/not_a_picture.png";

  struct Case {
    const char* what;
    std::function<void()> action;
    std::string message;
  };
  // The message depends on where the failure is caught. Fetching, a background read, a pack name
  // lookup and a load at once each raise their own text.
  const std::vector<Case> cases = {
      {"fetching a pack file never loaded",
       [&] {
         TLoader::ToLoad("A", never);
         TLoader::Get(never);
       },
       " [TLoader] Failed to load file " + never + "."},
      {"a root no pack has",
       [&] {
         TLoader::ToLoad("B", "Packed::nosuch/x.png");
         TLoader::LoadAll("B", true);
       },
       " [TLoader] Failed to load file packed::nosuch/x.png."},
      {"a name the pack lacks",
       [&] {
         TLoader::ToLoad("C", "Packed::" + root + "/x.png");
         TLoader::LoadAll("C", true);
       },
       "TPacker.GetFileInfo: File 'x.png' not found"},
      {"a missing plain file",
       [&] {
         TLoader::ToLoad("D", missing);
         TLoader::LoadAll("D", true);
       },
       " [TLoader.LoadAll] Failed to open file " + missing + "."},
      {"a plain file that does not decode at once",
       [&] {
         TLoader::ToLoad("E", garbage);
         TLoader::LoadAll("E", false);
       },
       " [TLoader.LoadAll] Failed to open file " + garbage + "."},
      {"a plain file that does not decode when fetched",
       [&] {
         TLoader::ToLoad("F", garbage);
         TLoader::Get(garbage);
       },
       " [TLoader] Failed to load file " + garbage + "."},
      {"a pack file that does not decode",
       [&] {
         TLoader::ToLoad("G", broken);
         TLoader::LoadAll("G", true);
         // The broken file reads fine as bytes; the failure appears only when Get tries to decode
         // it.
         TickUntilLoaded();
         TLoader::Get(broken);
       },
       " [TLoader] Failed to load file " + broken + "."},
  };
  for (const Case& c : cases) {
    ResetLoader();
    EXPECT_EQ(ErrorOf(c.action), c.message) << c.what;
  }
}

TEST_F(LoaderTest, APackCutShortWhileLoadingIsAnErrorNotAHang) {
  fs::create_directories(folder_.Path() / "media");
  folder_.Write("media/big.bin", testing::NoiseBytes(50000, 3));
  const std::string root = PackMedia("media");
  const std::string path = "packed::" + root + "/big.bin";
  TLoader::ToLoad("GAME", path);
  TLoader::LoadAll("GAME", true);
  Tick();
  // After one tick has read 10240 bytes, the pack file is cut to 20000 bytes, well short of its
  // 50000-byte member, so a later read comes up short.
  fs::resize_file(TPack::Pack(root)->URL, 20000);
  int ticks = 0;
  EXPECT_EQ(ErrorOf([&] {
              while (ticks++ < 20) Tick();
            }),
            " [TLoader] Failed to load file " + path + ".");
  // The error must arrive before 20 ticks, so a short read stops loading instead of waiting
  // forever.
  EXPECT_LT(ticks, 20);
}

}  // namespace
}  // namespace vexel
