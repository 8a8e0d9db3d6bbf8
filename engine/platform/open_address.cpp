#include "engine/platform/open_address.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace vexel::platform {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so every prefix passed in must be written in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool SpawnXdgOpen(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  // posix_spawn takes non-const char pointers, so the strings are local copies whose buffers live
  // until the spawn returns.
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The browser gets standard input, output and error only: not the score
  // database, sockets or the sound device the game holds open.
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // The game ignores SIGXFSZ for its own saves; the browser meets the
  // file-size limit as any program does.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  pid_t pid = 0;
  // The spawn is tried only when every setup call succeeded; closing from descriptor 3 up keeps 0,
  // 1 and 2 open in the child.
  const bool started = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
                       posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
                       posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF) == 0 &&
                       posix_spawnp(&pid, "xdg-open", &actions, &attributes, argv, environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  // Reaped in the background so no zombie stays behind and the launcher
  // never waits for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

AddressOpener& Opener() {
  static AddressOpener opener = SpawnXdgOpen;
  return opener;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  std::size_t scheme = 0;
  if (StartsWithNoCase(address, "https://")) {
    scheme = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    scheme = 7;
  } else {
    return false;
  }
  if (address.size() == scheme) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  return true;
}

bool OpenAddress(const std::string& address) {
  if (!IsWebAddress(address)) return false;
  return Opener()(address);
}

std::string FileAddress(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : path.string()) {
    const auto byte = static_cast<unsigned char>(c);
    // The byte < 0x80 test keeps locale-dependent letters out, so a space becomes %20 and a UTF-8
    // byte such as 0xC3 becomes %C3.
    if (std::isalnum(byte) != 0 && byte < 0x80) {
      address += c;
    } else if (c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0f];
    }
  }
  return address;
}

bool OpenFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error || !std::filesystem::is_regular_file(absolute, error)) return false;
  // lexically_normal drops "." and ".." segments before encoding, so /games/./vexel/../docs/a.html
  // becomes /games/docs/a.html.
  return Opener()(FileAddress(absolute.lexically_normal()));
}

void InstallAddressOpener(AddressOpener opener) {
  Opener() = opener ? std::move(opener) : AddressOpener(SpawnXdgOpen);
}

}  // namespace vexel::platform
