// Points XDG_CONFIG_HOME and XDG_DATA_HOME at "config" and "data" in a
// test's own folder for as long as it lives, and puts back what was there,
// so the player's settings and scores of one test never meet another's and
// never reach the real home. Test threads only; worker threads started by
// the test read the variables too, so it should outlive them.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vexel::testing {

class PlayerHome {
 public:
  explicit PlayerHome(const std::filesystem::path& root)
      : config_(Swap("XDG_CONFIG_HOME", (root / "config").string())),
        data_(Swap("XDG_DATA_HOME", (root / "data").string())) {}
  ~PlayerHome() {
    Restore("XDG_CONFIG_HOME", config_);
    Restore("XDG_DATA_HOME", data_);
  }
  PlayerHome(const PlayerHome&) = delete;
  PlayerHome& operator=(const PlayerHome&) = delete;

 private:
  static std::optional<std::string> Swap(const char* name, const std::string& value) {
    const char* old = getenv(name);
    std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name, value.c_str(), 1);
    return kept;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::optional<std::string> config_;
  std::optional<std::string> data_;
};

}  // namespace vexel::testing
