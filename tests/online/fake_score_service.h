// A stand-in for the maker's score service behind the HTTPS test peer. It
// speaks the service's form protocol, opens sessions, keeps the top list
// and checks every signature with OpenSSL's SHA-1, so a request the client
// signs wrongly is refused just as the real service would refuse it.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/https_test_peer.h"
#include "tests/support/reference_digest.h"

namespace tavik::online {

class FakeScoreService {
 public:
  explicit FakeScoreService(std::string signing_value) : signing_value_(std::move(signing_value)) {}

  // The next handshake replies open this session: "key=" + key + "&id=" + id.
  void SetNextSession(std::string key, std::string id) {
    std::lock_guard<std::mutex> hold(lock_);
    next_key_ = std::move(key);
    next_id_ = std::move(id);
  }
  // From now on every handshake opens a session of its own.
  void OpenFreshSessions() {
    std::lock_guard<std::mutex> hold(lock_);
    fresh_sessions_ = true;
  }
  void SetTopList(std::string reply) {
    std::lock_guard<std::mutex> hold(lock_);
    top_list_ = std::move(reply);
  }
  // Names saved and scores reported, as accepted.
  std::vector<std::string> Saved() const {
    std::lock_guard<std::mutex> hold(lock_);
    return saved_;
  }
  std::vector<std::string> Reported() const {
    std::lock_guard<std::mutex> hold(lock_);
    return reported_;
  }

  test::PeerReply Answer(const test::PeerRequest& request) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto fields = test::FormFields(request.body);
    const std::string function = Field(fields, "function");
    if (request.method != "POST" || request.path != "/gsv/") return test::Reply(404, "not found");
    if (function == "handshake") {
      if (fresh_sessions_) {
        next_id_ = std::to_string(sessions_.size() + 1);
        next_key_ = test::ReferenceSha1Hex("session " + next_id_);
      }
      sessions_[next_id_] = next_key_;
      return test::Reply(200, "key=" + next_key_ + "&id=" + next_id_);
    }
    if (function == "getHighscore") return test::Reply(200, top_list_);
    const auto session = sessions_.find(Field(fields, "id"));
    if (session == sessions_.end()) return test::Reply(200, "unknown session");
    const std::string& key = session->second;
    if (function == "endGame") {
      if (Field(fields, "key") != test::ReferenceSha1Hex(Field(fields, "score") + key + signing_value_)) {
        return test::Reply(200, "bad signature");
      }
      reported_.push_back(Field(fields, "score") + "@" + Field(fields, "level"));
      return test::Reply(200, "ok");
    }
    if (function == "saveHighscore") {
      if (Field(fields, "key") != test::ReferenceSha1Hex(session->first + key + signing_value_)) {
        return test::Reply(200, "bad signature");
      }
      saved_.push_back(Field(fields, "name"));
      return test::Reply(200, "ok");
    }
    return test::Reply(400, "unknown function");
  }

 private:
  static std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  }

  mutable std::mutex lock_;
  std::string signing_value_;
  std::string next_key_ = std::string(40, 'k');
  std::string next_id_ = "1";
  bool fresh_sessions_ = false;
  std::string top_list_;
  std::map<std::string, std::string> sessions_;
  std::vector<std::string> saved_;
  std::vector<std::string> reported_;
};

}  // namespace tavik::online
