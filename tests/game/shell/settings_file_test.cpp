#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/input_file.h"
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

// A save killed before its rename leaves its hidden temporary file beside
// the file it replaces: beside the settings, or beside the file their link
// names. The next save removes those, and nothing of the player's: no
// backup or other name (what saves of earlier builds left, named as a
// player might name a backup, among them), no link or what it points to,
// no folder, no other user's file, nothing in another folder. A link whose
// target's folder is missing is left a link, and the save says why.
TEST_F(SettingsFileTest, ASaveRemovesOnlyItsOwnLeftoversAndKeepsEveryFileOfThePlayers) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* link;  // where Tavik!.ini links to, from its folder; "" for none
    const char* says;  // why the save fails, <here> for the case's folder; "" when it does not
  };
  const std::vector<Case> cases = {
      {"the settings file in place", "", ""},
      {"the settings file reached through a link", "dotfiles/tavik.conf", ""},
      {"a link into a folder that is not there", "unmounted/tavik.conf",
       "it links to \"<here>/unmounted/tavik.conf\", whose folder is missing"},
  };
  const std::string marker = vexel::platform::kWriteMarker;
  DeclareSettings();
  SetIniField("SOUNDLEVEL", "3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path here = folder_.Path() / c.what;
    const fs::path settings = here / kSettingsFile;
    const fs::path replaced = *c.link ? here / c.link : settings;
    const fs::path beside = replaced.parent_path();
    const std::string base = replaced.filename();
    // Every path the save must leave, with its bytes ("" for a folder).
    std::map<fs::path, std::string> kept;
    auto put = [&](const fs::path& file, const std::string& bytes) {
      fs::create_directories(file.parent_path());
      folder_.WriteText(file.lexically_relative(folder_.Path()), bytes);
      kept[file] = bytes;
    };
    fs::create_directories(here);
    if (!*c.says) fs::create_directories(beside);
    if (*c.link) fs::create_symlink(c.link, settings);
    std::vector<fs::path> players = {settings};
    if (fs::exists(beside)) {
      put(replaced, "USERNAME = OLD\r\n");
      if (beside != here) players.push_back(replaced);
    }
    for (const fs::path& file : players) {
      const std::string name = file.filename();
      for (const char* suffix : {".backup", ".before", ".orig01", ".ab12", ".backup1", ".a1B2c3", ".ZZZZZZ"}) {
        put(file.parent_path() / (name + suffix), "mine: " + name + suffix);
      }
    }
    kept.erase(replaced);
    const fs::path own = beside / ("." + base + marker + "a1B2c3");
    if (fs::exists(beside)) {
      folder_.WriteText(own.lexically_relative(folder_.Path()), "USERNAME = HAL");
      // Near the save's own form, or of it but a link, a folder, another
      // folder's or another user's: none of them a save's.
      for (const std::string& near : {"." + base + marker + "a1B2c3d", "." + base + marker + "a1B2c",
                                      base + marker + "a1B2c3", "." + base + marker + "a1-2c3"}) {
        put(beside / near, "mine");
      }
      put(here / "elsewhere" / own.filename(), "mine");
      fs::create_symlink(here / "elsewhere" / own.filename(), beside / ("." + base + marker + "L1nk00"));
      kept[beside / ("." + base + marker + "L1nk00")] = "mine";
      fs::create_directory(beside / ("." + base + marker + "D1r000"));
      kept[beside / ("." + base + marker + "D1r000")] = "";
      // Only root can give a file to another user.
      const fs::path foreign = beside / ("." + base + marker + "n0b0dy");
      put(foreign, "theirs");
      if (chown(foreign.c_str(), 65534, 65534) != 0) {
        fs::remove(foreign);
        kept.erase(foreign);
      }
    }

    const ChildOutcome saved = RunWithFileLimit(kNoFileLimit, [&] {
      WriteIni(here.string() + "/", kSettingsFile);
      return 0;
    });
    std::string says = c.says;
    if (const std::size_t at = says.find("<here>"); at != std::string::npos) says.replace(at, 6, here.string());
    EXPECT_EQ(saved.said, says.empty() ? "" : "The settings could not be saved to \"" + settings.string() + "\": " + says + ".\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(own))) << "the save's own leftover goes";
    for (const auto& [file, bytes] : kept) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << file << " is kept";
      if (!bytes.empty()) EXPECT_EQ(ReadBytes(file), bytes) << file;
    }
    if (*c.link) {
      ASSERT_TRUE(fs::is_symlink(settings)) << "the link stays a link";
      EXPECT_EQ(fs::read_symlink(settings), c.link);
    }
    if (says.empty()) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(replaced)));
      EXPECT_NE(ReadBytes(replaced).find("SOUNDLEVEL     = 3\r\n"), std::string::npos);
    } else {
      EXPECT_FALSE(fs::exists(beside)) << "nothing is made where the link leads";
    }
  }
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
