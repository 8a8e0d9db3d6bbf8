// Database access for the game's local files: a connection made by driver
// name ("SQLITE" is the one driver) and file name, opened and closed by its
// holder, executing one statement at a time with every value bound as a
// parameter. Depends on sqlite3 through sqlite_handle.h. A connection and
// its queries are used by one thread at a time: threads that share one hold
// a lock of their own around every use, from opening to closing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/data/db_query.h"
#include "engine/platform/data/sqlite_handle.h"

namespace vexel::platform {

// A statement parameter: text or an integer.
using DbValue = std::variant<std::string, std::int64_t>;

class DbConnection {
 public:
  // How long a statement waits for another connection's lock on the file
  // before it fails.
  static constexpr int kBusyTimeoutMs = 1000;

  explicit DbConnection(std::string file) : file_(std::move(file)) {}

  // Opens the file, creating an empty database when it is missing (a file
  // that cannot be written opens read-only). True when open, also when it
  // already was; false when the file cannot be opened at all.
  bool Open();
  bool IsOpen() const { return db_ != nullptr; }
  // Why the last Open failed; "" after one that succeeded.
  const std::string& OpenError() const { return open_error_; }
  const std::string& File() const { return file_; }
  // Prepares one statement, binds params to its "?" places in order, and
  // runs it up to its first row or its end. A connection that is not open
  // gives a failed query. Nothing of params ever becomes SQL text.
  DbQuery Execute(std::string_view sql, const std::vector<DbValue>& params = {});
  // Ends the connection; harmless when it is not open. Queries made on it
  // must not be stepped afterwards.
  void Close() { db_.reset(); }

 private:
  std::string file_;
  std::string open_error_;
  SqliteHandle db_;
};

// A connection for the named driver and database file, not yet open; null
// when no driver has that name.
std::unique_ptr<DbConnection> LoadDatabase(std::string_view driver, std::string file);

}  // namespace vexel::platform
