// The score service's stand-in behind the HTTPS test peer on 127.0.0.1,
// with the client pointed at it for as long as it lives: the peer's CA
// written to the working folder's "cert.pem", a fresh session, limits short
// enough for tests. A filter may answer a request first; what it leaves
// (nullopt) the stand-in answers. The client's settings and session as
// they were come back afterwards. The test's thread owns it.
#pragma once

#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "online/score_service.h"
#include "online/score_session.h"
#include "online/service_settings.h"
#include "tests/online/fake_score_service.h"
#include "tests/online/kept_score_client.h"
#include "tests/support/https_test_peer.h"
#include "tests/support/test_certificate.h"

namespace tavik::online {

class LoopbackScoreService {
 public:
  using Filter = std::function<std::optional<test::PeerReply>(const test::PeerRequest&)>;

  static constexpr const char* kSigning = "Q1w2E3r4T5y";

  explicit LoopbackScoreService(Filter filter = nullptr) : filter_(std::move(filter)) {
    std::ofstream("cert.pem", std::ios::binary | std::ios::trunc) << certificate_.ca_pem;
    InitOnlineScoreModule();
    ReplaceScoreSession({});
    auto settings = BuiltInScoreServiceSettings();
    settings.host = peer.Host();
    settings.signing_value = kSigning;
    settings.limits.connect_timeout_ms = 2000;
    settings.limits.total_timeout_ms = 3000;
    SetScoreServiceSettings(settings);
  }
  LoopbackScoreService(const LoopbackScoreService&) = delete;
  LoopbackScoreService& operator=(const LoopbackScoreService&) = delete;

 private:
  // Made first and gone last, after the peer has stopped.
  KeptScoreClient kept_;
  // Made before the peer, whose handler uses them.
  Filter filter_;
  test::TestCertificate certificate_ = test::MakeTestCertificate();

 public:
  FakeScoreService service{kSigning};
  test::HttpsTestPeer peer{certificate_, [this](const test::PeerRequest& request) {
                             if (filter_) {
                               if (auto reply = filter_(request)) return *reply;
                             }
                             return service.Answer(request);
                           }};
};

}  // namespace tavik::online
