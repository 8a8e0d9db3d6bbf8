/*
 * Each deleter makes the one sqlite3 call that releases its handle, so only this file needs
 * sqlite3.h.
 */
#include "engine/platform/data/sqlite_handle.h"

#include <sqlite3.h>

namespace vexel::platform {

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

}  // namespace vexel::platform
