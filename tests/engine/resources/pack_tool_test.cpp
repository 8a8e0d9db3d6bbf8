/*
 * Runs the built vxpack command-line tool as a child process through the shell and checks its exit
 * status, standard output and standard error. SetUp finds the binary relative to this test
 * program, and Run captures both streams into files of the temporary folder and reads them back.
 * The tests cover create, list and extract, the message and status 255 of each failure path, and
 * the tool's refusal of a very deeply nested header under a small stack.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/resources/hand_pack.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

using testing::HandFile;
using testing::HandFolder;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class PackToolTest : public ::testing::Test {
 protected:
  // The tool lies in the build's bin folder, beside this program's tests
  // folder.
  void SetUp() override {
    // /proc/self/exe names this running test binary; two parent_path calls climb from the binary
    // to the build folder that holds its tests folder.
    tool_ =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/vxpack")
            .string();
    ASSERT_TRUE(std::filesystem::exists(tool_)) << tool_ << " is built with the project";
  }

  // `prefix` is shell text put before the tool's name: a set-up or a
  // program that runs it.
  Outcome Run(const std::string& arguments, const std::string& prefix = "") {
    // Both capture files are reused, so each Run overwrites the output of the run before it.
    const std::string out = folder_ / "out.txt";
    const std::string err = folder_ / "err.txt";
    // The tool's path and the redirect targets are wrapped in single quotes so that spaces in the
    // temporary folder's path survive the shell.
    const int status = testing::RunCommand(prefix + "'" + tool_ + "' " + arguments + " >'" +
                                           out + "' 2>'" + err + "'");
    const auto text = [](const std::string& path) {
      const auto bytes = testing::ReadFileBytes(path);
      return std::string(bytes.begin(), bytes.end());
    };
    return {status, text(out), text(err)};
  }

  std::string tool_;
  testing::TempFolder folder_;
};

TEST_F(PackToolTest, CreatesListsAndExtracts) {
  const auto logo = testing::NoiseBytes(5000, 1);
  folder_.Write("media/game/image/logo.png", logo);
  folder_.WriteText("media/readme.txt", "hello");
  const std::string pack = folder_ / "Packed.vxp";

  EXPECT_EQ(Run("create '" + (folder_ / "media") + "' '" + pack + "'").status, 0);
  // List prints folder path, name and stored size. The 5000 bytes of noise are stored as 5011, and
  // the 5-byte "hello" as 13, since each entry is zlib data.
  const Outcome list = Run("list '" + pack + "'");
  EXPECT_EQ(list.status, 0);
  // Folder path, name and stored size (noise grows by zlib's framing).
  EXPECT_EQ(list.out, "media/game/image\tlogo.png\t5011\nmedia\treadme.txt\t13\n");

  // Extract finds the entry by bare name, inflates it and writes it to the given path.
  EXPECT_EQ(Run("extract '" + pack + "' logo.png '" + (folder_ / "logo.png") + "'").status, 0);
  EXPECT_EQ(testing::ReadFileBytes(folder_ / "logo.png"), logo);
}

TEST_F(PackToolTest, FailuresGoToStandardErrorWithStatus255) {
  auto tree = HandFolder("", {HandFile("a", {1, 2, 3})});
  // The header claims two entries more than it holds, and the pack carries data, hence the corrupt
  // message.
  tree.extra_count = 2;
  const std::string corrupt = folder_.Write("corrupt.vxp", testing::HandPack::Build("media", tree));
  const std::string good = folder_.Write(
      "good.vxp", testing::HandPack::Build("media", HandFolder("", {HandFile("a", {1})})));

  struct Case {
    std::string arguments;
    std::string message;
  };
  // An empty file and a two-byte file both end before a header can be read.
  const std::string empty = folder_.Write("empty.vxp", {});
  const std::string two_bytes = folder_.Write("two.vxp", {0, 9});
  // The good pack stores 'a' as the raw byte 1, not zlib data, so extract reports that it does not
  // inflate; a folder that does not exist holds no file.
  const std::vector<Case> cases = {
      {"list '" + corrupt + "'", "TPack.ShowHeadder: File corrupt.\n"},
      {"list '" + empty + "'", "TPack.ShowHeadder: Unexpected end of file.\n"},
      {"list '" + two_bytes + "'", "TPack.ShowHeadder: Unexpected end of file.\n"},
      {"extract '" + corrupt + "' a x", "TPack.ShowHeadder: File corrupt.\n"},
      {"list '" + (folder_ / "none.vxp") + "'",
       " [TLoader] Failed to load file " + (folder_ / "none.vxp") + ".\n"},
      {"extract '" + good + "' b '" + (folder_ / "b") + "'",
       "TPacker.GetFileInfo: File 'b' not found\n"},
      {"extract '" + good + "' a '" + (folder_ / "x") + "'", "vxpack: 'a' does not inflate.\n"},
      {"create '" + (folder_ / "nothing") + "' '" + (folder_ / "p.vxp") + "'",
       "vxpack: '" + (folder_ / "nothing") + "' holds no file.\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 255) << c.arguments;
    EXPECT_EQ(outcome.err, c.message) << c.arguments;
  }
  // An unknown command also exits with 255.
  EXPECT_EQ(Run("unpack").status, 255);

  // Root reads every file whatever its mode: take that right away first.
  const std::string locked = folder_.WriteText("locked/a.txt", "a");
  // Mode 0 denies reading to any process without the capabilities that override file permissions.
  chmod(locked.c_str(), 0);
  const std::string as_user =
      geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search -- " : "";
  const Outcome outcome =
      Run("create '" + (folder_ / "locked") + "' '" + (folder_ / "l.vxp") + "'", as_user);
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.err, "Packer.Compress: '" + locked + "' - Permission denied.\n");
}

TEST_F(PackToolTest, AFolderTreeNestedThousandsDeepIsRefusedOnASmallStack) {
  // About 65 KB of header, 13,000 folders inside each other: the fuzz
  // corpus's reproducer, as built here its tree would outgrow this
  // program's own stack under the sanitizers.
  const std::string deep =
      (std::filesystem::path(TAVIK_SOURCE_ROOT) / "fuzz/corpus/pack/deep-13000.vxp").string();
  // exec replaces the shell, so the 256 KiB stack limit set by ulimit -s applies to the tool
  // itself. The tool must stop at the depth limit and report corruption before its stack runs out.
  const Outcome outcome = Run("list '" + deep + "'", "ulimit -s 256 && exec ");
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.err, "TPack.ShowHeadder: File corrupt.\n");
}

}  // namespace
}  // namespace vexel
