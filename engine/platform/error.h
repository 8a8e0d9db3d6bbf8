// The one error type the engine, the online client and the game raise.
// Only main catches it: the message goes to standard error and the process
// exits with status 255. Any thread may construct one; worker threads must
// catch what they throw and report through their results instead.
#pragma once

#include <stdexcept>
#include <string>

namespace vexel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vexel
