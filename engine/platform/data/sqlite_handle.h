// The one owners of sqlite3's handles: a database connection and a prepared
// statement, each freed by its owner's end. Depends on sqlite3, whose header
// stays out of everything that includes this one. A handle belongs to one
// thread at a time.
#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vexel::platform {

struct SqliteCloser {
  // Closes lazily (sqlite3_close_v2), so a statement that outlives its
  // connection can still be finalized safely.
  void operator()(sqlite3* db) const;
};

struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

// Move-only owners; null when there is no handle.
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace vexel::platform
