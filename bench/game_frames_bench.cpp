// The game's own frames, as it really runs: the whole game from the
// start-up on the headless platform (the software device, the virtual
// clock, the built Packed.vxp), timed frame by frame inside its own loops.
// Two scenes: the main menu with its floating bubbles, and world 1's first
// level in play with 60 bubbles about, the creature firing on the move, the
// head-up display and the clock. A frame is the time from one flip to the
// next: the flip's present, then the next frame's update and draw.
//
// The game must own the main thread and its loops, so the benchmarks run
// on a thread of their own and let the game on one frame at a time; what
// the game does between timed frames (bringing the bubbles back up to 60,
// keeping the creature's energy and the level's time so that the level
// goes on, steering) lies outside the time. Each scene runs on one thread
// and with the count left to the device as the game leaves it (threads:0);
// each reports "median_ms", the process's CPU time a frame over all its
// threads as "cpu_ms" (the mean: what the game costs a processor at 60
// frames a second is 6 % for each millisecond), and leaves its last frame in the build's screenshots/ folder
// (bench-main-menu.png, bench-level.png) for people to look at. Read Time
// and median_ms: the CPU column is the benchmark thread's own, which only
// waits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/display/device_renderer.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/display/display.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_clock.h"
#include "game/play/player.h"
#include "game/play/player_life.h"
#include "game/shell/main_cycle.h"
#include "game/shell/start_up.h"
#include "tests/game/shell/headless_game.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

using tavik::testing::HeadlessGame;
using tavik::testing::Lasting;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 30;
constexpr int kFrames = 240;
constexpr int kBubbles = 60;
// Game time a scene may take to come up before the run is given up.
constexpr int kPatience = 300'000;

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

enum class Scene { kMainMenu, kLevel };

// Hands the game's frames to the benchmark thread. The game thread calls
// AtFlip at every flip; the benchmark thread's calls each wait until the
// game has done what they ask.
class FrameGate {
 public:
  explicit FrameGate(HeadlessGame& game) : game_(game) {}

  // Lets the game run until it shows the scene, then sets the device's
  // threads (0: left to the device). False when it never came.
  bool Reach(Scene scene, int threads) {
    std::unique_lock lock(mutex_);
    scene_ = scene;
    threads_ = threads;
    Order(lock, Task::kReach);
    return !failed_;
  }

  // One frame of the game: its milliseconds, and the process's CPU
  // milliseconds meanwhile.
  std::pair<double, double> Frame() {
    std::unique_lock lock(mutex_);
    Order(lock, Task::kFrame);
    return {frame_ms_, frame_cpu_ms_};
  }

  // Saves the last frame as <build>/screenshots/<name>.
  void Picture(const std::string& name) {
    std::unique_lock lock(mutex_);
    picture_ = name;
    Order(lock, Task::kPicture);
  }

  // Ends the game (and the process) at its next flip.
  void Quit() {
    std::unique_lock lock(mutex_);
    task_ = Task::kQuit;
    changed_.notify_all();
  }

  int Threads() {
    std::unique_lock lock(mutex_);
    return device_threads_;
  }
  int Bubbles() {
    std::unique_lock lock(mutex_);
    return bubbles_;
  }

  // The game thread, at each flip.
  void AtFlip() {
    const Clock::time_point now = Clock::now();
    std::unique_lock lock(mutex_);
    const double cpu_now = ProcessCpuMs();
    if (timing_) {
      timing_ = false;
      frame_ms_ = std::chrono::duration<double, std::milli>(now - started_).count();
      frame_cpu_ms_ = cpu_now - cpu_started_;
      Done();
    }
    for (;;) {
      switch (task_) {
        case Task::kNone:
          changed_.wait(lock);
          break;
        case Task::kReach:
          if (reach_start_ < 0) reach_start_ = HeadlessGame::Now();
          if (vexel::platform::CurrentDeviceRenderer() == nullptr ||
              HeadlessGame::Now() - reach_start_ > kPatience) {
            failed_ = true;
            Done();
          } else if (Drive()) {
            Device().SetThreads(threads_);
            device_threads_ = Device().Threads();
            Done();
          } else {
            return;
          }
          break;
        case Task::kFrame:
          Keep();
          bubbles_ = tavik::TEnemy::EnemyList().Size();
          timing_ = true;
          cpu_started_ = ProcessCpuMs();
          started_ = Clock::now();
          task_ = Task::kNone;
          return;
        case Task::kPicture:
          if (const auto frame = vexel::platform::GrabFrame()) vexel::testing::SavePicture(*frame, picture_);
          Done();
          break;
        case Task::kQuit:
          std::fflush(stdout);
          std::_Exit(0);
      }
    }
  }

 private:
  enum class Task { kNone, kReach, kFrame, kPicture, kQuit };

  static vexel::platform::SoftwareDevice& Device() {
    return vexel::platform::CurrentDeviceRenderer()->Device();
  }

  void Order(std::unique_lock<std::mutex>& lock, Task task) {
    task_ = task;
    done_ = false;
    failed_ = false;
    changed_.notify_all();
    changed_.wait(lock, [&] { return done_; });
  }

  void Done() {
    task_ = Task::kNone;
    reach_start_ = -1;
    done_ = true;
    changed_.notify_all();
  }

  // Moves the game on towards the scene; true once it is there.
  bool Drive() {
    auto& system = game_.System();
    if (!ActiveMenuOrGame()) {
      // The intro: a click skips it.
      if (HeadlessGame::Now() - last_click_ > 2000) {
        system.ClickButton(1);
        last_click_ = HeadlessGame::Now();
      }
      return false;
    }
    if (scene_ == Scene::kMainMenu) return lasting_(HeadlessGame::MainMenuReady(), 1500);
    if (!HeadlessGame::InGame()) {
      if (HeadlessGame::MainMenuReady()) game_.ClickField("START");
      return false;
    }
    if (!HeadlessGame::LevelInPlay()) return lasting_(false, 0);
    // The new bubbles grow in and the shots fly before the timing starts.
    Keep();
    return lasting_(true, 4000);
  }

  static bool ActiveMenuOrGame() { return tavik::ActiveMainMenu || HeadlessGame::InGame(); }

  // The level as the benchmark keeps it: 60 bubbles at least, the creature
  // firing as it circles the middle of the field, its energy full.
  void Keep() {
    if (scene_ != Scene::kLevel) return;
    auto& system = game_.System();
    if (!firing_) {
      system.PressButton(1);
      firing_ = true;
    }
    const double turn = HeadlessGame::Now() / 1000.0;
    system.MoveMouseTo(512 + static_cast<int>(260 * std::cos(turn)), 384 + static_cast<int>(200 * std::sin(turn)));
    if (const auto player = tavik::TPlayer::PlayerList().First(); player && player->Life) {
      if (player->Life->Value < tavik::TPlayerLife::StartLife) player->Life->SetLife(tavik::TPlayerLife::StartLife);
    }
    // Nor may its time run out, however many repetitions are asked for.
    const int elapsed = (vexel::TGlobalTimer::CurrentTime - tavik::TGameClock::StartTime) / 1000;
    if (tavik::TGameClock::Seconds != 0 && tavik::TGameClock::Seconds - elapsed < 30) {
      tavik::TGameClock::AddTime(60);
    }
    const tavik::EnemyDataPtr kinds[] = {tavik::EnemySmall, tavik::EnemyTiny, tavik::EnemyMedium,
                                         tavik::EnemySmall, tavik::EnemyTiny, tavik::EnemyBig};
    for (int live = tavik::TEnemy::EnemyList().Size(); live < kBubbles; ++live, ++made_) {
      tavik::TEnemy::CreateBubble((made_ * 173) % 1024, (made_ * 97) % 768, kinds[made_ % 6], -1, 0, 1.0f);
    }
  }

  HeadlessGame& game_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Task task_ = Task::kNone;
  bool done_ = false;
  bool failed_ = false;
  Scene scene_ = Scene::kMainMenu;
  int threads_ = 0;
  int device_threads_ = 0;
  int bubbles_ = 0;
  std::string picture_;
  bool timing_ = false;
  Clock::time_point started_;
  double frame_ms_ = 0;
  double cpu_started_ = 0, frame_cpu_ms_ = 0;
  int reach_start_ = -1;  // game time of the first flip looking for the scene
  int last_click_ = 0;
  Lasting lasting_;
  bool firing_ = false;
  int made_ = 0;
};

FrameGate* gate = nullptr;

void RunScene(benchmark::State& state, Scene scene, const char* picture) {
  if (!gate->Reach(scene, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the game never showed the scene");
    for (auto _ : state) {
    }
    return;
  }
  for (int i = 0; i < kWarmUp; ++i) gate->Frame();
  std::vector<double> times;
  double cpu_ms = 0;
  long bubbles = 0;
  for (auto _ : state) {
    const auto [ms, cpu] = gate->Frame();
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
    cpu_ms += cpu;
    bubbles += gate->Bubbles();
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["cpu_ms"] = cpu_ms / static_cast<double>(times.size());
  state.counters["device_threads"] = gate->Threads();
  state.counters["bubbles"] = static_cast<double>(bubbles) / static_cast<double>(times.size());
  gate->Picture(picture);
}

void BM_MainMenuFrame(benchmark::State& state) { RunScene(state, Scene::kMainMenu, "bench-main-menu.png"); }
void BM_LevelFrame(benchmark::State& state) { RunScene(state, Scene::kLevel, "bench-level.png"); }

// The menu first: the level is reached from it, and the game goes only
// forwards.
BENCHMARK(BM_MainMenuFrame)->ArgName("threads")->Arg(1)->Arg(0)->Iterations(kFrames)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)->ArgName("threads")->Arg(1)->Arg(0)->Iterations(kFrames)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  vexel::testing::TempFolder folder;
  const std::filesystem::path where = folder.Path();
  HeadlessGame game(folder);
  FrameGate frames(game);
  gate = &frames;
  game.script = [&] { frames.AtFlip(); };
  std::thread benchmarks([&] {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(where, ignored);
    frames.Quit();
  });
  benchmarks.detach();
  tavik::RunStartUp();
  tavik::RunMainCycle();
  return 0;
}
