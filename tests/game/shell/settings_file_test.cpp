#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/shell/ini.h"
#include "game/shell/settings.h"
#include "tests/engine/platform/data/read_only_file.h"
#include "tests/support/small_disk_child.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using vexel::testing::ChildOutcome;
using vexel::testing::kNoFileLimit;
using vexel::testing::ReadOnlyFile;
using vexel::testing::RunWithFileLimit;
using vexel::testing::TempFolder;

std::string ReadBytes(const std::filesystem::path& file) {
  const auto bytes = vexel::testing::ReadFileBytes(file.string());
  return std::string(bytes.begin(), bytes.end());
}

// The names in a folder, links and folders included.
std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The store is program-wide: every test starts from an empty one.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IniFields.clear();
    IniLines.clear();
  }
  std::filesystem::path File() const { return folder_.Path() / kSettingsFile; }
  // The store joins folder and file name by plain concatenation.
  std::string Prefix() const { return folder_.Path().string() + "/"; }
  void WriteFile(const std::string& bytes) const { folder_.WriteText(kSettingsFile, bytes); }
  // Declares the game's six settings, then reads and writes the file, as
  // the start-up does.
  void DeclareReadWrite() {
    DeclareSettings();
    ReadIni(Prefix(), kSettingsFile);
    WriteIni(Prefix(), kSettingsFile);
  }

  TempFolder folder_;
};

const char kDefaults[] =
    "USERNAME       = TAVIK\r\n"
    "SOUNDLEVEL     = 10\r\n"
    "MUSICLEVEL     = 10\r\n"
    "SCREENMODE     = FULLSCREEN\r\n"
    "HIGHSCORE      = ONLINE\r\n"
    "GRAPHICSDRIVER = DIRECTX\r\n";

TEST_F(SettingsFileTest, WithoutAFileItIsCreatedEmptyAndWrittenWithTheDefaults) {
  DeclareSettings();
  ReadIni(Prefix(), kSettingsFile);
  ASSERT_TRUE(std::filesystem::exists(File()));
  EXPECT_EQ(std::filesystem::file_size(File()), 0u);
  EXPECT_EQ(GetIniValue("SOUNDLEVEL"), "10");

  WriteIni(Prefix(), kSettingsFile);
  EXPECT_EQ(ReadBytes(File()), kDefaults);
}

TEST_F(SettingsFileTest, AMissingFolderIsCreatedWithItsParents) {
  const std::string nested = Prefix() + "a/b/";
  DeclareSettings();
  ReadIni(nested, kSettingsFile);
  EXPECT_TRUE(std::filesystem::exists(nested + kSettingsFile));
}

TEST_F(SettingsFileTest, OwnLinesAreRewrittenInPlaceAndAllOthersKeptByteForByte) {
  WriteFile(
      "; Tavik! settings\r\n"
      "\r\n"
      "SOUND LEVEL = 7\r\n"        // spaces inside the name
      "MUSICLEVEL:3\r\n"           // any one separator
      "Username = bob\r\n"         // names compare with case
      "USERNAME = anna-maria\r\n"  // "-" breaks the value
      "USERNAME = second\r\n"      // only the first line counts
      "HIGHSCORE=local;online\r\n"
      "GRAPHICSDRIVER\r\n"  // no value part: the default
      "other = \xE9t\xE9\r\n"
      "# end");  // the last line has no line end
  DeclareReadWrite();

  EXPECT_EQ(ReadBytes(File()),
            "; Tavik! settings\r\n"
            "\r\n"
            "SOUNDLEVEL     = 7\r\n"
            "MUSICLEVEL     = 3\r\n"
            "Username = bob\r\n"
            "USERNAME       = anna\r\n"
            "USERNAME = second\r\n"
            "HIGHSCORE      = local\r\n"
            "GRAPHICSDRIVER = DIRECTX\r\n"
            "other = \xE9t\xE9\r\n"
            "# end\r\n"
            "SCREENMODE     = FULLSCREEN\r\n");
}

TEST_F(SettingsFileTest, AFileOfForeignLinesGainsTheSixSettingsAfterItsLastLine) {
  WriteFile("[tavik]\r\n\r\n");
  DeclareReadWrite();
  EXPECT_EQ(ReadBytes(File()), std::string("[tavik]\r\n\r\n") + kDefaults);
}

TEST_F(SettingsFileTest, LineFeedAndByteZeroEndLinesAndCarriageReturnsAreDropped) {
  WriteFile(std::string("X=1\0SOUNDLEVEL=4\nMUSIC\rLEVEL=5\n", 30));
  DeclareSettings();
  ReadIni(Prefix(), kSettingsFile);
  EXPECT_EQ(IniLines, (std::vector<std::string>{"X=1", "SOUNDLEVEL=4", "MUSICLEVEL=5", "", "", "", ""}));
  EXPECT_EQ(GetIniValue("SOUNDLEVEL"), "4");
  EXPECT_EQ(GetIniValue("MUSICLEVEL"), "5");
}

TEST_F(SettingsFileTest, PadWidthCountsOnlyFieldsThatHaveALine) {
  WriteFile("KEY=a\r\n");
  NewIniField("KEY", {"", "x"}, 1, kSettingBreaks);
  NewIniField("HIDDENLONGNAME", {"", "y"}, 1, kSettingBreaks);
  ReadIni(Prefix(), kSettingsFile);
  WriteIni(Prefix(), kSettingsFile);
  // The hidden field is absent from the file, so it stays absent and its
  // long name pads nothing.
  EXPECT_EQ(ReadBytes(File()), "KEY = a\r\n");
  EXPECT_EQ(GetIniValue("HIDDENLONGNAME"), "y");
}

TEST_F(SettingsFileTest, AFieldDeclaredAfterReadingPicksUpItsValue) {
  WriteFile("LATE = 42\r\n");
  ReadIni(Prefix(), kSettingsFile);
  NewIniField("LATE", {"", "0"}, 0, kSettingBreaks);
  EXPECT_EQ(GetIniValue("LATE"), "42");
}

// A save that cannot be made leaves the old file whole, nothing beside it,
// and the values in memory; one line on standard error names the file and
// says why. Each save runs in a child, which alone meets the file limit.
TEST_F(SettingsFileTest, ASaveThatFailsSaysWhyAndKeepsTheOldFileAndTheValues) {
  // Root writes whatever its permissions say, so a file or folder is locked
  // for root by marking it immutable, which the system refuses otherwise.
  const std::string refused = std::strerror(geteuid() == 0 ? EPERM : EACCES);
  struct Case {
    const char* what;
    const char* folder;  // where the save goes, in the case's own folder
    const char* locked;  // what is made read-only there, or ""
    rlim_t file_limit;
    std::string why;
  };
  const std::vector<Case> cases = {
      // Neither the file nor its folder can be made.
      {"a plain file where the folder should be", "blocked/", "", kNoFileLimit, "not a folder"},
      {"a folder that cannot be written", "", ".", kNoFileLimit, refused},
      {"a file that cannot be written", "", kSettingsFile, kNoFileLimit, refused},
      {"a disk that takes no more bytes", "", "", 0, std::strerror(EFBIG)},
  };
  DeclareSettings();
  SetIniField("SOUNDLEVEL", "3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path here = folder_.Path() / c.what;
    // The file the save would replace, or the plain file in its folder's
    // place.
    const std::string old_name = *c.folder == '\0' ? kSettingsFile : "blocked";
    const std::filesystem::path old = folder_.WriteText(std::string(c.what) + "/" + old_name, "USERNAME = OLD\r\n");
    const std::string folder = here.string() + "/" + c.folder;
    {
      std::unique_ptr<ReadOnlyFile> lock;
      if (*c.locked != '\0') {
        lock = std::make_unique<ReadOnlyFile>(here / c.locked);
        if (!lock->Made()) continue;
      }
      const ChildOutcome saved = RunWithFileLimit(c.file_limit, [&] {
        WriteIni(folder, kSettingsFile);
        return GetIniValue("SOUNDLEVEL") == "3" ? 0 : 1;
      });
      EXPECT_EQ(saved.said, "The settings could not be saved to \"" + folder + kSettingsFile + "\": " + c.why + ".\n");
      EXPECT_EQ(saved.status, 0) << "the values in memory stay";
    }
    EXPECT_EQ(ReadBytes(old), "USERNAME = OLD\r\n");
    EXPECT_EQ(Entries(here), std::set<std::string>{old_name});
  }
}

// A save killed before its rename leaves its temporary file beside the
// settings. The next save removes every one of those, and nothing else: no
// other name, no link (nor what it points to), no folder, no other user's
// file and nothing in another folder.
TEST_F(SettingsFileTest, ASaveRemovesWhatInterruptedSavesLeftAndNothingElse) {
  WriteFile("USERNAME = OLD\r\n");
  for (const char* left : {"Tavik!.ini.a1B2c3", "Tavik!.ini.ZZZZZZ", "Tavik!.ini.000000"}) {
    folder_.WriteText(left, "USERNAME = HAL");
  }
  std::set<std::string> kept = {kSettingsFile, "elsewhere"};
  for (const char* other : {"Tavik!.ini.bak", "Tavik!.ini.a1B2c3d", "Tavik!.ini.a1B2c", "Tavik!.ini.a1-2c3",
                            "Tavik!.ini-a1B2c3", "Other.ini.a1B2c3", "xTavik!.ini.a1B2c3"}) {
    folder_.WriteText(other, "mine");
    kept.insert(other);
  }
  folder_.WriteText("elsewhere/Tavik!.ini.a1B2c3", "mine");
  std::filesystem::create_symlink(folder_.Path() / "elsewhere/Tavik!.ini.a1B2c3", folder_.Path() / "Tavik!.ini.L1nk00");
  std::filesystem::create_directory(folder_.Path() / "Tavik!.ini.D1r000");
  kept.insert({"Tavik!.ini.L1nk00", "Tavik!.ini.D1r000"});
  // Only root can give a file to another user.
  const std::string foreign = folder_.WriteText("Tavik!.ini.n0b0dy", "theirs");
  if (chown(foreign.c_str(), 65534, 65534) == 0) {
    kept.insert("Tavik!.ini.n0b0dy");
  } else {
    std::filesystem::remove(foreign);
  }

  DeclareReadWrite();
  EXPECT_EQ(Entries(folder_.Path()), kept);
  EXPECT_EQ(ReadBytes(folder_.Path() / "elsewhere/Tavik!.ini.a1B2c3"), "mine");
  EXPECT_EQ(ReadBytes(folder_.Path() / "Tavik!.ini.bak"), "mine");
  EXPECT_EQ(ReadBytes(File()).substr(0, 22), "USERNAME       = OLD\r\n");
}

struct ValueCase {
  const char* name;  // the case's test name, so that runs and reports can be compared
  const char* line;
  const char* value;
};

// Shows the line in test listings and failures, not the case's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class SettingLineTest : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingLineTest, ReadsTheValueTheLineGives) {
  WriteFile(std::string(GetParam().line) + "\r\n");
  DeclareSettings();
  ReadIni(Prefix(), kSettingsFile);
  EXPECT_EQ(GetIniValue("USERNAME"), GetParam().value) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    BreaksAndPrefixes, SettingLineTest,
    ::testing::Values(ValueCase{"SpacesInsideTheName", "USER NAME = ANNA", "ANNA"},
                      ValueCase{"AnySeparator", "USERNAME:ANNA", "ANNA"},
                      ValueCase{"PrefixMatchSkipsOneCharacter", "USERNAMEX=ANNA", "=ANNA"},
                      ValueCase{"NoValuePart", "USERNAME", "TAVIK"},
                      ValueCase{"EmptyValue", "USERNAME = ", "TAVIK"},
                      ValueCase{"OnlyBreaksAndSpaces", "USERNAME = ,; -", "TAVIK"},
                      ValueCase{"CommaBreaks", "USERNAME = 1,5", "1"},
                      ValueCase{"HyphenBreaks", "USERNAME = ANNA-MARIA", "ANNA"},
                      ValueCase{"SemicolonBreaks", "USERNAME = ANNA;MARIA", "ANNA"},
                      ValueCase{"BackslashBreaks", "USERNAME = ANNA\\MARIA", "ANNA"},
                      ValueCase{"StarBreaks", "USERNAME = ANNA*MARIA", "ANNA"},
                      ValueCase{"SlashBreaks", "USERNAME = ANNA/MARIA", "ANNA"},
                      ValueCase{"UnderscoreBreaks", "USERNAME = ANNA_MARIA", "ANNA"},
                      ValueCase{"UpperCaseXIsNoBreak", "USERNAME = MAXIM", "MAXIM"},
                      ValueCase{"LowerCaseXBreaks", "USERNAME = maxim", "ma"},
                      ValueCase{"SpacesInsideTheValue", "USERNAME = A N N A", "ANNA"},
                      ValueCase{"NamesCompareWithCase", "username = ANNA", "TAVIK"},
                      ValueCase{"CommentedOut", " # USERNAME = ANNA", "TAVIK"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, ValuesAreFoundByNameAndLabel) {
  NewIniField("WINDOW", {"", "1", "W", "640", "H", "480"}, 1, kSettingBreaks);
  SetIniField("WINDOW", "2, 800");
  EXPECT_EQ(GetIniValue("WINDOW"), "2");
  EXPECT_EQ(GetIniValue("WINDOW."), "2");
  EXPECT_EQ(GetIniValue("WINDOW.W"), "800");
  EXPECT_EQ(GetIniValue("WINDOW.H"), "480");  // past the text: kept
  EXPECT_EQ(GetIniValue("WINDOW.D"), "");
  EXPECT_EQ(GetIniValue("NOWINDOW"), "");
  SetIniField("WINDOW", ",1024,768,99");  // an empty part is the default
  EXPECT_EQ(GetIniValue("WINDOW"), "1");
  EXPECT_EQ(GetIniValue("WINDOW.H"), "768");
  SetIniField("NOWINDOW", "5");  // unknown: no effect
  EXPECT_EQ(IniFields.size(), 1u);
}

}  // namespace
}  // namespace tavik
