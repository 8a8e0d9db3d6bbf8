// A save killed at any moment: a child process saves in a loop and is
// killed at a random point, again and again; the player's file must then
// hold what the last finished save wrote or what the one under way was
// writing, never anything else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/data/db_connection.h"
#include "engine/platform/input_file.h"
#include "game/shell/ini.h"
#include "game/shell/player_files.h"
#include "game/shell/score_table.h"
#include "game/shell/settings.h"
#include "tests/support/player_home.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using vexel::testing::TempFolder;

constexpr int kKills = 300;

// What a child reported before it was killed: how many saves finished, and
// whether one was under way.
struct Killed {
  int finished = 0;
  bool underWay = false;
};

// Runs save_loop in a child, which calls started() before each save and
// finished() after it; kills the child after a random 0 to max_delay_us.
// The child never returns.
using SaveLoop = std::function<void(const std::function<void()>& started, const std::function<void()>& finished)>;
Killed KillDuringSaves(std::mt19937& draw, int max_delay_us, const SaveLoop& save_loop) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    auto say = [&](char what) {
      if (write(pipe_ends[1], &what, 1) != 1) _exit(3);
    };
    save_loop([&] { say('s'); }, [&] { say('f'); });
    _exit(0);
  }
  close(pipe_ends[1]);
  // The kill comes once the loop is running: after the child set itself up
  // and started its first save.
  Killed killed;
  char what = 0;
  if (read(pipe_ends[0], &what, 1) == 1) killed.underWay = true;
  usleep(std::uniform_int_distribution<int>(0, max_delay_us)(draw));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(pipe_ends[0], &what, 1) == 1) {
    killed.underWay = what == 's';
    if (what == 'f') ++killed.finished;
  }
  close(pipe_ends[0]);
  return killed;
}

// How long one call of save takes here, in microseconds: the kills are
// spread over a few of them, so that some saves finish between kills.
int MicrosecondsPerSave(const std::function<void()>& save) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) save();
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() / 5);
}

std::string FileText(const std::filesystem::path& file) {
  const auto bytes = vexel::testing::ReadFileBytes(file.string());
  return std::string(bytes.begin(), bytes.end());
}

// The temporary files that saves of the settings left in the folder:
// hidden, the file's name, the marker and six letters or digits.
int LeftTemporaries(const std::filesystem::path& folder) {
  const std::string prefix = "." + std::string(kSettingsFile) + vexel::platform::kWriteMarker;
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) ++left;
  }
  return left;
}

class KilledSavesTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  vexel::testing::PlayerHome home_{folder_.Path()};
  std::mt19937 draw_{20261217};
};

TEST_F(KilledSavesTest, ASettingsSaveKilledAnywhereLeavesTheOldFileOrTheNew) {
  IniFields.clear();
  IniLines.clear();
  const std::string folder = folder_.Path().string() + "/";
  DeclareSettings();
  ReadIni(folder, kSettingsFile);
  // The two files differ in length, so a cut-short one cannot pass for either.
  const std::vector<std::string> names = {"ANNA", "MARIANNE"};
  std::vector<std::string> files;
  for (const std::string& name : names) {
    SetIniField("USERNAME", name);
    WriteIni(folder, kSettingsFile);
    files.push_back(FileText(folder + kSettingsFile));
  }
  ASSERT_NE(files[0], files[1]);

  const int perSave = MicrosecondsPerSave([&] { WriteIni(folder, kSettingsFile); });
  int underWay = 0;
  int seen[2] = {0, 0};
  int leftBehind = 0;
  for (int k = 0; k < kKills; ++k) {
    const Killed killed = KillDuringSaves(draw_, 3 * perSave + 1000, [&](const auto& started, const auto& finished) {
      for (int n = 0;; ++n) {
        started();
        SetIniField("USERNAME", names[n % 2]);
        WriteIni(folder, kSettingsFile);
        finished();
      }
    });
    underWay += killed.underWay ? 1 : 0;
    const std::string now = FileText(folder + kSettingsFile);
    ASSERT_TRUE(now == files[0] || now == files[1]) << "after kill " << k << ": " << now.size() << " bytes";
    ++seen[now == files[0] ? 0 : 1];
    // The next save removes what the killed one left, so they never pile up.
    const int left = LeftTemporaries(folder_.Path());
    ASSERT_LE(left, 1) << "after kill " << k;
    leftBehind += left;
  }
  // Most kills met a save under way, and saves finished between them; some
  // met one between its write and its rename.
  EXPECT_GT(underWay, kKills / 2);
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(leftBehind, 0);
  WriteIni(folder, kSettingsFile);
  EXPECT_EQ(LeftTemporaries(folder_.Path()), 0) << "the next save leaves none";
  IniFields.clear();
  IniLines.clear();
}

// The database keeps every row that was reported saved, and at most the one
// that was being saved, and stays whole.
TEST_F(KilledSavesTest, AScoreSaveKilledAnywhereLosesNoSavedRowAndLeavesTheFileWhole) {
  ASSERT_TRUE(PreparePlayerFiles());
  {
    TScoreTable table;
    TScoreTable::LoadHighScores(table);
  }
  auto count_rows = [] {
    auto db = vexel::platform::LoadDatabase("SQLITE", ScoreDatabasePath());
    if (!db->Open()) return std::string("cannot open");
    auto check = db->Execute("PRAGMA integrity_check");
    if (!check.NextRow() || check.Text(0) != "ok") return "damaged: " + check.Text(0);
    auto count = db->Execute("SELECT count(*) FROM scores");
    return count.NextRow() ? count.Text(0) : "no count: " + count.Error();
  };
  TScoreTable timed;
  TScoreTable::LoadHighScores(timed);
  const int perSave = MicrosecondsPerSave([&] { timed.SaveLocalScore("timed", 1); });
  int rows = std::stoi(count_rows());
  int underWay = 0;
  for (int k = 0; k < kKills; ++k) {
    const Killed killed = KillDuringSaves(draw_, 3 * perSave + 1000, [](const auto& started, const auto& finished) {
      TScoreTable table;
      TScoreTable::LoadHighScores(table);
      for (int n = 0;; ++n) {
        started();
        if (table.SaveLocalScore("tavik", n) == 1) finished();
      }
    });
    underWay += killed.underWay ? 1 : 0;
    const std::string now = count_rows();
    const int saved = rows + killed.finished;
    ASSERT_TRUE(now == std::to_string(saved) || (killed.underWay && now == std::to_string(saved + 1)))
        << "after kill " << k << ": " << now << " rows, " << saved << " saved";
    rows = std::stoi(now);
  }
  EXPECT_GT(underWay, kKills / 2);
}

}  // namespace
}  // namespace tavik
