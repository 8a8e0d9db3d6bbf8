/*
 * Drives the score client against FakeScoreService behind an HTTPS test peer and checks what goes
 * over the wire. It covers exact request bodies and signatures, how a handshake reply becomes the
 * stored session, top-list parsing, and retries with 10 + 20 + 30 ms on the platform clock between
 * them. It also covers refusal of bad names, escaping of field values, and that concurrent
 * handshakes and reports never mix sessions. ScoreServiceTest points the client at its own peer in
 * SetUp. HandshakeFailureTest instead makes a peer for each case.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/platform/clock.h"
#include "online/score_service.h"
#include "tests/online/fake_score_service.h"
#include "tests/online/online_fixture.h"
#include "tests/support/https_test_peer.h"
#include "tests/support/reference_digest.h"

namespace tavik::online {
namespace {

// A 40-character key, the length the handshake reply is read at.
const std::string kKey = "f00dfeedc0ffee0123456789abcdefabcdef0123";

class ScoreServiceTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The base SetUp first resets the session. Then the client is pointed at this fixture's peer,
    // and the service is told which session its next handshake opens.
    UseHost(peer_.Host());
    service_.SetNextSession(kKey, "4711");
  }

  FakeScoreService service_{kTestSigningValue};
  // The peer's handler forwards every request to service_. service_ is declared first, so it
  // exists before the peer can take a request.
  test::HttpsTestPeer peer_{TrustedCertificate(),
                            [this](const test::PeerRequest& request) { return service_.Answer(request); }};
};

TEST_F(ScoreServiceTest, RequestsGoOutByteForByte) {
  service_.SetTopList("<name>ann</name><score>900</score>");
  ASSERT_TRUE(ScoreHandshake());
  ASSERT_FALSE(GetHighscores().empty());
  ASSERT_TRUE(SendEndGame(1234, 7));
  ASSERT_TRUE(SaveHighscore("tavik.fan", true));

  const auto requests = peer_.Requests();
  ASSERT_EQ(requests.size(), 4u);
  // endGame signs score + key + signing value, and saveHighscore signs session id + key + signing
  // value, each as a SHA-1 hex digest.
  const std::string expected[] = {
      "function=handshake&game=Tavik",
      "function=getHighscore&game=Tavik",
      "function=endGame&id=4711&score=1234&level=7&key=" + test::ReferenceSha1Hex("1234" + kKey + kTestSigningValue),
      "function=saveHighscore&id=4711&name=tavik.fan&key=" + test::ReferenceSha1Hex("4711" + kKey + kTestSigningValue),
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(requests[i].method, "POST");
    EXPECT_EQ(requests[i].path, "/gsv/");
    EXPECT_EQ(requests[i].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[i].body, expected[i]);
  }
  EXPECT_EQ(service_.Reported(), std::vector<std::string>{"1234@7"});
  EXPECT_EQ(service_.Saved(), std::vector<std::string>{"tavik.fan"});
}

TEST_F(ScoreServiceTest, HandshakeStoresTheSessionItWasGiven) {
  service_.SetNextSession("short", "");
  ASSERT_TRUE(ScoreHandshake());
  // "key=short&id=" is 13 characters: the key is padded, the id empty.
  EXPECT_EQ(CurrentScoreSession().key, "short&id=" + std::string(31, ' '));
  EXPECT_EQ(CurrentScoreSession().id, "");

  service_.SetNextSession(kKey, "90210");
  ASSERT_TRUE(ScoreHandshake());
  EXPECT_EQ(CurrentScoreSession().key, kKey);
  EXPECT_EQ(CurrentScoreSession().id, "90210");
  EXPECT_TRUE(SendEndGame(5, 1));  // the peer accepts what the new session signs
}

TEST_F(ScoreServiceTest, TopListComesInReplyOrder) {
  service_.SetTopList("<top><name>ann</name><score>900</score>\n<name>bob.b</name><score>85</score>"
                      "<name>cy</name><score>7</score></top>");
  EXPECT_EQ(GetHighscores(), (Highscores{{"ann", "900"}, {"bob.b", "85"}, {"cy", "7"}}));
  EXPECT_EQ(peer_.Requests().size(), 1u);
}

TEST_F(ScoreServiceTest, TopListWithoutEntriesIsTriedThreeTimesAndEmpty) {
  // A reply with no name and score entries counts as a failure, so the client tries three times
  // and returns an empty list.
  service_.SetTopList("maintenance");
  const auto before = vexel::platform::Millisecs();
  EXPECT_TRUE(GetHighscores().empty());
  EXPECT_EQ(peer_.Requests().size(), 3u);
  EXPECT_EQ(vexel::platform::Millisecs() - before, 10 + 20 + 30);
}

TEST_F(ScoreServiceTest, SignedRequestsFailWhenTheSignatureIsWrong) {
  ASSERT_TRUE(ScoreHandshake());
  // Only the signing value changes. The session from the handshake stays, so neither signature
  // matches what the service computes.
  UseHost(peer_.Host(), "Z9z9Z9z9Z9z");
  EXPECT_FALSE(SendEndGame(1234, 7));
  EXPECT_FALSE(SaveHighscore("tavik", true));
  EXPECT_EQ(peer_.Requests().size(), 3u);  // one attempt each
  EXPECT_TRUE(service_.Reported().empty());
  EXPECT_TRUE(service_.Saved().empty());
}

TEST_F(ScoreServiceTest, InvalidNamesSendNothing) {
  ASSERT_TRUE(ScoreHandshake());
  EXPECT_FALSE(SaveHighscore("Tavik", true));
  EXPECT_FALSE(SaveHighscore("", true));
  EXPECT_FALSE(SubmitScore(100, 3, "no spaces"));
  EXPECT_EQ(peer_.Requests().size(), 1u);  // the handshake alone
}

TEST_F(ScoreServiceTest, ValuesCannotAddOrSplitFormFields) {
  // The id carries '&', '=' and a space. The body must escape them, so the service's form parser
  // sees one id and no extra level.
  service_.SetNextSession(kKey, "77&level=99 x");
  ASSERT_TRUE(ScoreHandshake());
  EXPECT_TRUE(SendEndGame(50, 2));
  // false skips the name check, so this name is sent escaped and saved as given.
  EXPECT_TRUE(SaveHighscore("Not Checked&x", false));

  const auto requests = peer_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].body.find("&level=99"), std::string::npos);
  const auto report = test::FormFields(requests[1].body);
  EXPECT_EQ(report.at("id"), "77&level=99 x");
  EXPECT_EQ(report.at("level"), "2");
  EXPECT_EQ(test::FormFields(requests[2].body).at("name"), "Not Checked&x");
  EXPECT_EQ(service_.Saved(), std::vector<std::string>{"Not Checked&x"});
}

TEST_F(ScoreServiceTest, SubmitScoreReportsThenSaves) {
  ASSERT_TRUE(ScoreHandshake());
  EXPECT_TRUE(SubmitScore(4200, 12, "tavik"));
  EXPECT_EQ(service_.Reported(), std::vector<std::string>{"4200@12"});
  EXPECT_EQ(service_.Saved(), std::vector<std::string>{"tavik"});

  // Without a session the report is refused three times and nothing is saved.
  ReplaceScoreSession({kKey, "no-such-session"});
  EXPECT_FALSE(SubmitScore(4200, 12, "tavik"));
  // 1 + 2 + 3 counts the earlier handshake, the accepted report and save, then three refused
  // reports. No save follows them.
  EXPECT_EQ(peer_.Requests().size(), 1u + 2u + 3u);
  EXPECT_EQ(service_.Saved().size(), 1u);
}

// Handshakes on one thread and reports on another: every report must sign
// with the key of the session whose id it sends, or the peer refuses it.
TEST_F(ScoreServiceTest, ReportsNeverMixTwoSessions) {
  // Each handshake now replaces both the id and the key while the reporter thread is signing with
  // them.
  service_.OpenFreshSessions();
  ASSERT_TRUE(ScoreHandshake());
  constexpr int kRounds = 6;
  std::atomic<int> refused{0};
  std::thread reporter([&] {
    for (int i = 0; i < kRounds; ++i) {
      if (!SendEndGame(100 + i, 1)) ++refused;
    }
  });
  // Results are ignored; these handshakes only keep replacing the session under the reporter.
  for (int i = 0; i < kRounds; ++i) ScoreHandshake();
  reporter.join();
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(service_.Reported().size(), static_cast<std::size_t>(kRounds));
}

class HandshakeFailureTest : public OnlineTest {};

// A handshake that fails is tried three times, with the delays between,
// and leaves the last session in place.
TEST_F(HandshakeFailureTest, ThreeAttemptsThenFailure) {
  struct Case {
    const char* what;
    test::PeerReply reply;
  };
  const std::string good = "key=" + kKey + "&id=1";
  // Each case fails differently: no "key=" marker, a marker behind a non-200 status, or an empty
  // body.
  const Case cases[] = {
      {"no marker", test::Reply(200, "service busy")},
      {"error status with a marker", test::Reply(500, good)},
      {"not found with a marker", test::Reply(404, good)},
      {"empty reply", test::Reply(200, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A known session before each case shows that a failed handshake leaves it in place.
    ReplaceScoreSession({"earlier", "42"});
    test::HttpsTestPeer peer(TrustedCertificate(), [&](const test::PeerRequest&) { return c.reply; });
    UseHost(peer.Host());

    const auto before = vexel::platform::Millisecs();
    EXPECT_FALSE(ScoreHandshake());
    EXPECT_EQ(vexel::platform::Millisecs() - before, 10 + 20 + 30);
    EXPECT_EQ(peer.Requests().size(), 3u);
    EXPECT_EQ(CurrentScoreSession().key, "earlier");
    EXPECT_EQ(CurrentScoreSession().id, "42");
  }
}

TEST_F(HandshakeFailureTest, SucceedsOnALaterAttempt) {
  int calls = 0;
  test::HttpsTestPeer peer(TrustedCertificate(), [&](const test::PeerRequest&) {
    // Two 503 replies, then success, so the third and last attempt opens session 8.
    return ++calls < 3 ? test::Reply(503, "later") : test::Reply(200, "key=" + kKey + "&id=8");
  });
  UseHost(peer.Host());
  EXPECT_TRUE(ScoreHandshake());
  EXPECT_EQ(peer.Requests().size(), 3u);
  EXPECT_EQ(CurrentScoreSession().id, "8");
}

}  // namespace
}  // namespace tavik::online
