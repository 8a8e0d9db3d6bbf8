// One online save's record: the main thread's bounded wait for its worker.
#include "game/shell/online_save.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/platform/frame_shown.h"
#include "online/service_settings.h"
#include "tests/online/kept_score_client.h"
#include "tests/support/temp_folder.h"

namespace tavik {
namespace {

using Clock = std::chrono::steady_clock;

TEST(OnlineSaveTest, TheWaitTakesTheWorkersAnswerOrGivesUpAtItsLimit) {
  struct Case {
    const char* name;
    int answerAfter;  // ms; below 0: never
    int result;
    int limit;
    int expected;
  } cases[] = {{"saved", 20, 1, 2000, 1},
               {"refused", 20, 0, 2000, 0},
               {"answered before the wait", 0, 1, 2000, 1},
               {"too late", -1, 1, 60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOnlineSave save("tavik", {});
    std::thread worker;
    if (c.answerAfter == 0) save.Publish(c.result);
    if (c.answerAfter > 0) {
      worker = std::thread([&save, &c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.answerAfter));
        save.Publish(c.result);
      });
    }
    const auto start = Clock::now();
    EXPECT_EQ(save.Wait(c.limit), c.expected);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (c.answerAfter < 0) {
      EXPECT_GE(waited, c.limit);
    } else {
      EXPECT_LT(waited, c.limit);
    }
    if (worker.joinable()) worker.join();
  }
}

// The main thread's wait shares one budget with whatever froze the screen
// before it: the budget runs from the last frame shown.
TEST(OnlineSaveTest, TheWaitGetsWhatIsLeftOfTheBudgetSinceTheLastFrame) {
  const online::KeptScoreClient kept;
  auto settings = online::GetScoreServiceSettings();
  settings.main_thread_deadline_ms = 1000;
  online::SetScoreServiceSettings(settings);

  vexel::platform::MarkFrameShown();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int left = TOnlineSave::WaitLimit();
  EXPECT_LE(left, 700);
  EXPECT_GT(left, 500);

  // No frame within the budget: not in a frame loop, the budget starts now.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_GT(TOnlineSave::WaitLimit(), 900);
}

// The main thread gives up on a save at its budget and the worker goes on:
// the program may end under it, through the game's own exit or through
// exit(), whose destructors tear down the process's values. The worker's
// later attempts read none of them (the sanitizer build catches a read of
// a destroyed one).
TEST(OnlineSaveTest, TheProgramMayEndWhileAWorkerWaitsOnASilentService) {
  for (const char* how : {"exit", "quit"}) {
    SCOPED_TRACE(how);
    vexel::testing::TempFolder folder;
    const std::string command = "cd '" + folder.Path().string() + "' && '" TAVIK_ONLINE_SAVE_EXIT_PROBE "' " + how +
                                " 2>probe.err >probe.out";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream said(folder / "probe.err");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(said), {}), "");
  }
}

}  // namespace
}  // namespace tavik
