#include "online/score_session.h"

#include <mutex>
#include <utility>

namespace tavik::online {
namespace {

std::mutex session_lock;
// Never destroyed: workers that are never joined read it, and the process
// may end under them.
ScoreSession& Session() {
  static auto* session = new ScoreSession;
  return *session;
}

}  // namespace

ScoreSession CurrentScoreSession() {
  std::lock_guard<std::mutex> hold(session_lock);
  return Session();
}

void ReplaceScoreSession(ScoreSession session) {
  std::lock_guard<std::mutex> hold(session_lock);
  Session() = std::move(session);
}

}  // namespace tavik::online
