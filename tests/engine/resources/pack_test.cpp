/*
 * Exercises the pack reader through packs built by hand and by the writer: registration by root
 * name, lookup order inside the folder tree, the header's limits and error texts, and inflation of
 * entries. Each test writes its pack into a temporary folder and registers it with TPack::AddPack.
 * It then reads entries back with GetPackedFile, which removes both cipher layers but leaves the
 * data zipped, or with GetFile, which also inflates. Registered packs outlive each test, so roots
 * come from FreshRoot and no two tests share one.
 */
#include "engine/resources/pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/pack_writer.h"
#include "engine/platform/random.h"
#include "engine/platform/text.h"
#include "engine/platform/data/zlib_codec.h"
#include "tests/engine/resources/hand_pack.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

using testing::ErrorOf;
using testing::HandFile;
using testing::HandFolder;
using testing::HandPack;
using Bytes = std::vector<std::uint8_t>;

// The pack list lives for the process, so every test packs under a root
// name of its own.
std::string FreshRoot() {
  // The counter only grows, so every call in the process yields a new name: packroot1, packroot2
  // and so on.
  static int serial = 0;
  return "packroot" + std::to_string(++serial);
}

class PackTest : public ::testing::Test {
 protected:
  std::shared_ptr<TPack> AddHandPack(const std::string& root, const testing::HandEntry& tree,
                                     bool with_data = true) {
    // The file is named after the root, and registration must succeed; header errors only surface
    // later, at the first lookup.
    const std::string path = folder_.Write(root + ".vxp", HandPack::Build(root, tree, with_data));
    auto pack = TPack::AddPack(path);
    EXPECT_NE(pack, nullptr);
    return pack;
  }

  // Packs a folder of the test's own with the writer.
  std::shared_ptr<TPack> AddWrittenPack(const std::string& source) {
    // An empty filter list takes every file of the folder.
    auto tree = ScanPackRoot(folder_ / source, {});
    EXPECT_NE(tree, nullptr);
    const std::string path = folder_.Write(source + ".vxp", PackDir(*tree));
    return TPack::AddPack(path);
  }

  testing::TempFolder folder_;
};

TEST_F(PackTest, StoredEntriesOfEverySizeComeBackWithBothLayersRemoved) {
  const std::vector<std::size_t> sizes = {0, 1, 4095, 4096, 4097, 8192, 8193};
  std::vector<testing::HandEntry> files;
  for (std::size_t size : sizes) {
    files.push_back(HandFile("f" + std::to_string(size), testing::NoiseBytes(size, size)));
  }
  const std::string root = FreshRoot();
  auto pack = AddHandPack(root, HandFolder("", files));

  // Entries lie back to back in entry order, so each offset is the previous one plus its stored
  // size; the empty f0 shares its offset with f1.
  std::int64_t offset = pack->GetFileOffset("f0");
  for (std::size_t size : sizes) {
    const std::string name = "f" + std::to_string(size);
    SCOPED_TRACE(name);
    // HandFile stores the bytes as given, so the stored size equals the noise length.
    EXPECT_EQ(pack->GetFileSize(name), static_cast<int>(size));
    EXPECT_EQ(pack->GetFileOffset(name), offset);
    EXPECT_EQ(pack->GetPackedFile(name), testing::NoiseBytes(size, size));
    offset += static_cast<std::int64_t>(size);
  }
}

TEST_F(PackTest, WrittenFilesReadBackUnchanged) {
  const std::vector<std::size_t> sizes = {0, 1, 4095, 4096, 4097, 8192, 8193, 70000};
  for (std::size_t size : sizes) {
    folder_.Write("media/sub/n" + std::to_string(size) + ".bin", testing::NoiseBytes(size, 9));
  }
  std::string text;
  for (int i = 0; i < 40000; ++i) text += std::to_string(i) + "\n";
  folder_.WriteText("media/text.txt", text);

  // The writer zips each file, so only GetFile, which inflates, gives the original bytes back;
  // 70000 bytes of noise and the long text span many 4096-byte blocks.
  auto pack = AddWrittenPack("media");
  ASSERT_NE(pack, nullptr);
  // Root is the last component of the scanned folder.
  EXPECT_EQ(pack->Root, "media");
  for (std::size_t size : sizes) {
    EXPECT_EQ(pack->GetFile("n" + std::to_string(size) + ".bin"), testing::NoiseBytes(size, 9))
        << size;
  }
  EXPECT_EQ(pack->GetFile("text.txt"), Bytes(text.begin(), text.end()));
}

TEST_F(PackTest, LookupsSearchSubFoldersFirstAndEarlierFoldersFirst) {
  const std::string root = FreshRoot();
  auto pack = AddHandPack(
      root, HandFolder("", {
                               HandFolder("a", {HandFolder("deep", {HandFile("x", {'d'})}),
                                                HandFile("x", {'a'}), HandFile("dup", {'A'})}),
                               HandFolder("empty", {}),
                               HandFolder("b", {HandFile("dup", {'B'}), HandFile("only_b", {'b'})}),
                               HandFile("dup", {'R'}),
                               HandFile("s.png", {'L'}, "long_name.png"),
                           }));
  const std::vector<std::pair<std::string, char>> found = {
      {"x", 'd'},       // a sub-folder hides its parent
      {"dup", 'A'},     // the earlier sibling wins, then the sub-folder over the root
      {"only_b", 'b'},  // the empty folder before it moves nothing
      {"s.png", 'L'},   // by short name
      {"long_name.png", 'L'},
  };
  for (const auto& [name, byte] : found)
    EXPECT_EQ(pack->GetPackedFile(name), Bytes{std::uint8_t(byte)}) << name;
  // Lookups take a bare file name only, and case must match. A path, a root prefix, another case
  // or a folder's name finds nothing.
  for (const char* name : {"a/x", "media/dup", "DUP", "S.PNG", "deep"}) {
    EXPECT_EQ(pack->GetPackedFile(name), std::nullopt) << name;
  }
  // Each accessor throws with its own text; GetFileSize reports through GetFileInfo's message.
  EXPECT_EQ(ErrorOf([&] { pack->GetFileInfo("DUP"); }),
            "TPacker.GetFileInfo: File 'DUP' not found");
  EXPECT_EQ(ErrorOf([&] { pack->GetFileSize("a/x"); }),
            "TPacker.GetFileInfo: File 'a/x' not found");
  EXPECT_EQ(ErrorOf([&] { pack->GetFileOffset("none"); }),
            "TPacker.GetFileOffset: File 'none' not found");
}

TEST_F(PackTest, RootsMatchInAnyCaseAndTheFirstRegisteredWins) {
  const std::string root = FreshRoot();
  auto first = AddHandPack(root, HandFolder("", {HandFile("one", {1})}));
  const std::string upper = Upper(root);
  const std::string second_path =
      folder_.Write("second.vxp", HandPack::Build(upper, HandFolder("", {HandFile("one", {2})})));
  auto second = TPack::AddPack(second_path);
  ASSERT_NE(second, nullptr);
  // A second registration under the same root in another case reads back with the first spelling.
  // Lookups by either spelling reach the first pack, whose entry holds 1.
  EXPECT_EQ(second->Root, root);
  EXPECT_EQ(TPack::Pack(upper), first);
  EXPECT_EQ(TPack::Pack(root)->GetPackedFile("one"), Bytes{1});
  EXPECT_EQ(TPack::Pack("no such root"), nullptr);
}

TEST_F(PackTest, AHeaderThatPromisesMoreEntriesStopsWithTheFormatsError) {
  struct Case {
    bool with_data;
    const char* message;
  };
  // extra_count makes the header announce one entry more than it holds. With data after the header
  // the reader parses file bytes as an entry and finds them corrupt. Without data it runs out of
  // bytes.
  for (const Case& c : {Case{true, "TPack.ShowHeadder: File corrupt."},
                        Case{false, "TPack.ShowHeadder: Unexpected end of file."}}) {
    auto tree = HandFolder("", {HandFile("a", {1, 2, 3}), HandFile("b", {4})});
    tree.extra_count = 1;
    auto pack = AddHandPack(FreshRoot(), tree, c.with_data);
    EXPECT_EQ(ErrorOf([&] { pack->GetFileInfo("a"); }), c.message);
  }
}

TEST_F(PackTest, FoldersNestSixtyFourDeepAndNoDeeper) {
  for (const int depth : {64, 65}) {
    SCOPED_TRACE(depth);
    // A depth of 64 reads back, and 65 makes the whole header count as corrupt.
    auto pack = AddHandPack(FreshRoot(), HandFolder("", {HandNest(depth, HandFile("a", {7}))}));
    if (depth == 64) {
      EXPECT_EQ(pack->GetPackedFile("a"), Bytes{7});
    } else {
      EXPECT_EQ(ErrorOf([&] { pack->GetFileInfo("a"); }), "TPack.ShowHeadder: File corrupt.");
    }
  }
  // The writer makes the deepest tree the reader takes.
  std::string path = "deep";
  // Gives 64 levels of "d" below the scanned folder "deep".
  for (int i = 0; i < 64; ++i) path += "/d";
  folder_.WriteText(path + "/a", "x");
  auto written = AddWrittenPack("deep");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->GetFile("a"), (Bytes{'x'}));
}

TEST_F(PackTest, MissingOrVanishedPackFilesAreReportedNotRead) {
  // A missing file and a file cut short inside its root name both yield null, so AddPack reads at
  // least the root name when it registers.
  EXPECT_EQ(TPack::AddPack(folder_ / "absent.vxp"), nullptr);
  // Cut inside the root name.
  Bytes whole = HandPack::Build("rootname", HandFolder("", {HandFile("a", {1})}));
  EXPECT_EQ(TPack::AddPack(folder_.Write("short.vxp", Bytes(whole.begin(), whole.begin() + 6))),
            nullptr);

  auto pack = AddHandPack(FreshRoot(), HandFolder("", {HandFile("a", {1})}));
  // Entries are read from the file at each request, so deleting it after registration makes the
  // read fail with the loader's message.
  std::filesystem::remove(pack->URL);
  EXPECT_EQ(ErrorOf([&] { pack->GetPackedFile("a"); }),
            " [TLoader] Failed to load file " + pack->URL + ".");
}

TEST_F(PackTest, UnzipRefusesWhatDoesNotInflateWithinOneMebibyte) {
  // kPackUnzipCapacity bytes is the most Unzip returns. One byte more is refused, as are a stream
  // missing its last three bytes, random noise and empty input.
  const Bytes exact(kPackUnzipCapacity, 'x');
  const Bytes over(kPackUnzipCapacity + 1, 'x');
  const auto zip = [](const Bytes& b) {
    // The output bound leaves 1024 bytes above the input size for zlib's framing.
    return *platform::ZlibCompress(b.data(), b.size(), b.size() + 1024);
  };
  const Bytes zipped = zip(Bytes{'h', 'i'});

  EXPECT_EQ(TPack::Unzip(zip(exact)), exact);
  EXPECT_EQ(TPack::Unzip(zip(over)), std::nullopt);
  EXPECT_EQ(TPack::Unzip(Bytes(zipped.begin(), zipped.end() - 3)), std::nullopt);
  EXPECT_EQ(TPack::Unzip(testing::NoiseBytes(500, 1)), std::nullopt);
  EXPECT_EQ(TPack::Unzip(Bytes{}), std::nullopt);

  auto pack = AddHandPack(FreshRoot(), HandFolder("", {HandFile("bad", testing::NoiseBytes(64, 2)),
                                                       HandFile("good", zipped)}));
  // GetFile gives nullopt rather than throwing for an entry that is not a zlib stream.
  EXPECT_EQ(pack->GetFile("bad"), std::nullopt);
  EXPECT_EQ(pack->GetFile("good"), (Bytes{'h', 'i'}));
}

TEST_F(PackTest, ReadingAnEntryMidGameLeavesTheGamesRandomSequenceAlone) {
  auto pack =
      AddHandPack(FreshRoot(), HandFolder("", {HandFile("e", testing::NoiseBytes(9000, 4))}));
  // Reference run: eight draws from seed 4711 with no pack read in between.
  platform::SeedRandom(4711);
  std::vector<double> expected;
  for (int i = 0; i < 8; ++i) expected.push_back(platform::Rnd());

  platform::SeedRandom(4711);
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(platform::Rnd());
  // Deciphering the 9000-byte entry takes one layer-2 draw per byte. The four global draws after
  // it must still match the reference's last four, so the reader's draws come from its own
  // generator.
  ASSERT_TRUE(pack->GetPackedFile("e"));
  for (int i = 0; i < 4; ++i) seen.push_back(platform::Rnd());
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace vexel
