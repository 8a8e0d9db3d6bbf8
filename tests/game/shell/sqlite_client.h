// The player's score file as the sqlite3 command-line client reads it: a
// test's way to see what the game wrote, apart from the game's own reader.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace tavik::testing {

// What the client prints for sql on database, standard error included;
// "" when it cannot be run.
inline std::string SqliteClient(const std::string& database, const std::string& sql) {
  const std::string command = "sqlite3 -batch '" + database + "' \"" + sql + "\" 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
  }
  return out;
}

}  // namespace tavik::testing
