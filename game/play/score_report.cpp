// The end-of-game report to the score service, run on a worker thread.
#include "engine/platform/clock.h"
#include "engine/platform/thread.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "online/score_service.h"

namespace tavik {

namespace {

// Holds its own reference, so the table outlives the load even when the
// main thread lets go of it meanwhile.
void ReloadWhenEmpty(std::shared_ptr<TScoreTable> table) {
  if (table && table->Count() == 0) TScoreTable::LoadHighScores(*table);
}

}  // namespace

int TGameWorld::ReportLevel() { return (WorldNumber - 1) * 5 + LevelNumber; }

void TGameWorld::ReportGame() {
  // The worker gets the values as they stand now rather than reading the
  // main thread's player list and numbers while the main thread runs on.
  const auto player = TPlayer::PlayerList().First();
  const int score = player && player->Score ? player->Score->Value() : 0;
  const int level = ReportLevel();
  // The options menu may change the mode on the main thread meanwhile.
  const int online = OnlineMode;
  vexel::platform::StartThread(
      [score, level, online](void*) { ThreadSavePlayerScore(score, level, online); }, nullptr);
}

void TGameWorld::ThreadSavePlayerScore(int score, int level, int onlineMode) {
  if (score == 0) return;
  if (onlineMode == 1) {
    if (HandshakeOk == 0) HandshakeOk = online::ScoreHandshake() ? 1 : 0;
    if (HandshakeOk != 0) {
      for (int attempt = 1; attempt <= 3; ++attempt) {
        if (online::SendEndGame(score, level)) break;
        vexel::platform::Delay(10 * attempt);
      }
    }
    ReloadWhenEmpty(OnlineScoreTable);
    return;
  }
  ReloadWhenEmpty(LocalScoreTable);
}

}  // namespace tavik
