// A fresh folder in the temporary folder ($TMPDIR, else /tmp) for one test,
// removed with everything in it when the test ends, and small helpers to
// fill it. Test threads only.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vexel::testing {

class TempFolder {
 public:
  // The name is lower case throughout, because the resource loader keeps
  // plain paths lower-cased.
  TempFolder() {
    static int serial = 0;
    std::error_code no_tmpdir;
    std::filesystem::path root = std::filesystem::temp_directory_path(no_tmpdir);
    if (no_tmpdir) root = "/tmp";
    for (;;) {
      path_ = root / ("tavik-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
      if (mkdir(path_.c_str(), 0700) == 0) return;
      if (errno != EEXIST) {
        ADD_FAILURE() << "cannot make " << path_;
        return;
      }
    }
  }
  // A folder another process of the test made and removes, such as the
  // parent of a death test run as a fresh copy of the test program.
  explicit TempFolder(std::filesystem::path existing) : path_(std::move(existing)), owned_(false) {}
  ~TempFolder() {
    if (!owned_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

  // Writes the bytes to the relative path, making its folders.
  std::string Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  std::string WriteText(const std::string& relative, const std::string& text) const {
    return Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
  }

 private:
  std::filesystem::path path_;
  bool owned_ = true;
};

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes that do not compress: a fixed pseudo-random sequence per seed.
inline std::vector<std::uint8_t> NoiseBytes(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t state = seed * 2654435761u + 1;
  for (auto& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// Runs a shell command line made by the test itself; its exit status.
inline int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vexel::testing
