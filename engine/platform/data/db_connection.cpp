/*
 * Opens a sqlite3 file on demand and runs one prepared statement per Execute call, binding each
 * parameter by position. It then steps the statement once, so the returned DbQuery already knows
 * whether it failed, finished or reached a first row.
 */
#include "engine/platform/data/db_connection.h"

#include <sqlite3.h>

namespace vexel::platform {

namespace {

// SQLITE_TRANSIENT makes sqlite copy the text, so the caller's string may die after binding; any
// value that is not text is bound as the integer alternative.
bool Bind(sqlite3_stmt* statement, int place, const DbValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text(statement, place, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
  }
  return sqlite3_bind_int64(statement, place, std::get<std::int64_t>(value)) == SQLITE_OK;
}

}  // namespace

bool DbConnection::Open() {
  if (db_) return true;
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // sqlite3 hands out a handle even when opening fails; it must be closed.
  SqliteHandle db(raw);
  if (result != SQLITE_OK) {
    // The handle's own message is more specific; sqlite3_errstr covers the case where no handle
    // came back.
    open_error_ = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result);
    return false;
  }
  open_error_.clear();
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  db_ = std::move(db);
  return true;
}

DbQuery DbConnection::Execute(std::string_view sql, const std::vector<DbValue>& params) {
  if (!db_) return DbQuery(nullptr, DbQuery::State::kFailed, "database not open");
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  SqliteStatement statement(raw);
  if (prepared != SQLITE_OK || !statement) {
    return DbQuery(nullptr, DbQuery::State::kFailed, sqlite3_errmsg(db_.get()));
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    // sqlite numbers "?" places from 1, so params[0] goes to place 1.
    if (!Bind(statement.get(), static_cast<int>(i) + 1, params[i])) {
      return DbQuery(nullptr, DbQuery::State::kFailed, sqlite3_errmsg(db_.get()));
    }
  }
  DbQuery query(std::move(statement), DbQuery::State::kFailed, "");
  query.Step();
  // A first row is marked pending so that the caller's first NextRow returns it instead of
  // stepping past it.
  if (query.state_ == DbQuery::State::kOnRow) query.state_ = DbQuery::State::kRowPending;
  return query;
}

std::unique_ptr<DbConnection> LoadDatabase(std::string_view driver, std::string file) {
  // The name must match exactly, case included: "sqlite" gives null.
  if (driver != "SQLITE") return nullptr;
  return std::make_unique<DbConnection>(std::move(file));
}

}  // namespace vexel::platform
