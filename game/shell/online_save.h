// TOnlineSave: one online score save, shared by the score entry on the main
// thread and the worker that talks to the score service. Each save has a
// record of its own, so the worker of an abandoned save can never answer
// for a later one. The record holds everything the worker reads (the name,
// the client's settings and session as the save began), because the main
// thread stops waiting at its budget and the worker may still be under way
// as the process ends.
// Depends on the online client's settings (its time limits). The worker
// writes SaveResult, then publishes SaveDone (release); the main thread
// reads SaveResult only after it saw SaveDone (acquire).
#pragma once

#include <atomic>
#include <string>
#include <utility>

#include "online/score_service.h"

namespace tavik {

class TOnlineSave {
 public:
  TOnlineSave(std::string name, online::ScoreClientState client) : Name(std::move(name)), Client(std::move(client)) {}

  // The name to save, lower case.
  const std::string Name;
  const online::ScoreClientState Client;
  // 1 saved, 0 not; meaningful once SaveDone is 1.
  std::atomic<int> SaveResult{0};
  // 1 once the worker stored SaveResult.
  std::atomic<int> SaveDone{0};

  // The worker's side: stores the result, then says it is done.
  void Publish(int result);
  // The main thread's side: sleeps between looks at SaveDone until the
  // worker answered or limit_ms of real time passed. The worker's result,
  // or 0 when it did not answer in time.
  int Wait(int limit_ms) const;

  // How long the main thread may wait for a save: what is left of the
  // budget of every main-thread request (all attempts together), counted
  // from the last frame shown. The worker may go on longer; its late answer
  // then counts for nothing.
  static int WaitLimit();
};

}  // namespace tavik
