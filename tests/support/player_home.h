// Environment variables for a test: ScopedVariable sets or clears one for
// as long as it lives and puts back what was there; PlayerHome points
// XDG_CONFIG_HOME and XDG_DATA_HOME at "config" and "data" in a test's own
// folder, so the player's settings and scores of one test never meet
// another's and never reach the real home. Test threads only; worker
// threads started by the test read the variables too, so these should
// outlive them.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vexel::testing {

class ScopedVariable {
 public:
  // A null value clears the variable.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Put(value);
  }
  ~ScopedVariable() { Put(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Put(const char* value) const {
    if (value) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

  std::string name_;
  std::optional<std::string> old_;
};

// Where the game keeps its two files under a PlayerHome's root.
inline constexpr const char* kHomeSettingsFile = "config/tavik/Tavik!.ini";
inline constexpr const char* kHomeScoreFile = "data/tavik/Tavik!.db";

class PlayerHome {
 public:
  explicit PlayerHome(const std::filesystem::path& root)
      : config_("XDG_CONFIG_HOME", (root / "config").c_str()),
        data_("XDG_DATA_HOME", (root / "data").c_str()) {}

 private:
  ScopedVariable config_;
  ScopedVariable data_;
};

}  // namespace vexel::testing
