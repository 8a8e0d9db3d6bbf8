/*
 * Builds each score-service request as a URL-encoded form and reads its plain-text reply. Each
 * request copies the settings once at its start, and the session too when it is signed. It builds
 * one AttemptLimits from them and posts through Post, which makes a single try within what the
 * limits leave. For the handshake and the top list, TryThreeTimes repeats that try until the reply
 * holds its marker. A successful handshake replaces the session that later signed requests read.
 */
#include "online/score_service.h"

#include "engine/platform/data/https_client.h"
#include "online/form_encoding.h"
#include "online/request_attempts.h"
#include "online/request_signature.h"
#include "online/score_session.h"

namespace tavik::online {
namespace {

constexpr const char* kCaBundle = "cert.pem";

// One attempt of a request, within what its limits leave; "" when nothing
// is left.
std::string Post(const ScoreServiceSettings& settings, const std::string& fields,
                 const AttemptLimits& attempts) {
  const auto limits = attempts.Next();
  // Having no time left counts as an empty reply, which holds no marker and so fails the attempt.
  if (!limits) return std::string();
  const auto reply = vexel::platform::HttpsPostForm("https://" + settings.host + settings.path,
                                                    fields, kCaBundle, *limits);
  return reply ? *reply : std::string();
}

AttemptLimits LimitsOf(const ScoreServiceSettings& settings) {
  // Each request builds this once, so on the main thread all of that request's attempts share one
  // deadline.
  return AttemptLimits(settings.limits, settings.main_thread_deadline_ms);
}

}  // namespace

void InitOnlineScoreModule() {
  // The thread is marked before HTTPS is set up, and only the first caller's thread is kept.
  MarkMainThread();
  vexel::platform::InitHttps();
}

std::string HttpsPost(const std::string& host, const std::string& path, const std::string& fields) {
  // This call takes the full limits with no main-thread deadline and makes a single attempt.
  const auto reply = vexel::platform::HttpsPostForm("https://" + host + path, fields, kCaBundle,
                                                    GetScoreServiceSettings().limits);
  return reply ? *reply : std::string();
}

bool ScoreHandshake() {
  const ScoreServiceSettings settings = GetScoreServiceSettings();
  const std::string fields = "function=handshake&game=" + FormValue(settings.game);
  const AttemptLimits attempts = LimitsOf(settings);
  std::string reply;
  if (!TryThreeTimes(
          [&] {
            // The reply is captured by reference, so the one that held the marker is the one
            // parsed below.
            reply = Post(settings, fields, attempts);
            return Contains(reply, kHandshakeMarker);
          },
          &attempts)) {
    return false;
  }
  // This line is reached only on success, so a failed handshake keeps the previous session.
  ReplaceScoreSession(SessionFromHandshakeReply(reply));
  return true;
}

Highscores GetHighscores() {
  const ScoreServiceSettings settings = GetScoreServiceSettings();
  const std::string fields = "function=getHighscore&game=" + FormValue(settings.game);
  const AttemptLimits attempts = LimitsOf(settings);
  std::string reply;
  // The result is ignored. After three failures the last reply is parsed anyway, and a reply with
  // no name entry yields an empty list.
  TryThreeTimes(
      [&] {
        reply = Post(settings, fields, attempts);
        return Contains(reply, kHighscoreMarker);
      },
      &attempts);
  return HighscoresFromReply(reply);
}

bool SendEndGame(int score, int level) {
  const ScoreServiceSettings settings = GetScoreServiceSettings();
  // The session is copied once, so the id sent and the key signed come from the same session even
  // if a handshake replaces it meanwhile.
  const ScoreSession session = CurrentScoreSession();
  // The signature is already hexadecimal, so it is sent without FormValue.
  const std::string fields = "function=endGame&id=" + FormValue(session.id) +
                             "&score=" + FormValue(std::to_string(score)) +
                             "&level=" + FormValue(std::to_string(level)) +
                             "&key=" + EndGameSignature(score, session, settings.signing_value);
  return Contains(Post(settings, fields, LimitsOf(settings)), kDoneMarker);
}

bool SaveHighscore(const std::string& name, bool validate) {
  return SaveHighscore(name, validate, CurrentScoreClientState());
}

ScoreClientState CurrentScoreClientState() { return {GetScoreServiceSettings(), CurrentScoreSession()}; }

bool SaveHighscore(const std::string& name, bool validate, const ScoreClientState& state) {
  // With validate false, the name is sent as given: encoded but not checked.
  if (validate && !ValidateName(name)) return false;
  const std::string fields = "function=saveHighscore&id=" + FormValue(state.session.id) +
                             "&name=" + FormValue(name) +
                             "&key=" + SaveSignature(state.session, state.settings.signing_value);
  return Contains(Post(state.settings, fields, LimitsOf(state.settings)), kDoneMarker);
}

bool SubmitScore(int score, int level, const std::string& name) {
  if (!ValidateName(name)) return false;
  // The save runs only after the report has succeeded. Each call here makes its own AttemptLimits,
  // and TryThreeTimes without limits sleeps the full 10, 20 and 30 ms between calls.
  if (!TryThreeTimes([&] { return SendEndGame(score, level); })) return false;
  // The name was already checked above, so validation is switched off here.
  return TryThreeTimes([&] { return SaveHighscore(name, false); });
}

}  // namespace tavik::online
