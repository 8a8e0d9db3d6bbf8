// The result of one executed statement: whether it ran to its end, and the
// rows it yields, read column by column as text or as integers. Made only
// by DbConnection::Execute. Depends on sqlite_handle.h. Used by one thread
// at a time, and only while its connection is open.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/data/sqlite_handle.h"

namespace vexel::platform {

class DbQuery {
 public:
  DbQuery(DbQuery&&) noexcept = default;
  DbQuery& operator=(DbQuery&&) noexcept = default;

  // The statement could not be prepared, or one of its steps reported an
  // error (a read-only or locked file, a constraint, a corrupt database).
  bool Failed() const { return state_ == State::kFailed; }
  // The statement ran to its end without an error: for an insert, the row
  // is written.
  bool Done() const { return state_ == State::kDone; }
  // The database's message for the failure; "" when there is none.
  const std::string& Error() const { return error_; }

  // Moves to the next row; false when there is none or a step failed.
  bool NextRow();
  // The current row's column (from 0) as text; "" for NULL, for a column
  // that does not exist and when there is no current row.
  std::string Text(int column) const;
  // The column as an integer, saturated to 32 bits; 0 where Text gives "".
  std::int32_t Int(int column) const;

 private:
  friend class DbConnection;
  enum class State { kFailed, kRowPending, kOnRow, kDone };

  DbQuery(SqliteStatement statement, State state, std::string error)
      : statement_(std::move(statement)), state_(state), error_(std::move(error)) {}
  // Runs one step and records what it gave.
  void Step();

  SqliteStatement statement_;
  State state_;
  std::string error_;
};

}  // namespace vexel::platform
