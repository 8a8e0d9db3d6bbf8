/*
 * Tests that OpenAddress hands on only http and https addresses with a host and no spaces, control
 * or non-ASCII bytes. The parameterised cases install a capturing opener and check that
 * IsWebAddress, OpenAddress's result and the number of hand-offs agree. XdgOpenTest clears the
 * opener and puts a script named xdg-open first on PATH. The script records its argument count and
 * first argument, and the tests wait for that record. SetUp saves PATH and TearDown restores it,
 * so each test may rewrite PATH freely.
 */
#include "engine/platform/open_address.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace vexel::platform {
namespace {

struct AddressCase {
  const char* address;
  bool accepted;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainHttpAddressesAreHandedOn) {
  std::vector<std::string> handed;
  InstallAddressOpener([&](const std::string& address) {
    handed.push_back(address);
    return true;
  });
  const AddressCase& c = GetParam();
  EXPECT_EQ(IsWebAddress(c.address), c.accepted);
  EXPECT_EQ(OpenAddress(c.address), c.accepted);
  EXPECT_EQ(handed.size(), c.accepted ? 1u : 0u);
  // The lambda holds a reference to this test's local vector, so it must not stay installed after
  // the test.
  InstallAddressOpener(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(AddressCase{"http://example.test/Tavik", true},
                      AddressCase{"HTTPS://example.test:8443/a?b=c", true},
                      AddressCase{"http://", false}, AddressCase{"", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"--help http://example.test", false},
                      AddressCase{"http://example.test/a b", false},
                      AddressCase{"http://example.test/\nx", false},
                      AddressCase{"http://ex\xe4mple.test/", false},
                      AddressCase{"example.test", false}));

// A stand-in xdg-open on PATH that writes the one argument it got.
class XdgOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    InstallAddressOpener(nullptr);
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // before: shell lines the stand-in runs first (their output is kept too).
  void InstallFakeOpener(const std::string& before = "") {
    const std::string script = (folder_.Path() / "xdg-open").string();
    // The script appends "count|first argument" to opened.part, then renames it to opened, so the
    // file only appears once it is complete. Lines in before may write to opened.part first.
    std::ofstream(script) << "#!/bin/sh\n" << before << "printf '%s|%s' \"$#\" \"$1\" >> '"
                          << (folder_.Path() / "opened.part").string() << "'\nmv '"
                          << (folder_.Path() / "opened.part").string() << "' '"
                          << (folder_.Path() / "opened").string() << "'\n";
    chmod(script.c_str(), 0700);
    // The folder comes first so this xdg-open wins; /usr/bin and /bin stay so mv, printf and
    // readlink are still found.
    setenv("PATH", (folder_.Path().string() + ":/usr/bin:/bin").c_str(), 1);
  }

  std::string WaitForOpened() const {
    const auto file = folder_.Path() / "opened";
    // Polls up to 500 times at 10 ms, about five seconds; if the file never appears, the read
    // yields an empty string and the caller's comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing::TempFolder folder_;
  std::string saved_path_;
};

TEST_F(XdgOpenTest, TheAddressReachesXdgOpenAsOneArgumentNeverThroughAShell) {
  InstallFakeOpener();
  // If a shell read this address, the command substitution and the text after ';' would create
  // files named pwned and pwned2.
  const std::string address = "http://example.test/$(touch${IFS}pwned);touch${IFS}pwned2";
  ASSERT_TRUE(OpenAddress(address));
  // "1|" shows the script got exactly one argument, the address unchanged.
  EXPECT_EQ(WaitForOpened(), "1|" + address);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
}

TEST_F(XdgOpenTest, TheOpenerGetsNoneOfTheGamesOpenFiles) {
  // A file the game holds open without close-on-exec, like a database.
  const std::string held = (folder_.Path() / "held.db").string();
  // Opened without O_CLOEXEC, so this descriptor would survive an exec unless OpenAddress closes
  // it; at least 3 keeps it clear of the standard streams.
  const int fd = open(held.c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 3);
  // readlink prints the held file's path only if that descriptor number is open in the script's
  // own process; its '>' truncates opened.part before the record is appended.
  InstallFakeOpener("readlink /proc/$$/fd/" + std::to_string(fd) + " > '" +
                    (folder_.Path() / "opened.part").string() + "'\n");
  ASSERT_TRUE(OpenAddress("http://example.test/"));
  const std::string seen = WaitForOpened();
  close(fd);
  EXPECT_EQ(seen.find("held.db"), std::string::npos) << seen;
  EXPECT_NE(seen.find("1|http://example.test/"), std::string::npos) << seen;
}

TEST_F(XdgOpenTest, AMissingXdgOpenIsReportedAsFailure) {
  // PATH names only the temporary folder, which has no xdg-open.
  setenv("PATH", folder_.Path().c_str(), 1);
  EXPECT_FALSE(OpenAddress("http://example.test/"));
}

}  // namespace
}  // namespace vexel::platform
