// Inputs from outside that once ran away: a huge name from a reply, a pack
// tool pointed at nothing or at the root, a pack cut inside its header, a
// FIFO in the settings file's place, a score file of many rows with equal
// scores, and a disk that takes no byte at the first start. Each gives the
// one answer the game promises.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/shell/active_menus.h"
#include "game/shell/ini.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"
#include "game/shell/settings.h"
#include "tests/game/shell/main_menu_scene.h"
#include "tests/game/shell/sqlite_client.h"
#include "tests/support/player_home.h"
#include "tests/support/small_disk_child.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

class BoundedInputsTest : public testing::MainMenuScene {
 protected:
  // The tool's exit status and what it said, as "status: first line".
  std::string PackTool(const std::string& arguments) const {
    const std::string said = folder_ / "said.txt";
    // The time limit stops a tool that walks the whole file system.
    const int status = vexel::testing::RunCommand("timeout 60 '" + std::string(TAVIK_PACK_TOOL) + "' " + arguments +
                                                  " >/dev/null 2>'" + said + "'");
    std::string line;
    std::ifstream in(said);
    std::getline(in, line);
    return std::to_string(status) + ": " + line;
  }

  // The first line the local table's load wrote to standard error, in a
  // child whose files cannot grow past 0 bytes, as on a full disk.
  static std::string LoadOnAFullDisk() {
    const std::string said = vexel::testing::RunWithFileLimit(0, [] {
                               TScoreTable table;
                               TScoreTable::LoadHighScores(table);
                               return table.Count();
                             }).said;
    return said.substr(0, said.find('\n'));
  }

  vexel::testing::TempFolder folder_;
  vexel::testing::PlayerHome home_{folder_.Path()};
};

TEST_F(BoundedInputsTest, EachGivesItsOneAnswer) {
  ASSERT_TRUE(PreparePlayerFiles());
  const std::string source = folder_ / "src";
  std::filesystem::create_directories(source);
  std::ofstream(source + "/a.txt") << "tavik";
  const std::string pack = folder_ / "cut.vxp";
  ASSERT_EQ(PackTool("create '" + source + "' '" + pack + "'"), "0: ");
  // Two bytes of data start, the root's name and count, one file entry of a
  // five-letter name: cut inside that name.
  std::filesystem::resize_file(pack, 2 + 1 + 3 + 1 + 2 + 2 + 3);

  struct Case {
    const char* what;
    std::function<std::string()> observe;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a 20,000-character name in the hall of fame",
       [&] {
         LocalScoreTable->Add(std::string(20000, 'w'), 500);
         auto menu = NewMenu();
         menu->Open(0);
         const std::string shown = (*menu->ScoreSprites)[1]->Text;
         menu->Closed();
         menu->Remove();
         return shown;
       },
       std::string(kNameColumnSize, 'W')},
      {"the pack tool given an empty source", [&] { return PackTool("create '' '" + (folder_ / "x.vxp") + "'"); },
       "255: vxpack: Refusing to pack '': name a folder below the root."},
      {"the pack tool given the root", [&] { return PackTool("create / '" + (folder_ / "x.vxp") + "'"); },
       "255: vxpack: Refusing to pack '/': name a folder below the root."},
      {"a pack cut inside its header listed", [&] { return PackTool("list '" + pack + "'"); },
       "255: TPack.ShowHeadder: Unexpected end of file."},
      {"a FIFO as the settings file",
       [&] {
         IniFields.clear();
         IniLines.clear();
         if (mkfifo(SettingsFilePath().c_str(), 0600) != 0) return std::string("no FIFO");
         // A read that waits for a writer ends the test program instead.
         alarm(30);
         DeclareSettings();
         ReadIni(SettingsFolder(), kSettingsFile);
         SetIniField("USERNAME", "ANNA");
         WriteIni(SettingsFolder(), kSettingsFile);
         alarm(0);
         struct stat info {};
         const bool fifo = stat(SettingsFilePath().c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
         IniFields.clear();
         IniLines.clear();
         std::filesystem::remove(SettingsFilePath());
         return std::string(fifo ? "left alone" : "replaced");
       },
       "left alone"},
      {"a score file whose equal scores run past the tenth row",
       [&] {
         std::string sql = "CREATE TABLE scores (id integer primary key AUTOINCREMENT, name varchar(30), score int);";
         for (int i = 1; i <= 12; ++i) sql += "INSERT INTO scores (name, score) VALUES ('r" + std::to_string(i) + "', 7);";
         sql += "INSERT INTO scores (name, score) VALUES ('top', 8);";
         testing::SqliteClient(ScoreDatabasePath(), sql);
         TScoreTable table;
         TScoreTable::LoadHighScores(table);
         std::string rows;
         for (const auto& entry : table.List()) rows += entry->Name() + " ";
         std::filesystem::remove(ScoreDatabasePath());
         return rows;
       },
       "top r1 r2 r3 r4 r5 r6 r7 r8 r9 "},
      {"a full disk at the first start", [] { return LoadOnAFullDisk(); },
       "The local score table could not be written to \"" + ScoreDatabasePath() + "\": disk I/O error."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.observe(), c.expected) << c.what;
}

}  // namespace
}  // namespace tavik
