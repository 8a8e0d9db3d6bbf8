#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/frame_shown.h"
#include "online/request_attempts.h"
#include "online/score_service.h"
#include "tests/online/online_fixture.h"
#include "tests/support/https_test_peer.h"

namespace tavik::online {
namespace {

const std::string kHandshakeReply = "key=" + std::string(40, 'k') + "&id=1";

class HttpsPostTest : public OnlineTest {};

using test::Reply;

TEST_F(HttpsPostTest, ReturnsTheReplyBody) {
  test::HttpsTestPeer peer(TrustedCertificate(),
                           [](const test::PeerRequest&) { return Reply(200, "line one\nline two\n"); });
  EXPECT_EQ(HttpsPost(peer.Host(), "/gsv/", "a=1"), "line one\nline two\n");
  EXPECT_EQ(peer.Answered(), 1);
}

// Certificate and host checks: a peer the bundle does not vouch for, or
// whose certificate names another host, never sees a request.
TEST_F(HttpsPostTest, UnverifiedPeersGetNoRequest) {
  struct Case {
    const char* what;
    test::TestCertificate served;
    std::string bundle;  // empty: no bundle file at all
  };
  const Case cases[] = {
      {"signed by a CA outside the bundle", test::MakeTestCertificate(), TrustedCertificate().ca_pem},
      {"no bundle", TrustedCertificate(), ""},
      {"a broken bundle", TrustedCertificate(), "-----BEGIN CERTIFICATE-----\nbogus\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("cert.pem");
    if (!c.bundle.empty()) WriteBundle(c.bundle);
    test::HttpsTestPeer peer(c.served, [](const test::PeerRequest&) { return Reply(200, kHandshakeReply); });
    UseHost(peer.Host());
    EXPECT_EQ(HttpsPost(peer.Host(), "/gsv/", "function=handshake&game=Tavik"), "");
    EXPECT_FALSE(ScoreHandshake());
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(peer.Answered(), 0);
  }

  WriteBundle(TrustedCertificate().ca_pem);
  test::TestCertificate other_host = test::MakeTestCertificate("DNS:scores.invalid");
  WriteBundle(other_host.ca_pem);
  test::HttpsTestPeer peer(other_host, [](const test::PeerRequest&) { return Reply(200, kHandshakeReply); });
  EXPECT_EQ(HttpsPost(peer.Host(), "/gsv/", "function=handshake&game=Tavik"), "");
  EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(HttpsPostTest, SilentPeersAreGivenUpWithinTheTimeLimits) {
  struct Case {
    const char* what;
    int connections;  // how many the peer accepts; 0 leaves them in its backlog
    long connect_ms;
    long total_ms;
    std::size_t requests;
  };
  const Case cases[] = {
      {"never accepts", 0, 300, 60000, 0},
      {"reads the request and never replies", 16, 60000, 400, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HttpsTestPeer peer(
        TrustedCertificate(),
        [](const test::PeerRequest&) {
          test::PeerReply silence;
          silence.answer = false;
          return silence;
        },
        c.connections);
    ScoreServiceSettings settings = GetScoreServiceSettings();
    settings.host = peer.Host();
    settings.limits.connect_timeout_ms = c.connect_ms;
    settings.limits.total_timeout_ms = c.total_ms;
    SetScoreServiceSettings(settings);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ScoreHandshake());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(peer.Requests().size(), c.requests);
    EXPECT_EQ(peer.Answered(), 0);
    EXPECT_LT(elapsed, std::chrono::milliseconds(3 * std::min(c.connect_ms, c.total_ms) + 1500));
  }
}

test::PeerReply Silence(const test::PeerRequest&) {
  test::PeerReply silence;
  silence.answer = false;
  return silence;
}

// The game's own limits: the main thread gives up on a silent service at
// the one deadline that all three attempts share. A peer that reads the
// request and never replies holds the first attempt until the deadline,
// and no attempt follows it.
TEST_F(HttpsPostTest, OnTheMainThreadTheAttemptsShareOneDeadline) {
  struct Case {
    const char* what;
    int connections;
    std::size_t requests;
  };
  for (const Case& c : {Case{"never starts TLS", 0, 0}, Case{"never replies", 16, 1}}) {
    SCOPED_TRACE(c.what);
    test::HttpsTestPeer peer(TrustedCertificate(), Silence, c.connections);
    ScoreServiceSettings settings = BuiltInScoreServiceSettings();
    settings.host = peer.Host();
    SetScoreServiceSettings(settings);

    // The deadline the request is given, counted as the request counts it:
    // within the budget, however long it took to count.
    const auto deadline = MainThreadDeadline(settings.main_thread_deadline_ms);
    EXPECT_LE(deadline - std::chrono::steady_clock::now(), std::chrono::milliseconds(settings.main_thread_deadline_ms));
    EXPECT_FALSE(ScoreHandshake());
    // How long after its deadline the request gave up, in ms.
    const long late = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - deadline).count());
    EXPECT_GE(late, -100);
    EXPECT_EQ(peer.Requests().size(), c.requests);
    // Only to catch a wait that the deadline does not end: its three
    // attempts take a connect limit each at least, longer than this.
    EXPECT_LT(late, settings.limits.connect_timeout_ms);
  }
}

// What froze the screen before the request (a menu's closing pause, the
// teardown after it) and the sleeps between attempts all come out of the
// same budget: the main thread shows its next frame within it.
TEST_F(HttpsPostTest, TheMainThreadsBudgetRunsFromTheLastFrameShown) {
  test::HttpsTestPeer peer(TrustedCertificate(), Silence);
  ScoreServiceSettings settings = BuiltInScoreServiceSettings();
  settings.host = peer.Host();
  settings.main_thread_deadline_ms = 1500;
  SetScoreServiceSettings(settings);

  vexel::platform::MarkFrameShown();
  const auto shown = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(ScoreHandshake());
  const auto still = std::chrono::steady_clock::now() - shown;
  EXPECT_GE(still, std::chrono::milliseconds(1400));
  EXPECT_LT(still, std::chrono::milliseconds(1600));
}

TEST_F(HttpsPostTest, WorkerThreadsGiveEveryAttemptItsFullLimits) {
  test::HttpsTestPeer peer(TrustedCertificate(), Silence);
  ScoreServiceSettings settings = BuiltInScoreServiceSettings();
  settings.host = peer.Host();
  settings.limits.total_timeout_ms = 500;
  settings.main_thread_deadline_ms = 200;
  SetScoreServiceSettings(settings);

  std::chrono::steady_clock::duration worker_took{};
  std::thread worker([&] {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ScoreHandshake());
    worker_took = std::chrono::steady_clock::now() - start;
  });
  worker.join();
  EXPECT_EQ(peer.Requests().size(), 3u);
  EXPECT_GE(worker_took, std::chrono::milliseconds(3 * 500));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ScoreHandshake());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(peer.Requests().size(), 4u) << "the main thread's deadline ends its first attempt";
}

TEST_F(HttpsPostTest, RedirectsAreFollowedToHttpsOnlyAndCapped) {
  test::HttpsTestPeer plain(test::HttpsTestPeer::PlainHttp{},
                            [](const test::PeerRequest&) { return Reply(200, kHandshakeReply); });
  std::atomic<int> port{0};
  struct Case {
    const char* what;
    std::string target;  // where "/gsv/" redirects; "{port}" is the peer's port
    std::string body;
    std::size_t requests;
  };
  const Case cases[] = {
      {"to https", "https://127.0.0.1:{port}/moved/", kHandshakeReply, 2},
      {"to plain http", "http://" + plain.Host() + "/moved/", "", 1},
      {"in a loop", "https://127.0.0.1:{port}/gsv/", "", 6},  // the first and five more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HttpsTestPeer peer(TrustedCertificate(), [&](const test::PeerRequest& request) {
      if (request.path == "/moved/") return Reply(200, kHandshakeReply);
      std::string target = c.target;
      const std::size_t at = target.find("{port}");
      if (at != std::string::npos) target.replace(at, 6, std::to_string(port.load()));
      return Reply(307, "see elsewhere: key=", target);
    });
    port = peer.Port();
    UseHost(peer.Host());
    EXPECT_EQ(HttpsPost(peer.Host(), "/gsv/", "function=handshake&game=Tavik"), c.body);
    const auto requests = peer.Requests();
    EXPECT_EQ(requests.size(), c.requests);
    for (const auto& request : requests) EXPECT_EQ(request.body, "function=handshake&game=Tavik");
  }
  EXPECT_EQ(plain.Connections(), 0);
}

TEST_F(HttpsPostTest, RepliesBeyondTheCapFail) {
  struct Case {
    std::size_t size;
    bool sized;  // whether the reply announces its length
    bool accepted;
  };
  const Case cases[] = {{1024, true, true}, {1025, true, false}, {200000, true, false},
                        {1024, false, true}, {1025, false, false}, {200000, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.sized ? " bytes, sized" : " bytes, unsized"));
    std::string body = kHandshakeReply;
    body.resize(c.size, 'x');
    test::HttpsTestPeer peer(TrustedCertificate(), [&](const test::PeerRequest&) {
      test::PeerReply reply = Reply(200, body);
      reply.sized = c.sized;
      return reply;
    });
    ScoreServiceSettings settings = GetScoreServiceSettings();
    settings.host = peer.Host();
    settings.limits.max_reply_bytes = 1024;
    SetScoreServiceSettings(settings);
    EXPECT_EQ(HttpsPost(peer.Host(), "/gsv/", "x=1"), c.accepted ? body : "");
    EXPECT_EQ(ScoreHandshake(), c.accepted);
  }
}

}  // namespace
}  // namespace tavik::online
