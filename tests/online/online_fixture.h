// Shared set-up of the score-client tests: every test process works in a
// scratch folder of its own, whose "cert.pem" holds the CA of a certificate
// made at test time, so tests running side by side never share a bundle.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/headless/headless_system.h"
#include "online/score_service.h"
#include "online/score_session.h"
#include "tests/online/kept_score_client.h"
#include "tests/support/test_certificate.h"

namespace tavik::online {

class ScratchFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "tavik-online-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

inline ::testing::Environment* const kScratchFolder =
    ::testing::AddGlobalTestEnvironment(new ScratchFolder);

// The certificate the tests' bundle trusts, made once per process.
inline const test::TestCertificate& TrustedCertificate() {
  static const test::TestCertificate certificate = test::MakeTestCertificate();
  return certificate;
}

inline constexpr const char* kTestSigningValue = "Q1w2E3r4T5y";

class OnlineTest : public ::testing::Test {
 protected:
  // Made before SetUp, gone after TearDown: what a test sets is given back.
  KeptScoreClient kept_;

  void SetUp() override {
    InitOnlineScoreModule();
    system_ = vexel::platform::headless::InstallHeadless();
    WriteBundle(TrustedCertificate().ca_pem);
    ReplaceScoreSession({});
  }

  static void WriteBundle(const std::string& pem) {
    std::ofstream("cert.pem", std::ios::binary | std::ios::trunc) << pem;
  }

  // Points the client at a peer, with limits short enough for tests.
  static void UseHost(const std::string& host, const std::string& signing_value = kTestSigningValue) {
    ScoreServiceSettings settings = BuiltInScoreServiceSettings();
    settings.host = host;
    settings.signing_value = signing_value;
    settings.limits.connect_timeout_ms = 2000;
    settings.limits.total_timeout_ms = 3000;
    SetScoreServiceSettings(settings);
  }

  std::shared_ptr<vexel::platform::headless::HeadlessSystem> system_;
};

}  // namespace tavik::online
