/*
 * Drives a prepared statement through sqlite3_step and reads columns from its current row.
 * Execute's first row waits as pending, so a loop of NextRow calls sees every row. Each reader
 * returns "" or 0 unless a row is current and the column is in range.
 */
#include "engine/platform/data/db_query.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace vexel::platform {

void DbQuery::Step() {
  const int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) {
    state_ = State::kOnRow;
  } else if (result == SQLITE_DONE) {
    state_ = State::kDone;
  } else {
    state_ = State::kFailed;
    // The message comes from the statement's own connection, so it describes this step's failure.
    error_ = sqlite3_errmsg(sqlite3_db_handle(statement_.get()));
  }
}

bool DbQuery::NextRow() {
  switch (state_) {
    case State::kRowPending:
      // Execute already stepped onto the first row.
      state_ = State::kOnRow;
      return true;
    case State::kOnRow:
      Step();
      return state_ == State::kOnRow;
    case State::kFailed:
    case State::kDone:
      return false;
  }
  // Reached only for a state value outside the four listed.
  return false;
}

std::string DbQuery::Text(int column) const {
  if (state_ != State::kOnRow || column < 0 || column >= sqlite3_column_count(statement_.get())) return "";
  const auto* bytes = sqlite3_column_text(statement_.get(), column);
  if (bytes == nullptr) return "";
  // The length comes from sqlite3_column_bytes, so text holding zero bytes is kept whole.
  return std::string(reinterpret_cast<const char*>(bytes),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

std::int32_t DbQuery::Int(int column) const {
  if (state_ != State::kOnRow || column < 0 || column >= sqlite3_column_count(statement_.get())) return 0;
  const sqlite3_int64 value = sqlite3_column_int64(statement_.get(), column);
  // Values beyond 32 bits clamp, for example 5000000000 gives 2147483647.
  return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vexel::platform
