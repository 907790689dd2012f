/*
 * Wraps the SQLite C calls so that a failed prepare, bind or step becomes an exception. A
 * statement is compiled once, then goes through bind, step and column reads, and reset() readies
 * it for the next use. Column values belong to the current row, so they are read after step()
 * returned true and before the next step.
 */
#include "store/sqlite_statement.h"

namespace pantrova::cloud::store {

// Extended result codes keep the primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
// and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
void throwSqliteError(sqlite3* db, int rc, const std::string& what) {
  std::string message = "[store] " + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if ((rc & 0xff) == SQLITE_CONSTRAINT) throw ConstraintViolation(message);
  throw StoreError(message);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // Only the first statement in `sql` is compiled, as no tail pointer is passed.
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &stmt_, nullptr);
  if (rc != SQLITE_OK) throwSqliteError(db, rc, "prepare " + std::string(sql.substr(0, 60)));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bound values, so they are cleared separately.
  sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::check(int rc, const char* what) const {
  if (rc != SQLITE_OK) throwSqliteError(db_, rc, what);
}

Statement& SqliteStatement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

Statement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before step().
  check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

Statement& SqliteStatement::bindNull(int index) {
  check(sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

bool SqliteStatement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string sql = sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "";
  sqlite3_reset(stmt_);
  throwSqliteError(db_, rc, "step " + sql.substr(0, 60));
}

void SqliteStatement::run() {
  while (step()) {
  }
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteStatement::text(int column) const {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

// Tells NULL from an empty string, which text() returns alike. Ask before text() or integer(),
// since a conversion leaves the type undefined.
bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace pantrova::cloud::store
