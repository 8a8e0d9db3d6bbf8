/*
 * Tests the pack writer's two steps: ScanPackRoot walks a folder into a TDir tree, and PackDir
 * turns that tree into the bytes of a pack file. The scan applies name filters, sorts entries and
 * skips links. Names lists a tree's files in entry order so scans can be compared as strings, and
 * round trips through TPack check that the reader takes what the writer stores. The limit cases
 * pin the exact error texts for names, entry counts, depth, header size and file size.
 */
#include "engine/resources/pack_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/pack.h"
#include "engine/resources/pack_stream.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ErrorOf;

// "folder/name" of every file of a tree, in entry order.
void Names(const TDir& dir, const std::string& path, std::vector<std::string>& out) {
  // Sub-folders are listed before the folder's own files, the same order the lookups search.
  for (const auto& sub : dir.SubDirs) Names(*sub, path + sub->FolderName + "/", out);
  for (const auto& file : dir.Files) out.push_back(path + file->FileName);
}

std::vector<std::string> Names(const TDir& dir) {
  std::vector<std::string> names;
  Names(dir, "", names);
  return names;
}

class PackWriterTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
};

TEST_F(PackWriterTest, FilterMatchesTheEndOfTheUpperCasedName) {
  for (const char* name : {"logo.PNG", "logo.png", "xpng", "a.ogg", "png.txt"}) {
    folder_.WriteText(std::string("media/") + name, name);
  }
  folder_.WriteText("media/only_rejected/a.txt", "x");
  fs::create_directories(folder_.Path() / "media/only_empty/inner");

  // Filters match the end of the upper-cased name, so ".png" takes both logo.PNG and logo.png but
  // not xpng, and png.txt fails. Folders left with nothing after filtering, like only_rejected and
  // only_empty, are dropped.
  const auto dotted = ScanPackRoot(folder_ / "media", {".png"});
  ASSERT_NE(dotted, nullptr);
  EXPECT_EQ(Names(*dotted), (std::vector<std::string>{"logo.PNG", "logo.png"}));
  const auto bare = ScanPackRoot(folder_ / "media", {"png", ".OGG"});
  // A bare "png" also takes xpng, several filters combine, and an upper-case filter still matches
  // a lower-case name.
  EXPECT_EQ(Names(*bare), (std::vector<std::string>{"a.ogg", "logo.PNG", "logo.png", "xpng"}));
  // Null is returned when no file matches and when the folder does not exist.
  EXPECT_EQ(ScanPackRoot(folder_ / "media", {".wav"}), nullptr);
  EXPECT_EQ(ScanPackRoot(folder_ / "absent", {}), nullptr);
}

TEST_F(PackWriterTest, TheRootNameIsTheScannedFoldersLastComponent) {
  folder_.WriteText("assets/media/a.txt", "a");
  for (const std::string& path : {folder_ / "assets/media", folder_ / "assets/media/",
                                  " " + folder_ / "assets\\media\\" + " "}) {
    const auto tree = ScanPackRoot(path, {});
    ASSERT_NE(tree, nullptr) << path;
    // The scanned tree keeps the full path after a "root:" mark, while the written header holds
    // only the last component.
    EXPECT_EQ(tree->FolderName, "root:" + folder_ / "assets/media");
    const Bytes image = PackDir(*tree);
    const std::string file = folder_.Write("p.vxp", image);
    PackStream stream(file);
    // ReadHeadder parses the header from the stream and returns its top folder.
    EXPECT_EQ(TPack::ReadHeadder(stream)->FolderName, "media") << path;
  }
}

TEST_F(PackWriterTest, APackIsTheSameWhateverOrderTheFilesWereMadeIn) {
  const std::vector<std::string> names = {"b/z.txt", "a/y.txt", "c.txt", "a/x.txt", "B.txt"};
  for (const auto& name : names) folder_.WriteText("one/media/" + name, name);
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    folder_.WriteText("two/media/" + *it, *it);

  const auto one = ScanPackRoot(folder_ / "one/media", {});
  const auto two = ScanPackRoot(folder_ / "two/media", {});
  // Sorted with sub-folders first: folders a and b, then files B.txt and c.txt.
  EXPECT_EQ(Names(*one),
            (std::vector<std::string>{"a/x.txt", "a/y.txt", "b/z.txt", "B.txt", "c.txt"}));
  // Byte-for-byte equal packs show that creation order leaves no trace in the output.
  EXPECT_EQ(PackDir(*one), PackDir(*two));
}

TEST_F(PackWriterTest, SymbolicLinksAreNeverFollowed) {
  folder_.WriteText("outside/secret.txt", "secret");
  folder_.WriteText("media/real.txt", "real");
  fs::create_symlink(folder_.Path() / "outside/secret.txt", folder_.Path() / "media/link.txt");
  fs::create_directory_symlink(folder_.Path() / "outside", folder_.Path() / "media/linked");
  const auto tree = ScanPackRoot(folder_ / "media", {});
  ASSERT_NE(tree, nullptr);
  // Both the file link and the folder link are skipped, so nothing outside the scanned folder
  // reaches the pack.
  EXPECT_EQ(Names(*tree), std::vector<std::string>{"real.txt"});
}

TEST_F(PackWriterTest, TreesTheFormatCannotHoldAreRefused) {
  // 32 characters is the longest name allowed; 33 is refused.
  const std::string long_name(33, 'n');
  const std::string max_name(32, 'm');
  const auto nested = [](int depth) {
    std::string path;
    for (int i = 0; i < depth; ++i) path += "/d";
    return path;
  };
  struct Case {
    const char* what;
    std::function<void(const testing::TempFolder&)> make;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"long folder name", [&](auto& f) { f.WriteText("media/" + long_name + "/a", "a"); },
       "TDir.Scan: Folder name '" + long_name + "' too long"},
      {"long file name", [&](auto& f) { f.WriteText("media/" + long_name, "a"); },
       "TDir.Scan: File name '" + long_name + "' too long"},
      {"256 entries",
       [](auto& f) {
         // 256 files in one folder exceed the 255 entries a folder may hold.
         for (int i = 0; i < 256; ++i) f.WriteText("media/d/" + std::to_string(i), "a");
       },
       "TDir.Scan: Folder '" + folder_ / "media/d" + "' holds more than 255 entries"},
      {"65 folders deep", [&](auto& f) { f.WriteText("media" + nested(65) + "/a", "a"); },
       "TDir.Scan: Folder '" + folder_ / "media" + nested(65) + "' lies deeper than 64 folders"},
      {"header past 4096 bytes",
       [&](auto& f) {
         // Each name is 29 + 3 = 32 characters, the longest allowed, so no single limit is passed,
         // yet the 120 entries together outgrow the 4096-byte header.
         for (int i = 0; i < 120; ++i)
           f.WriteText("media/" + max_name.substr(3) + std::to_string(100 + i), "a");
       },
       "TDir.CompressFiles: Header too large."},
      {"stored size of 2^20",
       [](auto& f) { f.Write("media/big.bin", testing::NoiseBytes(1 << 20, 5)); },
       "Packer.Compress: '" + folder_ / "media/big.bin" + "' - File too large."},
      // Stored in a few kilobytes, but more than the reader inflates.
      {"own size past 2^20",
       [](auto& f) { f.Write("media/zeros.bin", Bytes((1 << 20) + 1, 0)); },
       "Packer.Compress: '" + folder_ / "media/zeros.bin" + "' - File too large."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a media folder with only its own files.
    fs::remove_all(folder_.Path() / "media");
    c.make(folder_);
    // The message may come from the scan or from PackDir; a null tree fails the case instead of
    // passing it.
    EXPECT_EQ(ErrorOf([&] {
                auto tree = ScanPackRoot(folder_ / "media", {});
                ASSERT_NE(tree, nullptr);
                PackDir(*tree);
              }),
              c.message);
  }
}

TEST_F(PackWriterTest, TheLargestStorableFileStillPacks) {
  // Noise grows by zlib's few bytes of framing, so this stays just below 2^20.
  const Bytes content = testing::NoiseBytes((1 << 20) - 400, 6);
  folder_.Write("media/big.bin", content);
  // The most the reader inflates.
  const Bytes zeros(1 << 20, 0);
  folder_.Write("media/zeros.bin", zeros);
  const auto tree = ScanPackRoot(folder_ / "media", {});
  const std::string file = folder_.Write("p.vxp", PackDir(*tree));
  auto pack = TPack::AddPack(file);
  ASSERT_NE(pack, nullptr);
  // The stored size is strictly below 2^20.
  EXPECT_LT(pack->GetFileSize("big.bin"), 1 << 20);
  EXPECT_EQ(pack->GetFile("big.bin"), content);
  EXPECT_EQ(pack->GetFile("zeros.bin"), zeros);
}

}  // namespace
}  // namespace vexel
