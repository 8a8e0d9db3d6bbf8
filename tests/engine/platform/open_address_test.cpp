/*
 * Tests the web address filter and how addresses and local pages reach xdg-open. WebAddressTest
 * installs a capturing opener and checks that IsWebAddress and OpenAddress agree, and that only
 * accepted addresses are handed on. XdgOpenTest removes any installed opener and puts a script
 * named xdg-open first on PATH. The script records its argument count and first argument in a file
 * that WaitForOpened polls for. These tests check that shell text in an address never runs, that
 * open descriptors and an ignored SIGXFSZ are not passed on, and how a page becomes a file
 * address.
 */
#include "engine/platform/open_address.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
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
  // The opener returns true, so OpenAddress's result depends on the filter alone.
  InstallAddressOpener([&](const std::string& address) {
    handed.push_back(address);
    return true;
  });
  const AddressCase& c = GetParam();
  EXPECT_EQ(IsWebAddress(c.address), c.accepted);
  EXPECT_EQ(OpenAddress(c.address), c.accepted);
  EXPECT_EQ(handed.size(), c.accepted ? 1u : 0u);
  // Removing the opener keeps it out of later tests.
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
    // PATH is saved so TearDown can restore it after the tests point it at the temp folder.
    saved_path_ = path ? path : "";
    // With no opener installed, OpenAddress takes the xdg-open path.
    InstallAddressOpener(nullptr);
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // before: shell lines the stand-in runs first (their output is kept too).
  void InstallFakeOpener(const std::string& before = "") {
    const std::string script = (folder_.Path() / "xdg-open").string();
    // The script writes to opened.part and then renames it to opened, so WaitForOpened never reads
    // a half-written file. The before lines may write to opened.part first.
    std::ofstream(script) << "#!/bin/sh\n" << before << "printf '%s|%s' \"$#\" \"$1\" >> '"
                          << (folder_.Path() / "opened.part").string() << "'\nmv '"
                          << (folder_.Path() / "opened.part").string() << "' '"
                          << (folder_.Path() / "opened").string() << "'\n";
    chmod(script.c_str(), 0700);
    // The temp folder comes first, so its xdg-open is found before any system one.
    setenv("PATH", (folder_.Path().string() + ":/usr/bin:/bin").c_str(), 1);
  }

  std::string WaitForOpened() const {
    const auto file = folder_.Path() / "opened";
    // Polls up to 500 times at 10 ms, about five seconds, since the script runs in its own process
    // and may finish after OpenAddress returns.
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
  // The $(...), ${IFS} and ; in this address would run touch if it passed through a shell.
  const std::string address = "http://example.test/$(touch${IFS}pwned);touch${IFS}pwned2";
  ASSERT_TRUE(OpenAddress(address));
  // "1|" shows that exactly one argument arrived, holding the whole address unchanged.
  EXPECT_EQ(WaitForOpened(), "1|" + address);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
}

TEST_F(XdgOpenTest, TheOpenerGetsNoneOfTheGamesOpenFiles) {
  // A file the game holds open without close-on-exec, like a database.
  const std::string held = (folder_.Path() / "held.db").string();
  const int fd = open(held.c_str(), O_CREAT | O_RDWR, 0600);
  // The descriptor is above the three standard ones, so it appears in the script's /proc fd
  // listing only if it was inherited.
  ASSERT_GE(fd, 3);
  // readlink on the same descriptor number inside the script prints held.db only when that
  // descriptor was passed on.
  InstallFakeOpener("readlink /proc/$$/fd/" + std::to_string(fd) + " > '" +
                    (folder_.Path() / "opened.part").string() + "'\n");
  ASSERT_TRUE(OpenAddress("http://example.test/"));
  const std::string seen = WaitForOpened();
  close(fd);
  EXPECT_EQ(seen.find("held.db"), std::string::npos) << seen;
  EXPECT_NE(seen.find("1|http://example.test/"), std::string::npos) << seen;
}

// The game ignores SIGXFSZ so that its own saves fail in words; the
// browser it starts meets the file-size limit as any program does.
TEST_F(XdgOpenTest, TheOpenerDoesNotInheritTheGamesIgnoredFileSizeSignal) {
  // The script records the hex SigIgn mask from its own /proc status.
  InstallFakeOpener("sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > '" +
                    (folder_.Path() / "opened.part").string() + "'\n");
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  const bool opened = OpenAddress("http://example.test/");
  // The previous disposition is restored so that the rest of the run is unaffected.
  signal(SIGXFSZ, previous);
  ASSERT_TRUE(opened);
  const std::string seen = WaitForOpened();
  const unsigned long long ignored = std::stoull(seen.substr(0, seen.find('\n')), nullptr, 16);
  // Bit SIGXFSZ-1 is set in the mask when that signal is ignored, and it must be clear in the
  // opener.
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << seen;
}

// A page the program ships goes to xdg-open as the file:// address of its
// absolute path, every byte that could end or bend the address
// percent-encoded; a file that is not there starts nothing.
TEST_F(XdgOpenTest, AShippedPageReachesXdgOpenAsItsFileAddress) {
  InstallFakeOpener();
  // The file name holds a space, #, ;, $, parentheses and a two-byte UTF-8 letter, and each of
  // these must be percent-encoded.
  const std::filesystem::path page = folder_.Path() / "our page #1;$(x)\xc3\xa4.html";
  std::ofstream(page) << "<p>hello</p>";
  ASSERT_TRUE(OpenFile(page));
  // Space becomes %20, # %23, ; %3B, $ %24, ( %28, ) %29, and the UTF-8 bytes become %C3%A4.
  // Letters, digits and dots stay as they are.
  const std::string encoded = FileAddress(folder_.Path()) + "/our%20page%20%231%3B%24%28x%29%C3%A4.html";
  EXPECT_EQ(encoded.rfind("file:///", 0), 0u) << encoded;
  EXPECT_EQ(WaitForOpened(), "1|" + encoded);

  std::vector<std::string> handed;
  InstallAddressOpener([&](const std::string& address) {
    handed.push_back(address);
    return true;
  });
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  // A relative name is resolved from the working folder into the same absolute address.
  EXPECT_TRUE(OpenFile("./our page #1;$(x)\xc3\xa4.html")) << "found from the working folder";
  EXPECT_FALSE(OpenFile("missing.html"));
  // A missing file and a folder both return false and hand nothing on, so handed holds one entry
  // only.
  EXPECT_FALSE(OpenFile(folder_.Path())) << "a folder is no page";
  std::filesystem::current_path(previous);
  EXPECT_EQ(handed, std::vector<std::string>{encoded});
  InstallAddressOpener(nullptr);
}

TEST_F(XdgOpenTest, AMissingXdgOpenIsReportedAsFailure) {
  setenv("PATH", folder_.Path().c_str(), 1);
  // PATH holds only the temp folder, which has no xdg-open script in this test, so OpenAddress
  // returns false.
  EXPECT_FALSE(OpenAddress("http://example.test/"));
}

}  // namespace
}  // namespace vexel::platform
