// Opens a web address in the user's default browser through xdg-open,
// started directly (never through a shell) so the address cannot become a
// command. Only http and https addresses of plain printable characters are
// handed on, and the file:// address of a page the program ships. Tests
// install an opener of their own so no browser starts. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace vexel::platform {

// What OpenAddress hands a checked address to; true when it was handed on.
using AddressOpener = std::function<bool(const std::string& address)>;

// True for an address that starts with "http://" or "https://" (any case),
// has something after that, and holds no space, control or non-ASCII byte.
bool IsWebAddress(const std::string& address);

// Hands the address to the installed opener (xdg-open by default). False,
// without starting anything, for an address IsWebAddress rejects, and when
// the opener fails (xdg-open cannot be started). Does not wait for the
// browser.
bool OpenAddress(const std::string& address);

// The file:// address of an absolute path: every byte but ASCII letters,
// digits, "-", ".", "_", "~" and "/" percent-encoded.
std::string FileAddress(const std::filesystem::path& path);

// Hands the file:// address of a regular file to the opener, the path made
// absolute from the working folder first. False, without starting
// anything, when there is no such file, and when the opener fails.
bool OpenFile(const std::filesystem::path& path);

// Replaces the opener; null puts xdg-open back.
void InstallAddressOpener(AddressOpener opener);

}  // namespace vexel::platform
