// The program ends while the score entry's online save waits on a silent
// service: its worker must not read what the end destroys. Run by
// shell_tests, under the sanitizers too, in the working folder.
//   online_save_exit_probe exit   ends through exit(): static destructors
//                                 and exit handlers run, the worker goes on
//   online_save_exit_probe quit   ends as the game quits
// Status 0 and nothing on standard error once the worker has ended by
// itself; 2 when the save never reached the service.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/platform/process.h"
#include "engine/platform/process_start.h"
#include "engine/platform/sdl/sdl_system.h"
#include "engine/platform/thread.h"
#include "engine/platform/text.h"
#include "game/shell/in_game_score_entry.h"
#include "game/shell/online_save.h"
#include "tests/online/loopback_score_service.h"

namespace {

using namespace std::chrono_literals;

// Registered before anything the worker could use is made, so it runs after
// all of that has been destroyed: the worker's later attempts then meet a
// torn-down program unless the worker holds what it reads.
void AwaitTheWorker() {
  for (int i = 0; i < 1000 && vexel::platform::RunningThreads() > 0; ++i) std::this_thread::sleep_for(10ms);
}

bool SaveArrived(const tavik::online::LoopbackScoreService& service) {
  for (const auto& request : service.peer.Requests()) {
    if (request.body.find("function=saveHighscore") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
  std::atexit(AwaitTheWorker);
  // The process starts as the game's main starts it, with the game's own
  // platform system: the handshake sleeps through it between attempts.
  vexel::platform::StartProcess(nullptr);
  vexel::platform::sdl::InstallSdl();
  // Then, as in the game's start-up: before the test certificate starts the TLS library.
  tavik::online::InitOnlineScoreModule();
  // Never freed: it stays silent to the end, whatever is destroyed.
  auto* service = new tavik::online::LoopbackScoreService([](const tavik::test::PeerRequest& request) {
    std::optional<tavik::test::PeerReply> reply;
    if (request.body.find("function=saveHighscore") != std::string::npos) {
      reply.emplace();
      reply->answer = false;
    }
    return reply;
  });
  // The handshake with the game's own limits, which a slow start (under
  // valgrind, on a busy machine) still meets; the save with short ones, so
  // that its attempts on the silent service soon end by themselves.
  if (!tavik::online::ScoreHandshake()) return 2;
  auto settings = tavik::online::GetScoreServiceSettings();
  settings.limits.connect_timeout_ms = 300;
  settings.limits.total_timeout_ms = 400;
  tavik::online::SetScoreServiceSettings(settings);

  // What OK starts in the score entry.
  auto save = std::make_shared<tavik::TOnlineSave>(vexel::Lower("PROBE"), tavik::online::CurrentScoreClientState());
  vexel::platform::StartThread([save](void*) { tavik::InGameScoreEntry::ThreadSaving(save); }, nullptr);
  for (int i = 0; i < 300 && !SaveArrived(*service); ++i) std::this_thread::sleep_for(10ms);
  if (!SaveArrived(*service)) return 2;
  if (quit) vexel::platform::ExitProcess(0);
  std::exit(0);
}
