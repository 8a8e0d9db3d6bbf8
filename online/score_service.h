// The client of the maker's score service: the session handshake, the
// online top list, the end-of-game report and the named score save, each
// one HTTPS form POST with a plain-text reply. Depends on the platform's
// HTTPS client and clock; the CA bundle "cert.pem" in the working directory
// vouches for the service. InitOnlineScoreModule runs on the main thread
// first; after it, any thread may call. Every request blocks its thread and
// nothing here raises an error: failure shows in the results. On the main
// thread the attempts of one request share main_thread_deadline_ms in all.
#pragma once

#include <string>

#include "online/name_rule.h"
#include "online/service_replies.h"
#include "online/score_session.h"
#include "online/service_settings.h"
#include "online/sha1.h"

namespace tavik::online {

// Sets up the HTTPS client and takes the calling thread as the main thread,
// whose requests give up sooner (see AttemptLimits); runs once, later calls
// do nothing.
void InitOnlineScoreModule();

// POSTs the form fields to "https://" + host + path; the reply body, or ""
// when the transfer fails (see vexel::platform::HttpsPostForm).
std::string HttpsPost(const std::string& host, const std::string& path, const std::string& fields);

// Opens a session, in up to three attempts. True when a reply held "key=";
// the session key and id are then replaced, otherwise they are kept.
bool ScoreHandshake();

// The top list in reply order, in up to three attempts; empty when the
// service gives no entries or no answer.
Highscores GetHighscores();

// Reports a finished game, signed; one attempt. True when the reply holds "ok".
bool SendEndGame(int score, int level);

// Saves a name for the session's score, signed; one attempt. With validate
// set, an invalid name fails at once without a request. True when the reply
// holds "ok".
bool SaveHighscore(const std::string& name, bool validate);

// What a request reads of the client's process-wide values: its settings
// and the session, as they stood when it was taken.
struct ScoreClientState {
  ScoreServiceSettings settings;
  ScoreSession session;
};
ScoreClientState CurrentScoreClientState();

// SaveHighscore with the values taken beforehand: a worker given them reads
// nothing of the process, which may be ending under it.
bool SaveHighscore(const std::string& name, bool validate, const ScoreClientState& state);

// Report and save in one go, each in up to three attempts. False at once
// for an invalid name.
bool SubmitScore(int score, int level, const std::string& name);

}  // namespace tavik::online
